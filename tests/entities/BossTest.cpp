// The three bosses on a small world, driven frame by frame: their attack choices and schedules,
// their phases by health, their loot (once), the bodies they leave behind (none), the castle
// altar and door around the Hades fight, and the rules that refuse a second boss.
#include "MobTestKit.h"

#include "engine/ResourceManager.h"
#include "entities/BossParts.h"
#include "entities/BossRemoval.h"
#include "entities/BossSummons.h"
#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/HadesBoss.h"
#include "support/TestSupport.h"
#include "world/blocks/BlockAltar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using mobtest::MobWorld;

namespace
{
// Bodies that move: everything but the static colliders of cells.
int MovingBodies(b2World& physics)
{
    int count = 0;
    for (const b2Body* b = physics.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody) ++count;
    return count;
}

class BossTest : public MobWorld
{
protected:
    BossTest() { small.world.Services().random.Seed(7); }

    // Runs the list until `done` holds or `seconds` pass; the time it took.
    template <class F> float RunUntil(F done, float seconds, float dt = 1.0f / 60.0f)
    {
        float t = 0.0f;
        for (; t < seconds && !done(); t += dt)
            list.Update(dt, view);
        return t;
    }
    int Count(const std::string& item) const
    {
        const auto drops = Drops();
        return static_cast<int>(std::count(drops.begin(), drops.end(), item));
    }
    // Every drop of the item, counted whole.
    int Total(const std::string& item) const
    {
        int total = 0;
        for (const auto& e : list.Entities())
            if (e->alive && e->type == EntityType::CollectItem && static_cast<const CollectItem&>(*e).itemName == item)
                total += static_cast<int>(static_cast<const CollectItem&>(*e).count);
        return total;
    }
    int StackOf(const std::string& item) const
    {
        for (const auto& e : list.Entities())
            if (e->alive && e->type == EntityType::CollectItem && static_cast<const CollectItem&>(*e).itemName == item)
                return static_cast<const CollectItem&>(*e).count;
        return 0;
    }
};

TEST_F(BossTest, AFreshCrabChoosesItsAttackByTheDistanceToThePlayer)
{
    struct Case
    {
        float distance;
        uint32_t state;
    };
    // Ranges are inclusive: 4 claws, 40 bubbles, 80 leaps; beyond 80 the crab stays idle.
    const Case cases[] = {{1.0f, CrabBoss::Claw},    {4.0f, CrabBoss::Claw},   {4.5f, CrabBoss::Bubbles},
                          {40.0f, CrabBoss::Bubbles}, {41.0f, CrabBoss::WindUp}, {80.0f, CrabBoss::WindUp},
                          {81.0f, CrabBoss::Idle}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
        player.MoveTo(Near(*crab, -c.distance));
        list.Update(1.0f / 60.0f, view);
        EXPECT_EQ(crab->AnimationState(), c.state);
        crab->alive = false;
        list.Update(1.0f / 60.0f, view);
    }
}

TEST_F(BossTest, TheCrabsAttacksLandOnTheirFramesAndOnlyWithinReach)
{
    const float dt = 1.0f / 60.0f;
    struct Case
    {
        float distance;
        std::vector<float> hits; // damage taken during the attack
        float strikeAfter;       // seconds from the start of the attack to the first hit
    };
    const Case cases[] = {
        {2.0f, {15.0f}, 1.6f}, // the claw, 1.6 s in
        {3.9f, {15.0f}, 1.6f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        player.hits.clear();
        CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
        float t = 0.0f;
        for (; t < 3.0f && player.hits.empty(); t += dt)
        {
            player.MoveTo(Near(*crab, -c.distance));
            list.Update(dt, view);
        }
        EXPECT_EQ(player.hits, c.hits);
        EXPECT_NEAR(t, c.strikeAfter, 0.1f);
        crab->alive = false;
        list.Update(dt, view);
    }

    // A player who steps out of reach once the claw has begun is not hit.
    player.hits.clear();
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    player.MoveTo(Near(*crab, -2.0f));
    list.Update(dt, view);
    ASSERT_EQ(crab->AnimationState(), CrabBoss::Claw);
    for (float t = 0.0f; t < 3.0f && crab->AnimationState() == CrabBoss::Claw; t += dt)
    {
        player.MoveTo(Near(*crab, -5.0f));
        list.Update(dt, view);
    }
    EXPECT_NE(crab->AnimationState(), CrabBoss::Claw);
    EXPECT_TRUE(player.hits.empty());
}

TEST_F(BossTest, TheCrabLeapsLandsWithAShockAndAFallLandsQuietly)
{
    const float dt = 1.0f / 60.0f;
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    crab->body->SetGravityScale(0.0f);
    player.MoveTo(Near(*crab, 60.0f));
    const float leapAt = RunUntil([&] { return crab->hasJumped; }, 2.0f);
    EXPECT_NEAR(leapAt, 0.6f, 0.05f);
    EXPECT_EQ(crab->AnimationState(), CrabBoss::WindUp);
    EXPECT_TRUE(crab->body->GetFixtureList()->IsSensor()); // it passes through blocks
    EXPECT_GT(crab->body->GetLinearVelocity().x, 50.0f);   // towards the player

    // It leaves the ground, then lands near the player, who stands on its level.
    crab->onGround = false;
    crab->groundGraceTimer = -1.0f;
    RunUntil([&] { return crab->AnimationState() == CrabBoss::Airborne; }, 2.0f);
    crab->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    crab->onGround = true;
    player.MoveTo(Near(*crab, 8.0f, 1.0f));
    list.Update(dt, view);
    EXPECT_EQ(crab->AnimationState(), CrabBoss::Landing);
    EXPECT_FALSE(crab->body->GetFixtureList()->IsSensor());
    const float shockAt = RunUntil([&] { return !player.hits.empty(); }, 1.0f);
    EXPECT_NEAR(shockAt, 0.1f, 0.04f);
    EXPECT_EQ(player.hits, std::vector<float>{25.0f});
    const float idleAt = RunUntil([&] { return crab->AnimationState() == CrabBoss::Idle; }, 2.0f);
    EXPECT_NEAR(shockAt + idleAt, 0.7f, 0.1f);
    EXPECT_NEAR(crab->jumpCooldown, 5.0f, 0.02f); // less the frame it was set in

    // Walking off a ledge: no landing, no shock, no cooldown.
    player.hits.clear();
    player.MoveTo(Near(*crab, 500.0f));
    crab->onGround = false;
    crab->groundGraceTimer = -1.0f;
    list.Update(dt, view);
    EXPECT_EQ(crab->AnimationState(), CrabBoss::Airborne);
    crab->onGround = true;
    list.Update(dt, view);
    EXPECT_EQ(crab->AnimationState(), CrabBoss::Idle);
    Run(1.0f);
    EXPECT_TRUE(player.hits.empty());
}

TEST_F(BossTest, CrabBubblesGrowAndHitWithinTheirAge)
{
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    player.MoveTo(b2Vec2(500.0f, 500.0f));
    crab->facing = -1;
    crab->SpawnBubble();
    ASSERT_EQ(crab->bubbles.size(), 1u);
    const CrabBubble& bubble = crab->bubbles[0];
    EXPECT_FLOAT_EQ(bubble.vx, 12.0f);
    EXPECT_GE(bubble.vy, -4.0f);
    EXPECT_LE(bubble.vy, 5.0f);
    // Half a second old: a player 0.6 away is missed, one 0.4 away is hit once.
    crab->bubbles[0].age = 0.5f;
    crab->bubbles[0].vx = crab->bubbles[0].vy = 0.0f;
    player.MoveTo(b2Vec2(crab->bubbles[0].x + 0.6f, crab->bubbles[0].y));
    crab->UpdateBubbles(0.0001f);
    EXPECT_TRUE(player.hits.empty());
    player.MoveTo(b2Vec2(crab->bubbles[0].x + 0.4f, crab->bubbles[0].y));
    crab->UpdateBubbles(0.0001f);
    EXPECT_EQ(player.hits, std::vector<float>{6.0f});
    EXPECT_TRUE(crab->bubbles.empty());
}

TEST_F(BossTest, TheCrabDigsOnlySoftBlocksAboveTheRowItStandsOn)
{
    // The crab's body stands at cell (10, 20); fill the rows around it.
    for (int y = 12; y <= 24; ++y)
        for (int x = 2; x <= 18; ++x)
            small.Set(x, y, 0, y % 2 ? BlockId::Dirt : BlockId::Stone);
    small.Set(10, 21, 0, BlockId::Sand);
    small.Set(12, 19, 0, BlockId::Grass);
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    crab->body->SetTransform(b2Vec2(10.5f, -20.5f), 0.0f);
    crab->Dig();
    EXPECT_EQ(small.world.Map().Read(12, 19, 0).id, BlockId::Air); // grass within the half-disc
    EXPECT_EQ(small.world.Map().Read(10, 17, 0).id, BlockId::Air); // dirt above
    EXPECT_EQ(small.world.Map().Read(10, 16, 0).id, BlockId::Stone);
    EXPECT_EQ(small.world.Map().Read(10, 21, 0).id, BlockId::Sand); // the row below is kept
    EXPECT_EQ(small.world.Map().Read(10, 14, 0).id, BlockId::Stone);
    EXPECT_EQ(small.world.Map().Read(10, 13, 0).id, BlockId::Dirt); // beyond radius 5

    // Leapt over the world's top edge it has nothing around it to dig: never the cells as far
    // below the edge.
    for (int y = 0; y <= 10; ++y)
        for (int x = 2; x <= 18; ++x)
            small.Set(x, y, 0, BlockId::Dirt);
    crab->body->SetTransform(b2Vec2(10.5f, 4.5f), 0.0f);
    crab->Dig();
    for (int y = 0; y <= 10; ++y)
        for (int x = 2; x <= 18; ++x)
            ASSERT_EQ(small.world.Map().Read(x, y, 0).id, BlockId::Dirt) << x << " / " << y;
}

TEST_F(BossTest, ACrabSummonedBesideThePlayerInDirtComesForThePlayer)
{
    // The player stands in a pit dug into a bank of dirt over stone; the crab is summoned a few
    // cells to one side, inside the dirt. It digs its way out through the soil (every dug cell
    // drops an item under and around it) and must still stand on the ground and attack.
    for (uint16_t cx = 0; cx < 3; ++cx)
        small.Load(cx, 0);
    constexpr int kPlayerX = 48;
    constexpr int kFloor = 30; // stone from here down, dirt in the four rows above
    struct Case
    {
        int pitHalfWidth; // columns of the pit on each side of the player's
        int crabDx;       // the summoning cell's column from the player's
    };
    const Case cases[] = {{1, -2}, {1, 2}, {2, -3}, {2, 3}};
    EntityList& entities = small.world.GetEntities();
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "pit " << c.pitHalfWidth << ", crab at " << c.crabDx);
        for (auto& e : entities.Entities())
            e->alive = false;
        entities.Update(dt, view);
        for (int x = 0; x < 96; ++x)
            for (int y = kFloor - 4; y < 32; ++y)
            {
                const bool pit = std::abs(x - kPlayerX) <= c.pitHalfWidth && y < kFloor;
                small.Set(x, y, 0, y >= kFloor ? BlockId::Stone : pit ? BlockId::Air : BlockId::Dirt);
            }
        player.hits.clear();
        player.MoveTo(b2Vec2(kPlayerX + 0.5f, -(kFloor - 1.0f)));
        ASSERT_TRUE(SummonCrab(small.world, kPlayerX + c.crabDx, kFloor - 1));

        float t = 0.0f;
        for (; t < 3.0f && player.hits.empty(); t += dt)
        {
            entities.Update(dt, view);
            small.world.StepPhysics(dt);
        }
        EXPECT_FALSE(player.hits.empty()) << "no attack in " << t << " s";
    }
}

