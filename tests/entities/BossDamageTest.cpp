// What the bosses and mobs are worth in a fight, measured on a small world: the health each one
// starts with, and the damage their attacks deal over time (a bite once per head per lunge, the
// sun and the beams per second).
#include "MobTestKit.h"

#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/Crow.h"
#include "entities/Fenrir.h"
#include "entities/HadesBoss.h"
#include "entities/Slime.h"
#include "support/TestSupport.h"
#include "world/blocks/BlockAltar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

using mobtest::MobWorld;

namespace
{
float Sum(const std::vector<float>& hits) { return std::accumulate(hits.begin(), hits.end(), 0.0f); }

class BossDamage : public MobWorld
{
protected:
    BossDamage()
    {
        small.world.Services().random.Seed(11);
        small.world.SetCastleCell({10, 20});
        small.Set(10, 19, 0, BlockId::Aidoneus_Altar_Off, 0);
        small.Set(10, 18, 0, BlockId::Aidoneus_Altar_Off, 1);
    }
    // The castle door's templates come from the asset tree.
    testsupport::TempWorkDir folder{true};
};

TEST_F(BossDamage, EachCreatureStartsWithItsHealth)
{
    struct Case
    {
        const char* what;
        std::function<Entity*()> spawn;
        float health;
    };
    const Case cases[] = {
        {"slime", [&] { return list.Add<Slime>(10.0f, 20.0f); }, 200.0f},
        {"fenrir", [&] { return list.Add<Fenrir>(10.0f, 20.0f); }, 200.0f},
        {"crow", [&] { return list.Add<Crow>(10.0f, 20.0f); }, 100.0f},
        {"crab", [&] { return list.Add<CrabBoss>(10.0f, 20.0f); }, 16000.0f},
        {"hades", [&] { return list.Add<HadesBoss>(10.0f, 19.0f); }, 160000.0f},
        {"creator", [&] { return list.Add<Creator>(10.0f, 10.0f); }, 640000.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Entity* e = c.spawn();
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->health, c.health);
        // A hit one short of the health leaves it standing.
        e->health -= c.health - 1.0f;
        list.Update(1.0f / 60.0f, view);
        EXPECT_TRUE(e->alive);
        e->alive = false;
        list.Update(1.0f / 60.0f, view);
    }
}

TEST_F(BossDamage, HadesBitesEightyOncePerHeadPerLunge)
{
    HadesBoss* hades = list.Add<HadesBoss>(10.0f, 19.0f);
    const b2Vec2 p = hades->body->GetPosition() + b2Vec2(20.0f, -5.0f);
    player.MoveTo(p);
    const float dt = 1.0f / 60.0f;
    for (int lunge = 0; lunge < 2; ++lunge)
    {
        SCOPED_TRACE(lunge);
        player.hits.clear();
        hades->SetBodyState(HadesBoss::WindUp);
        hades->attackBite = true;
        float strike = -1.0f; // when the heads lunge, after a wind-up of 2 s
        for (float t = 0.0f; t < 12.0f && hades->attackBite; t += dt)
        {
            player.MoveTo(p);
            list.Update(dt, view);
            if (strike < 0.0f && hades->bodyState == HadesBoss::Strike) strike = t;
        }
        EXPECT_NEAR(strike, 2.0f, 0.05f);
        EXPECT_FALSE(hades->attackBite);
        EXPECT_EQ(player.hits, (std::vector<float>{80.0f, 80.0f}));
    }
}

TEST_F(BossDamage, TheSunBurnsAHundredAndSeventyFiveASecondOnceGrown)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    const b2Vec2 p(100.0f, 100.0f);
    creator->sunActive = true;
    creator->suns.push_back(Sun{p});
    const float dt = 0.05f;
    for (int i = 0; i < 41; ++i) // two seconds of growing, and a step
    {
        creator->UpdateSuns(dt, p);
        creator->sunRays.clear();
    }
    player.hits.clear();
    for (int i = 0; i < 20; ++i)
    {
        creator->UpdateSuns(dt, p);
        creator->sunRays.clear();
    }
    EXPECT_EQ(player.hits.size(), 20u);
    EXPECT_NEAR(Sum(player.hits), 175.0f, 0.01f);
}

TEST_F(BossDamage, TheCreatorsBeamBurnsAHundredAndTwentyASecond)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    creator->laserActive = creator->laserStarted = true;
    creator->FireGammaRay(creator->body);
    ASSERT_FALSE(creator->gammaRays.empty());
    const float dt = 0.05f;
    float inBeam = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        // Stand on the first beam, half its length out.
        const GammaRayBeam& beam = creator->gammaRays.front();
        const b2Vec2 p = beam.origin + 0.5f * beam.length * b2Vec2(std::cos(beam.angle), std::sin(beam.angle));
        const size_t before = player.hits.size();
        creator->UpdateGammaRays(dt, p);
        if (player.hits.size() > before) inBeam += dt;
    }
    ASSERT_GT(inBeam, 0.5f);
    for (float hit : player.hits)
        EXPECT_NEAR(hit, 120.0f * dt, 1e-4f);
}

TEST_F(BossDamage, HadesFireballsHitForSixty)
{
    HadesBoss* hades = list.Add<HadesBoss>(10.0f, 19.0f);
    const b2Vec2 p = hades->body->GetPosition() + b2Vec2(30.0f, 0.0f);
    hades->SpawnFireballFan(hades->headBody1, 1);
    ASSERT_EQ(hades->fireballs.size(), 1u);
    hades->fireballs[0].x = p.x;
    hades->fireballs[0].y = p.y;
    hades->UpdateFireballs(0.01f, p);
    EXPECT_EQ(player.hits, std::vector<float>{60.0f});
    EXPECT_TRUE(hades->fireballs.empty());
}
TEST_F(BossDamage, TheCrabsAttacksLastTheirAnimationThenCoolDown)
{
    // Each attack's animation runs 12 frames at 5 a second and ends on reaching its last (11
    // steps of 0.2 s); then the claw waits 1 s and the bubbles 3 s before the crab may start
    // them again.
    struct Case
    {
        float distance;
        uint32_t attack;
        float CrabBoss::*cooldown;
        float seconds;
    };
    const Case cases[] = {{2.0f, CrabBoss::Claw, &CrabBoss::clawCooldown, 1.0f},
                          {20.0f, CrabBoss::Bubbles, &CrabBoss::bubbleCooldown, 3.0f}};
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
        float started = -1.0f, ended = -1.0f;
        for (float t = 0.0f; t < 6.0f && ended < 0.0f; t += dt)
        {
            player.MoveTo(crab->body->GetPosition() + b2Vec2(-c.distance, 0.0f));
            list.Update(dt, view);
            const uint32_t now = crab->AnimationState();
            if (now == c.attack && started < 0.0f) started = t;
            if (started >= 0.0f && now != c.attack) ended = t;
        }
        ASSERT_GE(started, 0.0f);
        ASSERT_GE(ended, 0.0f);
        EXPECT_NEAR(ended - started, 2.2f, 0.05f);
        EXPECT_NEAR(crab->*c.cooldown, c.seconds, 0.02f); // less the frame it was set in
        crab->alive = false;
        list.Update(dt, view);
    }
}
} // namespace
