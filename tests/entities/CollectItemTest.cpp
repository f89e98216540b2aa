/*
 * Checks a dropped item from its making to its merging: what is refused, which fixtures and filter
 * bits its body gets, and how a list update joins, moves or bobs it. The tests add drops through
 * an EntityList, set flags by hand where a state is wanted at once, run Update, and read the
 * outcome from the drop and its Box2D body. The order of adding matters, because the drop updated
 * first is the one that vanishes into the other. A pointer to a drop is good only while the list
 * still holds it.
 */
#include "entities/CollectItem.h"
#include "EntityTestKit.h"
#include "entities/CrabBoss.h"
#include "entities/FixtureTag.h"
#include "entities/Slime.h"
#include "support/TestServices.h"
#include "world/blocks/Block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using entitytest::EntityWorld;

namespace
{
class CollectItemTest : public EntityWorld
{
protected:
    CollectItemTest() { small.Load(0, 0); }

    // Gives null when the list refuses the drop. Otherwise the list owns the result, so callers
    // must not delete it.
    CollectItem* Drop(float x, float y, const std::string& name, int count)
    {
        return list.Add<CollectItem>(x, y, testsupport::Items(), name, count);
    }
};

TEST_F(CollectItemTest, ADropOfNothingIsNotAdded)
{
    EXPECT_EQ(Drop(3.0f, 3.0f, "Not_An_Item", 1), nullptr);
    EXPECT_EQ(Drop(3.0f, 3.0f, "Raw_Iron", 0), nullptr);
    // A negative count has to be refused before it is stored: the drop's count is compared as
    // unsigned, where -4 would read as a huge stack.
    EXPECT_EQ(Drop(3.0f, 3.0f, "Raw_Iron", -4), nullptr);
    EXPECT_EQ(Drop(3.0f, 3.0f, "", 1), nullptr);
    EXPECT_EQ(list.Size(), 0u);
    // The list being empty is not enough: a body made before the refusal would stay behind in the
    // physics world.
    EXPECT_EQ(Physics().GetBodyCount(), 0);
}

TEST_F(CollectItemTest, InitMakesTheBodyWithItsTwoTaggedFixtures)
{
    CollectItem* drop = Drop(3.0f, 7.0f, "Raw_Iron", 12);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->type, EntityType::CollectItem);
    EXPECT_EQ(drop->count, 12u);
    ASSERT_NE(drop->body, nullptr);
    EXPECT_EQ(drop->body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(drop->body->IsFixedRotation());
    // The body sits at the centre of its cell across and on the cell's lower edge: column 3 gives
    // 3 + 0.5, row 7 gives -(7 + 1), as rows count downwards and Box2D's y upwards.
    EXPECT_FLOAT_EQ(drop->body->GetPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(drop->body->GetPosition().y, -8.0f);

    // Found by tag and not by place in the list, as Box2D puts the newest fixture first and the
    // order would follow the order of creation.
    const b2Fixture* solid = nullptr;
    const b2Fixture* sensor = nullptr;
    for (b2Fixture* f = drop->body->GetFixtureList(); f; f = f->GetNext())
    {
        const FixtureTag* tag = FixtureTag::Of(f);
        ASSERT_NE(tag, nullptr);
        // Both name the drop, so that a contact finds it again after the step.
        EXPECT_EQ(tag->owner, drop->Id());
        if (*tag == FixtureTag::CollectItem) solid = f;
        if (*tag == FixtureTag::CollectItemMerge) sensor = f;
    }
    ASSERT_NE(solid, nullptr);
    ASSERT_NE(sensor, nullptr);
    EXPECT_FALSE(solid->IsSensor());
    EXPECT_EQ(solid->GetFilterData().categoryBits, 0x0006);
    // Two drops collide because the category 0x0006 contains the mask's bit 0x0004, whichever of
    // them is asked.
    EXPECT_EQ(solid->GetFilterData().maskBits, 0x0004);
    EXPECT_FLOAT_EQ(solid->GetShape()->m_radius, 0.25f);
    EXPECT_TRUE(sensor->IsSensor());
    EXPECT_FLOAT_EQ(sensor->GetShape()->m_radius, 2.0f);
}

TEST_F(CollectItemTest, ADropRestsOnGroundAndDropsButLetsCreaturesThrough)
{
    // The solid fixture of a drop against the first fixture of each body, as Box2D filters them.
    const CollectItem* drop = Drop(3.0f, 7.0f, "Raw_Iron", 1);
    const CollectItem* other = Drop(6.0f, 7.0f, "Raw_Gold", 1);
    b2Body* ground = testsupport::Blocks().GetBlock(BlockId::Stone).CreateBody(small.world, {3, 9}, 0);
    const Entity* slime = list.Add<Slime>(9.0f, 7.0f);
    const Entity* crab = list.Add<CrabBoss>(14.0f, 7.0f);
    // Sensors are skipped because the filter looks at category, mask and group bits and not at the
    // sensor flag, so a sensor's bits would answer for the wrong fixture.
    const auto solidOf = [](const b2Body* body)
    {
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor()) return f;
        return static_cast<const b2Fixture*>(nullptr);
    };
    struct Case
    {
        const char* what;
        const b2Body* body;
        bool collides;
    };
    const Case cases[] = {
        {"ground", ground, true},
        {"another drop", other->body, true},
        {"a slime", slime->body, false},
        {"the crab", crab->body, false},
    };
    b2ContactFilter filter;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const b2Fixture* solid = solidOf(c.body);
        ASSERT_NE(solid, nullptr);
        // ShouldCollide takes non-const pointers but only reads the filter data, which is why the
        // casts are harmless. With no shared group, both directions must match: each fixture's
        // mask has to meet the other's category.
        EXPECT_EQ(
            filter.ShouldCollide(const_cast<b2Fixture*>(solidOf(drop->body)), const_cast<b2Fixture*>(solid)),
            c.collides);
    }
    // This body was made straight from the block and belongs to no entity in the list, so the test
    // destroys it itself.
    Physics().DestroyBody(ground);
}