TEST_F(BossTest, AKilledCrabDropsItsLootOnceAndLeavesNoBody)
{
    const int before = MovingBodies(Physics());
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    const EntityId id = crab->Id();
    player.MoveTo(b2Vec2(500.0f, 500.0f));
    crab->TakeHit(20000.0f);
    const float t = RunUntil([&] { return list.Find(id) == nullptr; }, 5.0f);
    EXPECT_NEAR(t, 2.2f, 0.15f);
    Run(1.0f);
    EXPECT_EQ(Count("Forgotten_Coin"), 1);
    EXPECT_EQ(Count("Shell"), 1);
    EXPECT_EQ(player.rewards, 1);
    EXPECT_GE(player.xp, 100);
    EXPECT_LE(player.xp, 149);
    EXPECT_EQ(MovingBodies(Physics()), before + 2); // the two drops
}

TEST_F(BossTest, ADyingCrabWhoseChunkCannotBeKeptDropsItsLootWhereItLiesOnce)
{
    // A dying crab holds its chunk until its loot is down, but the chunk may go all the same (the
    // world could not keep it). The coin that calls the next boss, the shell and the experience
    // come at once where it lies, and only once when the chunk comes back.
    struct Case
    {
        const char* when;
        float after; // seconds after the killing blow; the loot would drop at about 2.2
    };
    const Case cases[] = {
        {"at the killing blow", 0.0f}, {"while it dies", 1.0f}, {"just before its loot", 2.1f}};
    constexpr float dt = 1.0f / 60.0f;
    Chunk* chunk = small.world.GetChunk(0, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.when);
        for (auto& e : list.Entities())
            e->alive = false;
        chunk->loaded = true;
        list.Update(dt, view);
        player.rewards = 0;
        player.xp = 0;
        player.MoveTo(b2Vec2(500.0f, 500.0f));
        CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
        const EntityId id = crab->Id();
        crab->TakeHit(CrabBoss::kMaxHealth);
        RunUntil([] { return false; }, c.after, dt);
        ASSERT_EQ(player.rewards, 0) << "still dying";

        chunk->loaded = false;
        list.Update(dt, view);
        EXPECT_EQ(list.Find(id), nullptr) << "gone with its loot";
        EXPECT_EQ(Total("Forgotten_Coin"), 1);
        EXPECT_EQ(Total("Shell"), 1);
        EXPECT_EQ(player.rewards, 1);
        EXPECT_GE(player.xp, 100);
        EXPECT_LE(player.xp, 149);

        chunk->loaded = true;
        Run(3.0f, dt);
        EXPECT_EQ(Total("Forgotten_Coin"), 1) << "dropped once";
        EXPECT_EQ(Total("Shell"), 1) << "dropped once";
        EXPECT_EQ(player.rewards, 1);
    }
}

