// The Sugilite and Tourmaline swords' effects, spawned by a swing and run frame by frame: where
// they appear, how often they hit a fighter near them and for how much, and when they go.
#include "PlayerTestKit.h"
#include "support/TestServices.h"

#include "../entities/EntityTestKit.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace playertest;

namespace
{
class SwordEffects : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        std::srand(3);
        player.SetInventory(&inventory);
        Start(40.0f);
        Settle();
    }

    // A fighter (a slime's type) at a Box2D point, touching the player's weapons.
    entitytest::Probe* FighterAt(b2Vec2 p)
    {
        auto* probe = world.GetEntities().Add<entitytest::Probe>(p.x, -p.y, EntityType::Slime);
        probe->health = 100000.0f;
        player.AddMeleeContact(probe->Id());
        return probe;
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(SwordEffects, SugiliteBladesCircleThePlayerHitFightersEveryThreeSecondsAndGoAfterFive)
{
    const size_t bodies = world.GetB2World().GetBodyCount();
    const b2Vec2 at = player.body->GetPosition();
    ASSERT_TRUE(
        inventory.hotbarSlots[inventory.selectedHotbar].Add(testsupport::Items(), "Sugilite_Sword", 1));
    PlayerInput in;
    in.attack = true;
    in.pointerX = 1000.0f;
    in.viewportWidth = 1280.0f;
    Frame(in);
    ASSERT_EQ(player.blades.size(), 3u);
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies + 3);
    // Spawned five cells out, a third of a turn apart (they have moved for one frame since).
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const b2Vec2 d = b2Vec2(player.blades[i].x, player.blades[i].y) - at;
        EXPECT_NEAR(d.Length(), 5.0f, 0.6f);
        const SugiliteBlade& next = player.blades[(i + 1) % 3];
        EXPECT_NEAR((b2Vec2(next.x, next.y) - b2Vec2(player.blades[i].x, player.blades[i].y)).Length(),
                    5.0f * std::sqrt(3.0f), 0.8f);
    }
    // With nothing to hit they keep moving round the player, never far from it.
    std::vector<b2Vec2> start;
    for (const SugiliteBlade& b : player.blades)
        start.emplace_back(b.x, b.y);
    for (int i = 0; i < 120 && player.attacking; ++i)
    {
        Frame();
        for (const SugiliteBlade& b : player.blades)
            EXPECT_LT((b2Vec2(b.x, b.y) - player.body->GetPosition()).Length(), 8.0f);
    }
    for (size_t i = 0; i < 3; ++i)
        EXPECT_GT((b2Vec2(player.blades[i].x, player.blades[i].y) - start[i]).Length(), 0.5f) << i;

    // Every blade on a fighter, ready to hit: each hits once at once, then again three seconds on.
    auto* fighter = FighterAt(player.body->GetPosition() + b2Vec2(4.0f, 0.0f));
    for (SugiliteBlade& b : player.blades)
    {
        b.x = fighter->body->GetPosition().x;
        b.y = fighter->body->GetPosition().y;
        b.body->SetTransform(fighter->body->GetPosition(), 0.0f);
        b.life = 5.0f;
        b.hitTimer = 3.0f;
    }
    std::vector<float> hits; // seconds from the start
    float health = fighter->health;
    int frames = 0;
    for (; frames < 360 && !player.blades.empty(); ++frames)
    {
        for (auto& contact : player.meleeContacts)
            contact.hit = false; // the swing's own mark: only the blades hit here
        Frame();
        if (fighter->health < health)
        {
            const float lost = health - fighter->health;
            EXPECT_EQ(std::fmod(lost, 320.0f), 0.0f) << "the sword's damage per blade";
            for (float n = 0; n < lost / 320.0f; ++n)
                hits.push_back(frames * kDt);
            health = fighter->health;
        }
    }
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_LT(hits[2], 0.1f);
    EXPECT_GE(hits[3], 3.0f);
    EXPECT_LT(hits[5], 4.0f);
    // The blades last five seconds.
    EXPECT_NEAR(frames * kDt, 5.0f, 0.05f);
    EXPECT_TRUE(player.blades.empty());
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies + 1) << "only the fighter's body is left";
}

TEST_F(SwordEffects, TourmalineShardsBurstAtTheMouseHitEverySecondAndGoAfterThree)
{
    const size_t bodies = world.GetB2World().GetBodyCount();
    const float cellX = 60.7f, cellY = -kGroundTop - 3.2f;
    ASSERT_TRUE(
        inventory.hotbarSlots[inventory.selectedHotbar].Add(testsupport::Items(), "Tourmaline_Sword", 1));
    PlayerInput in;
    in.attack = true;
    in.pointerX = 1000.0f;
    in.viewportWidth = 1280.0f;
    in.pointerCellX = cellX;
    in.pointerCellY = cellY;
    Frame(in);
    ASSERT_EQ(player.shards.size(), 3u);
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies + 3);
    // Within four cells of the mouse's whole cell.
    const b2Vec2 mouse(std::trunc(cellX), std::trunc(-cellY));
    for (const TourmalineShard& s : player.shards)
        EXPECT_LE((b2Vec2(s.x, s.y) - mouse).Length(), 4.0f + 1e-4f);
    for (int i = 0; i < 120 && player.attacking; ++i)
        Frame();

    // Every shard on a fighter, fresh: each hits at once and then every second.
    auto* fighter = FighterAt(mouse);
    for (TourmalineShard& s : player.shards)
    {
        s.body->SetTransform(mouse, 0.0f);
        s.life = 3.0f;
        s.hitTimer = 0.0f;
    }
    const float before = fighter->health;
    int frames = 0;
    for (; frames < 300 && !player.shards.empty(); ++frames)
        Frame();
    EXPECT_FLOAT_EQ(before - fighter->health, 3 * 3 * 75.0f) << "three shards, three hits each, 75 a hit";
    EXPECT_NEAR(frames * kDt, 3.0f, 0.05f);
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies + 1) << "only the fighter's body is left";
}