TEST_F(CollectItemTest, NearDropsOfTheSameItemMergeWhenTheyFitOneStack)
{
    struct Case
    {
        const char* name;
        const char* secondName;
        int first, second;
        float gap; // cells between the two drops
        bool merge;
    };
    const Case cases[] = {
        {"Raw_Iron", "Raw_Iron", 4, 5, 0.5f, true},
        {"Raw_Iron", "Raw_Iron", 500, 499, 1.0f, true},  // 999: exactly one stack
        {"Raw_Iron", "Raw_Iron", 500, 500, 0.5f, false}, // 1000 > 999
        {"Raw_Iron", "Raw_Gold", 4, 5, 0.5f, false},     // another item
        {"Wood_Sword", "Wood_Sword", 1, 1, 0.5f, false}, // swords do not stack
        {"Raw_Iron", "Raw_Iron", 4, 5, 1.5f, false},     // in reach, but not close enough yet
    };
    for (const Case& c : cases)
    {
        // A new list for each case, so that drops left unmerged by one case cannot join those of
        // the next. The physics world is shared.
        EntityList drops(small.world);
        // Added first and so updated first: in a merging case this is the drop that gives its
        // count away.
        CollectItem* a = drops.Add<CollectItem>(5.0f, 5.0f, testsupport::Items(), c.name, c.first);
        CollectItem* b =
            drops.Add<CollectItem>(5.0f + c.gap, 5.0f, testsupport::Items(), c.secondName, c.second);
        drops.Update(0.016f, view);
        const std::string label = std::string(c.name) + "+" + c.secondName + " " + std::to_string(c.gap);
        if (c.merge)
        {
            // The first to update joins the other, which hops up.
            ASSERT_EQ(drops.Size(), 1u) << label;
            // Here a is gone from the list, so only b may be read from now on.
            EXPECT_EQ(drops.Entities().front().get(), b) << label;
            EXPECT_EQ(b->count, static_cast<uint32_t>(c.first + c.second)) << label;
            EXPECT_FLOAT_EQ(b->body->GetLinearVelocity().y, 5.0f) << label;
        }
        else
        {
            EXPECT_EQ(drops.Size(), 2u) << label;
            EXPECT_EQ(a->count, static_cast<uint32_t>(c.first)) << label;
            EXPECT_EQ(b->count, static_cast<uint32_t>(c.second)) << label;
        }
    }
}

TEST_F(CollectItemTest, ADeadDropIsNoMergeCandidate)
{
    CollectItem* a = Drop(5.0f, 5.0f, "Raw_Iron", 3);
    CollectItem* b = Drop(5.5f, 5.0f, "Raw_Iron", 4);
    b->alive = false; // picked up in the last step
    list.Update(0.016f, view);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Entities().front().get(), a);
    // Still 3 and not 7: the dead drop was removed without handing over its count.
    EXPECT_EQ(a->count, 3u);
}

TEST_F(CollectItemTest, AMergingDropMovesTowardsItsCandidateAndRestsWithoutOne)
{
    CollectItem* a = Drop(5.0f, 5.0f, "Raw_Iron", 3);
    // Two cells apart is too far to join at once (a gap of 1.5 already is), so one update leaves
    // both drops in place with a velocity to read.
    CollectItem* b = Drop(7.0f, 5.0f, "Raw_Iron", 4);
    a->merging = true;
    b->merging = true;
    list.Update(0.016f, view);
    EXPECT_FLOAT_EQ(a->body->GetLinearVelocity().x, 10.0f); // 2 cells x 5
    // Both fly, each towards the other, so the velocities are equal and opposite.
    EXPECT_FLOAT_EQ(b->body->GetLinearVelocity().x, -10.0f);
    EXPECT_TRUE(a->merging);

    // With nothing compatible in reach the flags clear and the drop bobs again.
    CollectItem* lone = Drop(20.0f, 5.0f, "Raw_Gold", 1);
    lone->merging = true;
    lone->attracted = true; // no player: nowhere to fly to
    list.Update(0.016f, view);
    EXPECT_FALSE(lone->merging);
    EXPECT_FALSE(lone->attracted);
}

TEST_F(CollectItemTest, ARestingDropBobsUpAndDownOnceASecond)
{
    CollectItem* drop = Drop(5.0f, 5.0f, "Raw_Iron", 3);
    float highest = 0.0f;
    for (int frame = 0; frame < 55; ++frame) // a little over a second
    {
        list.Update(0.02f, view);
        // Sampled after each update because 55 x 0.02 s = 1.1 s: by the end the bob has passed its
        // top and is on its way down, so the last value alone would not show the height.
        highest = std::max(highest, drop->bobTween.value);
    }
    EXPECT_GT(highest, 0.2f);
    // At the top it turns round: the next second runs from 0.25 back to 0.
    EXPECT_FLOAT_EQ(drop->bobTween.start, 0.25f);
    // The ends of the tween have swapped, which shows that the turn happened within those 1.1 s.
    EXPECT_FLOAT_EQ(drop->bobTween.target, 0.0f);
}
} // namespace