TEST_F(BossTest, ABossBeatenAMomentBeforeTheRespawnOrTheSaveDropsItsLootOnce)
{
    // Its health is gone (a fire ball still in flight when the player died, a blow in the last
    // frame before the game ends) but it has not run since: the respawn that clears the arena
    // bosses, or the save as the game ends, must not take it away without its loot.
    struct Case
    {
        const char* what;
        uint32_t type;
        bool byRespawn; // else by the save
        const char* loot;
    };
    const Case cases[] = {
        {"Hades at the respawn", EntityType::HadesBoss, true, "Raw_Sugilite"},
        {"Hades at the save", EntityType::HadesBoss, false, "Raw_Sugilite"},
        {"the Creator at the respawn", EntityType::Creator, true, "DEBUG_Sword"},
        {"the Creator at the save", EntityType::Creator, false, "DEBUG_Sword"},
        {"the crab at the save", EntityType::CrabBoss, false, "Shell"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (auto& e : list.Entities())
            e->alive = false;
        list.Update(1.0f / 60.0f, view);
        player.rewards = 0;
        Entity* boss = nullptr;
        if (c.type == EntityType::HadesBoss) boss = list.Add<HadesBoss>(300.0f, 19.0f);
        if (c.type == EntityType::Creator) boss = list.Add<Creator>(300.0f, 10.0f);
        if (c.type == EntityType::CrabBoss) boss = list.Add<CrabBoss>(300.0f, 19.0f);
        ASSERT_NE(boss, nullptr);
        boss->TakeHit(1.0e9f);
        if (c.byRespawn)
        {
            EXPECT_EQ(RemoveLivingBosses(list), 0) << "it went with its loot, not taken away";
        }
        else
            list.FinishDying();
        EXPECT_FALSE(boss->alive);
        EXPECT_EQ(player.rewards, 1);
        const int dropped = Total(c.loot);
        EXPECT_GE(dropped, 1);
        Run(3.0f);
        EXPECT_EQ(Total(c.loot), dropped) << "dropped once";
        EXPECT_EQ(player.rewards, 1);
    }
}

TEST_F(BossTest, TheCrabSummonIsRefusedWhileACrabLives)
{
    EntityList& entities = small.world.GetEntities();
    EXPECT_TRUE(SummonCrab(small.world, 10, 20));
    EXPECT_FALSE(SummonCrab(small.world, 12, 20));
    EXPECT_EQ(entities.Size(), 1u);
    // Even a crab whose chunk is not loaded counts.
    EXPECT_FALSE(SummonCrab(small.world, 400, 20));
    entities.Entities()[0]->alive = false;
    EXPECT_TRUE(SummonCrab(small.world, 12, 20));
}

TEST_F(BossTest, HadesAndTheCreatorChooseTheirAttacksByHealthPhase)
{
    using H = HadesBoss::Attack;
    using C = Creator::Attack;
    const float hm = HadesBoss::kMaxHealth;
    const float cm = Creator::kMaxHealth;
    struct Case
    {
        float share; // of the maximum health
        int r;
        H hades;
        C creator;
    };
    const Case cases[] = {
        {1.0f, 1, H::Bite, C::Clap},           {1.0f, 50, H::Bite, C::Clap},
        {1.0f, 51, H::Fireballs, C::Stars},    {1.0f, 100, H::Fireballs, C::Stars},
        {0.75f, 15, H::Bite, C::Clap},         {0.75f, 16, H::Fireballs, C::Stars},
        {0.75f, 30, H::Fireballs, C::Stars},   {0.75f, 31, H::Laser, C::BlackHole},
        {0.75f, 65, H::Laser, C::BlackHole},   {0.75f, 66, H::BiteAndFire, C::Sun},
        {0.5f, 10, H::Bite, C::Clap},          {0.5f, 11, H::Fireballs, C::Stars},
        {0.5f, 21, H::Laser, C::BlackHole},    {0.5f, 36, H::BiteAndFire, C::Sun},
        {0.5f, 51, H::SparksAndRain, C::Burst}, {0.5f, 75, H::SparksAndRain, C::Burst},
        {0.5f, 76, H::Barrage, C::Laser},      {0.01f, 100, H::Barrage, C::Laser},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.share << " r=" << c.r);
        EXPECT_EQ(HadesBoss::ChooseAttack(c.share * hm, hm, c.r), c.hades);
        EXPECT_EQ(Creator::ChooseAttack(c.share * cm, cm, c.r), c.creator);
    }
}

