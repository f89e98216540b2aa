// The weapon hit and the swing: the damage rule by table, one hit per entity per swing, a real
// blade reaching a real slime, and eating with the right button.
#include "PlayerTestKit.h"
#include "support/TestServices.h"

#include "../entities/EntityTestKit.h"
#include "entities/EntityList.h"
#include "entities/Slime.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"

#include <gtest/gtest.h>

using namespace playertest;

TEST(WeaponHit, DamageRule)
{
    const Item* sword5 = testsupport::Items().GetItem("Wood_Sword"); // damage 5
    const Item* sword20 = testsupport::Items().GetItem("Stone_Sword");
    const Item* ore = testsupport::Items().GetItem("Raw_Iron");
    ASSERT_TRUE(sword5 && sword20 && ore);
    struct Case
    {
        const char* what;
        const Item* held;
        WeaponBonuses bonuses;
        int critFactor, roll;
        int32_t damage;
    };
    const Case cases[] = {
        {"bare hand", nullptr, {}, 5, 0, 1},
        {"not a weapon", ore, {1.0f, 3.0f, true, 1.5f}, 5, 0, 1},
        {"plain sword", sword5, {}, 5, 0, 5},
        {"damage bonus", sword20, {0.0f, 0.25f, false, 1.5f}, 5, 0, 25},
        {"critical swing", sword5, {0.05f, 0.0f, false, 1.5f}, 5, 5, 25},
        {"critical shard", sword5, {0.05f, 0.0f, false, 1.5f}, 3, 5, 15},
        {"roll above the chance", sword5, {0.05f, 0.0f, false, 1.5f}, 5, 6, 5},
        {"no crit chance never crits", sword5, {}, 5, 0, 5},
        {"power-up, truncated", sword5, {0.0f, -0.4f, true, 1.5f}, 5, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Player::WeaponDamage(c.held, c.bonuses, c.critFactor, c.roll), c.damage) << c.what;
    EXPECT_EQ(
        Player::WeaponDamage(testsupport::Items().GetItem("DEBUG_Sword"), {0.5f, 0.0f, true, 1.5f}, 5, 0),
        INT32_MAX)
        << "a huge hit stops at the largest int";
}

namespace
{
class PlayerSwing : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        player.SetInventory(&inventory);
        Start(40.0f);
        Settle();
    }

    PlayerInput Attack(bool held)
    {
        PlayerInput in;
        in.attack = held;
        in.pointerX = 1000.0f; // right of the middle: face right
        in.viewportWidth = 1280.0f;
        return in;
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(PlayerSwing, EachTouchingEntityIsHitOncePerSwing)
{
    auto* target = world.GetEntities().Add<entitytest::Probe>(42.0f, -kGroundTop, EntityType::Slime);
    ASSERT_NE(target, nullptr);
    target->health = 100.0f;
    player.AddMeleeContact(target->Id());

    Frame(Attack(true));
    EXPECT_TRUE(player.attacking);
    EXPECT_EQ(player.Facing(), 1);
    EXPECT_FLOAT_EQ(target->health, 100.0f) << "the motor starts first; damage comes the frame after";
    Frames(3, Attack(true));
    EXPECT_FLOAT_EQ(target->health, 99.0f) << "a bare hand hits for one point, once";

    // The swing ends at the far end of the joint; the next swing may hit again.
    for (int i = 0; i < 120 && player.attacking; ++i)
        Frame(Attack(false));
    EXPECT_FALSE(player.attacking);
    Frame(Attack(false));
    EXPECT_FALSE(player.meleeContacts.front().hit);
}

TEST_F(PlayerSwing, TheRightButtonEatsOneItemPerPress)
{
    ASSERT_TRUE(inventory.hotbarSlots[inventory.selectedHotbar].Add(testsupport::Items(), "Acorn", 3));
    player.SetMana(10.0f);
    PlayerInput use;
    use.use = true;
    Frames(5, use);
    EXPECT_EQ(inventory.hotbarSlots[inventory.selectedHotbar].count, 2) << "held: one item";
    Frame();
    Frame(use);
    EXPECT_EQ(inventory.hotbarSlots[inventory.selectedHotbar].count, 1) << "pressed again: the next one";
}

TEST_F(PlayerSwing, NamedSwordsLeaveEffectsThatHurtOnlyFighters)
{
    ASSERT_TRUE(
        inventory.hotbarSlots[inventory.selectedHotbar].Add(testsupport::Items(), "Vanadium_Sword", 1));
    auto* slime = world.GetEntities().Add<entitytest::Probe>(41.0f, -kGroundTop - 1.0f, EntityType::Slime);
    auto* drop = world.GetEntities().Add<entitytest::Probe>(41.0f, -kGroundTop - 1.0f, EntityType::CollectItem);
    ASSERT_TRUE(slime && drop);
    slime->health = drop->health = 1000.0f;
    player.AddMeleeContact(slime->Id());
    player.AddMeleeContact(drop->Id());

    PlayerInput in = Attack(true);
    in.pointerCellX = 60.0f;
    in.pointerCellY = -kGroundTop - 1.0f;
    const size_t bodies = world.GetB2World().GetBodyCount();
    Frame(in);
    ASSERT_EQ(player.slashes.size(), 1u);
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies + 1);
    EXPECT_GT(player.slashes[0].vx, 20.0f) << "it flies toward the mouse";
    EXPECT_LT(slime->health, 1000.0f) << "the slash hits as soon as it flies";
    EXPECT_FLOAT_EQ(drop->health, 1000.0f) << "drops are never hurt";

    for (int i = 0; i < 150; ++i)
        Frame(Attack(false));
    EXPECT_TRUE(player.slashes.empty()) << "gone after two seconds";
    EXPECT_EQ(world.GetB2World().GetBodyCount(), bodies);
}

TEST_F(PlayerSwing, TheBladeReachesASlimeStandingBesideThePlayer)
{
    // The whole road of a hit: the blade's fixture touches the slime's in the physics step, the
    // contact listener lists it, the swing hits it. The ground is a block's (mobs stand on it).
    ASSERT_TRUE(inventory.hotbarSlots[inventory.selectedHotbar].Add(testsupport::Items(), "Iron_Sword", 1));
    world.SetPlayer(&player);
    b2Filter blocks;
    blocks.categoryBits = 0x0004;
    ground->GetFixtureList()->SetFilterData(blocks);
    small.Load(1, 3); // the slime's chunk: an entity of a chunk not in memory waits, its body off
    // A body (x + 0.5, -y - 1): a cell to the player's right, resting on the ground.
    auto* slime = world.GetEntities().Add<Slime>(40.5f, -kGroundTop - 1.45f);
    ASSERT_NE(slime, nullptr);
    const float before = slime->health;
    for (int i = 0; i < 60 && slime->health == before; ++i)
    {
        Frame(Attack(true));
        world.GetEntities().Update(kDt, camera.View());
    }
    EXPECT_FLOAT_EQ(slime->health, before - 40.0f) << "one blow of the iron sword";
}