TEST(BossBar, TheFillAndTextShowTheHealthLeftNeverBelowNothing)
{
    struct Case
    {
        int fillMin, fillSpan;
        float health, maxHealth;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {138, 376, 16000.0f, 16000.0f, 514, "16000 / 16000"},   {138, 376, 8000.0f, 16000.0f, 326, "8000 / 16000"},
        {138, 376, 0.0f, 16000.0f, 138, "0 / 16000"},           {138, 376, -40.0f, 16000.0f, 138, "0 / 16000"},
        {251, 376, 160000.0f, 160000.0f, 627, "160000 / 160000"}, {207, 374, 640000.0f, 640000.0f, 581, "640000 / 640000"},
        {207, 374, 0.5f, 640000.0f, 207, "0.5 / 640000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        boss::Bar bar;
        bar.Load(testsupport::Services().resources,
                 {"none.png", "none.png", c.fillMin, c.fillSpan, 10, 0.0f, 0.0f});
        EXPECT_EQ(bar.FillWidth(c.health, c.maxHealth), c.width);
        EXPECT_EQ(boss::BarText(c.health, c.maxHealth), c.text);
    }
    EXPECT_EQ(boss::HoverLabel("Carsinus", -3.0f, 16000.0f), "Carsinus :\n 0/16000");
}

// What is laid out at the top of the window keeps below the bars the bosses draw there: the
// lowest edge of the bars of the bosses the list runs this frame; nothing for no boss, or for a
// crab outside the loaded chunks (it is not drawn).
TEST_F(BossTest, TheBarsAtTheTopEndAtTheLowestOfThoseDrawn)
{
    testsupport::TempWorkDir folder{true};
    Torvane::ResourceManager& resources = small.world.Services().resources;
    // In both windows, at two interface sizes: the lowest edge of the bars of `shown`.
    const auto expectBottom = [&](std::initializer_list<const boss::BarLook*> shown, const char* what)
    {
        for (const sf::Vector2u window : {sf::Vector2u(1280, 720), sf::Vector2u(800, 600)})
            for (const float scale : {0.75f, 1.25f})
            {
                float lowest = 0.0f;
                for (const boss::BarLook* look : shown)
                {
                    const sf::FloatRect frame = boss::BarFrame(resources, *look, window, scale);
                    EXPECT_GT(frame.height, 0.0f);
                    EXPECT_FLOAT_EQ(frame.top, 0.0f) << "each bar hangs from the window's top edge";
                    lowest = std::max(lowest, frame.top + frame.height);
                }
                EXPECT_FLOAT_EQ(boss::BarsBottom(list, resources, window, scale), lowest)
                    << what << " in " << window.x << "x" << window.y << " at " << scale;
            }
    };
    expectBottom({}, "no boss");
    CrabBoss* crab = list.Add<CrabBoss>(10.0f, 20.0f);
    ASSERT_NE(crab, nullptr);
    expectBottom({&boss::kCrabBar}, "the crab");
    crab->body->SetTransform(b2Vec2(300.0f, -20.0f), 0.0f); // off to an unloaded chunk
    expectBottom({}, "a crab that is not drawn");
    Creator* creator = list.Add<Creator>(300.0f, 20.0f); // the Creator shows everywhere
    ASSERT_NE(creator, nullptr);
    expectBottom({&boss::kCreatorBar}, "the Creator");
    crab->body->SetTransform(b2Vec2(10.0f, -20.0f), 0.0f);
    HadesBoss* hades = list.Add<HadesBoss>(300.0f, 19.0f);
    ASSERT_NE(hades, nullptr);
    expectBottom({&boss::kCrabBar, &boss::kCreatorBar, &boss::kHadesBar}, "all three");
    for (Entity* boss :
         {static_cast<Entity*>(crab), static_cast<Entity*>(creator), static_cast<Entity*>(hades)})
        boss->alive = false;
    list.Update(1.0f / 60.0f, view);
    expectBottom({}, "the bosses gone");
}

class HadesTest : public BossTest
{
protected:
    HadesTest()
    {
        small.world.SetCastleCell({10, 20});
        small.Set(10, 19, 0, BlockId::Aidoneus_Altar_Off, 0);
        small.Set(10, 18, 0, BlockId::Aidoneus_Altar_Off, 1);
    }
    HadesBoss* Spawn()
    {
        HadesBoss* hades = list.Add<HadesBoss>(10.0f, 19.0f);
        player.MoveTo(hades->body->GetPosition() + b2Vec2(20.0f, -5.0f));
        return hades;
    }

    // The castle door's templates come from the asset tree.
    testsupport::TempWorkDir folder{true};
};

TEST_F(HadesTest, ItRollsAfterAboutOneSecondIdleAndKeepsTheAttackUntilItEnds)
{
    HadesBoss* hades = Spawn();
    const float t = RunUntil([&] { return hades->bodyState != HadesBoss::Idle; }, 3.0f);
    EXPECT_GT(t, 0.4f);
    EXPECT_LT(t, 1.1f);
    const HadesBoss::Attack attack = hades->CurrentAttack();
    EXPECT_NE(attack, HadesBoss::Attack::None);
    // It runs to its end with no other attack rolled over it.
    const float dt = 1.0f / 60.0f;
    float u = 0.0f;
    for (; u < 15.0f && hades->CurrentAttack() == attack; u += dt)
        list.Update(dt, view);
    EXPECT_EQ(hades->CurrentAttack(), HadesBoss::Attack::None) << "after " << u << " s";
    EXPECT_GT(u, 1.0f);
}

TEST_F(HadesTest, ABarrageFiresThreeVolleysOfFourteenThenReturnsToIdle)
{
    HadesBoss* hades = Spawn();
    hades->SetBodyState(HadesBoss::WindUp);
    hades->attackBarrage = true;
    player.MoveTo(b2Vec2(-1000.0f, 1000.0f)); // out of reach of the fireballs
    const float dt = 1.0f / 60.0f;
    size_t fired = 0, before = 0;
    std::vector<float> volleys;
    float t = 0.0f;
    for (; t < 12.0f && hades->attackBarrage; t += dt)
    {
        before = hades->fireballs.size();
        list.Update(dt, view);
        if (hades->fireballs.size() > before)
        {
            fired += hades->fireballs.size() - before;
            volleys.push_back(t);
        }
    }
    EXPECT_EQ(fired, 42u);
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_NEAR(volleys[0], 1.5f, 0.05f);
    EXPECT_NEAR(volleys[1], 4.5f, 0.1f);
    EXPECT_NEAR(volleys[2], 7.5f, 0.15f);
    EXPECT_NEAR(t, 10.0f, 0.2f);
    EXPECT_EQ(hades->bodyState, HadesBoss::Idle);
    EXPECT_EQ(hades->barrageVolley, 0);
}

TEST_F(HadesTest, FansRainAndFireballHits)
{
    HadesBoss* hades = Spawn();
    hades->headBody1->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    hades->SpawnFireballFan(hades->headBody1, 5);
    ASSERT_EQ(hades->fireballs.size(), 5u);
    const float expected[5] = {-30.0f, -15.0f, 0.0f, 15.0f, 30.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(std::atan2(hades->fireballs[i].vy, hades->fireballs[i].vx) * 180.0f / 3.14159265f, expected[i], 1e-3f);
    hades->fireballs.clear();
    hades->SpawnFireballFan(hades->headBody1, 1);
    EXPECT_NEAR(hades->fireballs[0].vy, 0.0f, 1e-6f);
    hades->fireballs.clear();

    hades->SpawnFireballRain(hades->body);
    ASSERT_EQ(hades->fireballs.size(), 40u);
    const float bx = hades->body->GetPosition().x;
    EXPECT_FLOAT_EQ(hades->fireballs.front().x, bx - 80.0f);
    EXPECT_NEAR(hades->fireballs.back().x, bx + 120.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hades->fireballs[5].vy, -24.0f);

    // One fireball touches the player: 60 damage, once, and it is gone.
    hades->fireballs.clear();
    hades->SpawnFireballFan(hades->headBody1, 1);
    hades->fireballs[0].vx = hades->fireballs[0].vy = 0.0f;
    player.MoveTo(b2Vec2(hades->fireballs[0].x + 1.0f, hades->fireballs[0].y));
    hades->UpdateFireballs(0.01f, player.GetBody()->GetPosition());
    hades->UpdateFireballs(0.01f, player.GetBody()->GetPosition());
    EXPECT_EQ(player.hits, std::vector<float>{60.0f});
    EXPECT_TRUE(hades->fireballs.empty());
}

TEST_F(HadesTest, TheLaserChargesFiresFiveSecondsTurnsSlowlyAndRecovers)
{
    HadesBoss* hades = Spawn();
    hades->SetBodyState(HadesBoss::LaserCharge);
    hades->attackLaser = true;
    const float dt = 1.0f / 60.0f;
    float t = 0.0f, fired = -1.0f, recovered = -1.0f;
    float lastAngle = 0.0f, fastestTurn = 0.0f;
    for (; t < 12.0f && hades->attackLaser; t += dt)
    {
        // The player stays put well off the first aim, so the beam keeps turning.
        player.MoveTo(hades->body->GetPosition() + b2Vec2(30.0f, -30.0f));
        list.Update(dt, view);
        if (fired < 0.0f && !hades->lasers.empty())
        {
            fired = t;
            lastAngle = hades->lasers[0].angle;
        }
        else if (!hades->lasers.empty())
        {
            fastestTurn = std::max(fastestTurn, std::fabs(hades->lasers[0].angle - lastAngle) / dt);
            lastAngle = hades->lasers[0].angle;
        }
        if (recovered < 0.0f && hades->bodyState == HadesBoss::LaserRecovery) recovered = t;
    }
    EXPECT_NEAR(fired, 1.8f, 0.1f);          // the charge animation's last frame
    EXPECT_NEAR(recovered - fired, 5.0f, 0.1f);
    EXPECT_NEAR(t - recovered, 1.8f, 0.1f);  // the recovery animation
    EXPECT_LE(fastestTurn, 0.3f + 1e-3f);
    EXPECT_EQ(hades->bodyState, HadesBoss::Idle);
}

TEST_F(HadesTest, ABeamHurtsOnlyWithinItsAngleAndRange)
{
    HadesBoss* hades = Spawn();
    const b2Vec2 origin = hades->body->GetPosition() + b2Vec2(5.0f, 4.5f);
    struct Case
    {
        float offAngle, distance;
        bool hurts;
    };
    const Case cases[] = {{0.0f, 50.0f, true}, {0.15f, 50.0f, true}, {0.25f, 50.0f, false}, {0.0f, 499.0f, true},
                          {0.0f, 501.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offAngle << " " << c.distance);
        player.hits.clear();
        hades->SpawnLaser(hades->body, origin + b2Vec2(10.0f + 1.0f, 1.0f)); // aimed along +x
        ASSERT_NEAR(hades->lasers.back().angle, 0.0f, 1e-5f);
        hades->laserTurnRate = 0.0f; // held still for the measure
        const b2Vec2 p = origin + c.distance * b2Vec2(std::cos(c.offAngle), std::sin(c.offAngle));
        hades->UpdateLasers(0.1f, p);
        EXPECT_EQ(player.hits.size(), c.hurts ? 1u : 0u);
        if (c.hurts)
        {
            EXPECT_FLOAT_EQ(player.hits[0], 3.0f); // 30 a second
        }
        hades->laserTurnRate = 0.3f;
        hades->lasers.back().life = 0.0f;
        hades->UpdateLasers(0.0f, p);
    }
    EXPECT_TRUE(hades->lasers.empty());
}

TEST_F(HadesTest, ItsDeathDropsOnceResetsTheAltarAndLeavesNoBody)
{
    const int before = MovingBodies(Physics());
    HadesBoss* hades = Spawn();
    EXPECT_EQ(MovingBodies(Physics()), before + 3);
    hades->lasers.clear();
    hades->SpawnLaser(hades->body, player.GetBody()->GetPosition());
    EXPECT_EQ(MovingBodies(Physics()), before + 4);
    small.Set(10, 19, 0, BlockId::Aidoneus_Altar_On, 0);
    small.Set(10, 18, 0, BlockId::Aidoneus_Altar_On, 1);

    hades->TakeHit(HadesBoss::kMaxHealth);
    list.Update(0.02f, view);
    list.Update(0.02f, view);
    EXPECT_EQ(StackOf("Raw_Sugilite"), 5);
    EXPECT_EQ(Count("Raw_Sugilite"), 1);
    EXPECT_EQ(player.rewards, 1);
    EXPECT_GE(player.xp, 150);
    EXPECT_LE(player.xp, 299);
    EXPECT_TRUE(small.world.HadesDefeated());
    EXPECT_EQ(small.world.Map().Read(10, 19, 0).id, BlockId::Aidoneus_Altar_Off);
    EXPECT_EQ(small.world.Map().Read(10, 19, 0).data, 0);
    EXPECT_EQ(small.world.Map().Read(10, 18, 0).id, BlockId::Aidoneus_Altar_Off);
    EXPECT_EQ(small.world.Map().Read(10, 18, 0).data, 1);
    EXPECT_EQ(MovingBodies(Physics()), before + 1); // the drop
}

TEST_F(HadesTest, BossesRemovedByTheRespawnLeaveNoBody)
{
    const int before = MovingBodies(Physics());
    HadesBoss* hades = Spawn();
    hades->SpawnLaser(hades->body, player.GetBody()->GetPosition());
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    creator->FireGammaRay(creator->body);
    EXPECT_EQ(MovingBodies(Physics()), before + 4 + 5);
    EXPECT_EQ(RemoveLivingBosses(list), 2);
    list.Update(0.02f, view);
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(MovingBodies(Physics()), before);
    EXPECT_EQ(player.rewards, 0);
}

TEST_F(HadesTest, TheAltarCallsOneBossAndTheDoorFollowsTheFight)
{
    struct Case
    {
        int y;
        uint16_t block;
        bool called;
    };
    // The upper or lower altar cell calls; a lit altar or another block does not.
    const Case cases[] = {{18, BlockId::Aidoneus_Altar_Off, true}, {19, BlockId::Aidoneus_Altar_Off, true},
                          {19, BlockId::Aidoneus_Altar_On, false}, {19, BlockId::Stone, false}};
    EntityList& entities = small.world.GetEntities();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.y << " " << c.block);
        small.Set(10, 19, 0, c.block, 0);
        small.Set(10, 18, 0, c.block == BlockId::Stone ? uint16_t{BlockId::Air} : c.block, 1);
        EXPECT_EQ(SummonHades(small.world, 10, c.y), c.called);
        EXPECT_EQ(BossAlive(entities, EntityType::HadesBoss), c.called);
        if (c.called)
        {
            EXPECT_EQ(small.world.Map().Read(10, 19, 0).id, BlockId::Aidoneus_Altar_On);
            EXPECT_EQ(small.world.Map().Read(10, 19, 0).data, 0);
            EXPECT_EQ(small.world.Map().Read(10, 18, 0).id, BlockId::Aidoneus_Altar_On);
            EXPECT_EQ(small.world.Map().Read(10, 18, 0).data, 1);
            // A second boss is refused, even at another unlit altar.
            small.Set(20, 19, 0, BlockId::Aidoneus_Altar_Off, 0);
            EXPECT_FALSE(SummonHades(small.world, 20, 19));
            RemoveLivingBosses(entities);
            entities.Update(0.02f, view);
        }
    }
}

TEST_F(HadesTest, TheCastleDoorIsShutForTheFightAndOpensWhenTheBossDies)
{
    for (uint16_t cx = 0; cx < 4; ++cx)
        for (uint16_t cy = 0; cy < 4; ++cy)
            small.Load(cx, cy);
    small.world.SetCastleCell({40, 60});
    small.Set(40, 59, 0, BlockId::Aidoneus_Altar_Off, 0);
    small.Set(40, 58, 0, BlockId::Aidoneus_Altar_Off, 1);
    auto doors = [&](uint16_t id) {
        int n = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (small.world.Map().Read(x, y, 0).id == id) ++n;
        return n;
    };
    BlockAltar::OpenCastle(small.world);
    ASSERT_GT(doors(BlockId::Aidoneus_Door_Open), 0);
    EXPECT_EQ(doors(BlockId::Aidoneus_Door_Close), 0);

    ASSERT_TRUE(SummonHades(small.world, 40, 59));
    EXPECT_EQ(doors(BlockId::Aidoneus_Door_Open), 0);
    EXPECT_GT(doors(BlockId::Aidoneus_Door_Close), 0);

    EntityList& entities = small.world.GetEntities();
    entities.Entities()[0]->health = 0.0f;
    entities.Update(0.02f, view);
    EXPECT_GT(doors(BlockId::Aidoneus_Door_Open), 0);
    EXPECT_EQ(doors(BlockId::Aidoneus_Door_Close), 0);
    EXPECT_EQ(small.world.Map().Read(40, 59, 0).id, BlockId::Aidoneus_Altar_Off);
    EXPECT_GT(doors(BlockId::Creator_Portal), 0); // the way on, now that the boss is beaten
}

TEST_F(BossTest, TheCreatorRollsEveryThreeSecondsOnlyWhenReady)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    player.MoveTo(creator->body->GetPosition() + b2Vec2(0.0f, -10.0f));
    // Not ready (an attack still running): no roll, however long it waits.
    creator->readyForAttack = false;
    RunUntil([&] { return !creator->idle; }, 5.0f, 0.05f);
    EXPECT_TRUE(creator->idle);
    EXPECT_EQ(creator->attackTimer, 0.0f);
    creator->readyForAttack = true;
    const float t = RunUntil([&] { return !creator->readyForAttack; }, 5.0f, 0.05f);
    EXPECT_NEAR(t, 3.0f, 0.06f);
    EXPECT_FALSE(creator->idle);
    EXPECT_EQ(creator->attackTimer, 0.0f);
}

TEST_F(BossTest, CreatorProjectilesKeepTheirRules)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    const b2Vec2 p(100.0f, 100.0f);

    // Stars are aimed at points within 40 cells of the player, and leave at 50 cells a second.
    for (int i = 0; i < 50; ++i)
        creator->ShootStar(creator->handBodies[0], p);
    ASSERT_EQ(creator->starShots.size(), 50u);
    for (const StarShot& shot : creator->starShots)
    {
        EXPECT_LE((shot.goal - p).Length(), 40.0f + 1e-3f);
        EXPECT_NEAR(shot.velocity.Length(), 50.0f, 1e-3f);
    }
    creator->starShots.clear();

    // A star shot launched onto the player does not hurt in its first two seconds.
    creator->starShots.push_back(StarShot{p, p, b2Vec2(0.0f, 0.0f)});
    for (int i = 0; i < 10; ++i)
        creator->UpdateStarShots(0.1f, p);
    EXPECT_TRUE(player.hits.empty());
    for (int i = 0; i < 12 && player.hits.empty(); ++i)
        creator->UpdateStarShots(0.1f, p);
    EXPECT_EQ(player.hits, std::vector<float>{80.0f});
    EXPECT_TRUE(creator->starShots.empty());
    player.hits.clear();

    // The burst fires its 24 rays once, however long hand 2 stays on the target.
    creator->burstActive = true;
    creator->idle = creator->readyForAttack = false;
    creator->attackTimer = 0.0f;
    const b2Vec2 far(500.0f, 500.0f);
    int bursts = 0;
    for (int i = 0; i < 100 && creator->burstActive; ++i)
    {
        const size_t rays = creator->burstRays.size();
        creator->UpdateBurst(1.0f / 60.0f, far);
        if (creator->burstRays.size() > rays) ++bursts;
        creator->handBodies[1]->SetTransform(creator->attackTarget, 0.0f);
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(creator->burstRays.size(), 24u);
    EXPECT_TRUE(creator->idle);

    // Both beams of the laser end together, which ends the attack and re-arms the roll.
    creator->readyForAttack = false;
    creator->laserActive = creator->laserStarted = true;
    creator->FireGammaRay(creator->body);
    float t = 0.0f;
    while (t < 6.0f && creator->laserActive)
    {
        creator->UpdateGammaRays(0.05f, far);
        t += 0.05f;
    }
    EXPECT_NEAR(t, 5.0f, 0.06f);
    EXPECT_TRUE(creator->gammaRays.empty());
    EXPECT_TRUE(creator->readyForAttack);
}

TEST_F(BossTest, TheSunGrowsHarmlesslyThenChasesBurnsAndThrowsRays)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    const b2Vec2 p(100.0f, 100.0f);
    creator->sunActive = true;
    creator->suns.push_back(Sun{p});
    const float dt = 0.05f;
    for (int i = 0; i < 39; ++i)
        creator->UpdateSuns(dt, p);
    EXPECT_TRUE(player.hits.empty());
    EXPECT_TRUE(creator->sunRays.empty());
    float t = 1.95f;
    std::vector<float> rays;
    while (creator->sunActive && t < 10.0f)
    {
        const size_t before = creator->sunRays.size();
        creator->UpdateSuns(dt, p);
        t += dt;
        if (creator->sunRays.size() > before) rays.push_back(t);
        creator->sunRays.clear();
    }
    EXPECT_FALSE(player.hits.empty());
    ASSERT_GE(rays.size(), 8u);
    EXPECT_NEAR(rays[1] - rays[0], 0.55f, 0.06f); // each time the timer passes 0.5 s
    EXPECT_NEAR(t, 7.0f, 0.06f);
    EXPECT_TRUE(creator->idle);
    EXPECT_TRUE(creator->readyForAttack);
}

TEST_F(BossTest, TheBlackHoleChasesThePlayerButPushesItAway)
{
    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    b2Body* body = player.GetBody();
    body->SetType(b2_dynamicBody);
    body->SetGravityScale(0.0f);
    b2CircleShape round;
    round.m_radius = 0.5f;
    b2Fixture* weight = body->CreateFixture(&round, 1.0f);
    player.MoveTo(b2Vec2(50.0f, 50.0f));

    // The player stands 3 to the right of the hole: within its reach, out of its damage radius.
    BlackHole hole;
    hole.position = b2Vec2(47.0f, 50.0f);
    creator->blackHoles.push_back(hole);
    creator->blackHoleActive = true;
    creator->idle = creator->readyForAttack = false;
    creator->UpdateBlackHoles(0.1f, body->GetPosition());
    Physics().Step(0.1f, 8, 3);
    EXPECT_GT(creator->blackHoles[0].position.x, 47.0f); // it came closer
    EXPECT_GT(body->GetLinearVelocity().x, 0.0f);        // and pushed the player away
    EXPECT_TRUE(player.hits.empty());

    // Within its damage radius it hurts by the second; when it fades the roll is armed again.
    creator->blackHoles[0].position = body->GetPosition() - b2Vec2(1.0f, 0.0f);
    creator->blackHoles[0].lifetime = 0.05f;
    creator->UpdateBlackHoles(0.1f, body->GetPosition());
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_FLOAT_EQ(player.hits[0], 20.0f);
    EXPECT_TRUE(creator->blackHoles.empty());
    EXPECT_FALSE(creator->blackHoleActive);
    EXPECT_TRUE(creator->readyForAttack);
    EXPECT_FALSE(creator->idle);
    body->DestroyFixture(weight);
    body->SetType(b2_staticBody);
}

TEST_F(BossTest, TheCreatorsDeathDropsOnceAndASecondCreatorIsRefused)
{
    EntityList& entities = small.world.GetEntities();
    const int before = MovingBodies(Physics());
    EXPECT_TRUE(SummonCreator(small.world, 10.0f, 10.0f));
    EXPECT_FALSE(SummonCreator(small.world, 10.0f, 10.0f));
    EXPECT_EQ(MovingBodies(Physics()), before + 3);

    Creator* creator = list.Add<Creator>(10.0f, 10.0f);
    creator->TakeHit(Creator::kMaxHealth);
    list.Update(0.02f, view);
    list.Update(0.02f, view);
    EXPECT_EQ(Count("DEBUG_Sword"), 1);
    EXPECT_EQ(player.rewards, 1);
    EXPECT_GE(player.xp, 500);
    EXPECT_LE(player.xp, 749);
    entities.Entities()[0]->alive = false;
    entities.Update(0.02f, view);
    EXPECT_EQ(MovingBodies(Physics()), before + 1); // the drop
}
} // namespace
