// The block base class: defaults, the names it derives, its frame and its colliders.
#include "WorldTestKit.h"
#include "entities/FixtureTag.h"
#include "support/TestServices.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockCreatorPortal.h"
#include "world/blocks/BlockDoor.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockStair.h"

#include <SFML/Graphics/Sprite.hpp>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(Block, DefaultsOfANewBlock)
{
    // Made directly, without a registry, so these are the values a table row starts from before it
    // sets anything.
    Block block;
    EXPECT_EQ(block.name, "unnamed_block");
    EXPECT_TRUE(block.solid);
    EXPECT_TRUE(block.visible);
    EXPECT_TRUE(block.fullBlock);
    EXPECT_EQ(block.hardness, 0.0f);
    EXPECT_EQ(block.light, 0);
    // Empty means not overridden. The getters then derive a name from the block's own, as the next
    // test shows.
    EXPECT_TRUE(block.texture.empty());
    EXPECT_TRUE(block.itemName.empty());
    EXPECT_TRUE(block.breakSound.empty() && block.placeSound.empty() && block.walkSound.empty());
    EXPECT_FLOAT_EQ(block.GetUpdateInterval(), 0.05f);
}

TEST(Block, NamesDerivedFromTheBlockNameUnlessOverridden)
{
    struct Case
    {
        const char* name;
        // Applied after the name is set, and free to do nothing. It stands for what a table row
        // changes on a block.
        std::function<void(Block&)> configure;
        const char* texturePath;
        const char* item;
        const char* breakPath;
        const char* placePath;
        const char* walkPath;
    };
    // With no overrides, "Stone" gives "TileSet/" + "Stone" + ".png", the item "Block_Stone" and
    // the sounds Break_, Place_ and Walk_Stone. PalmTrunk shows that changing the item leaves the
    // sounds alone: they still follow the block's name.
    const Case cases[] = {
        {"Stone", [](Block&) {}, "TileSet/Stone.png", "Block_Stone", "Sounds/Effects/Blocks/Break_Stone.ogg",
         "Sounds/Effects/Blocks/Place_Stone.ogg", "Sounds/Effects/Blocks/Walk_Stone.ogg"},
        {"PalmTrunk", [](Block& b) { b.SetTexture("PalmTrunk.png").SetItemName("Block_Palm_Wood"); },
         "TileSet/PalmTrunk.png", "Block_Palm_Wood", "Sounds/Effects/Blocks/Break_PalmTrunk.ogg",
         "Sounds/Effects/Blocks/Place_PalmTrunk.ogg", "Sounds/Effects/Blocks/Walk_PalmTrunk.ogg"},
        {"Torch", [](Block&) {}, "TileSet/Torch.png", "Block_Torch", "Sounds/Effects/Blocks/Break_Torch.ogg",
         "Sounds/Effects/Blocks/Place_Torch.ogg", "Sounds/Effects/Blocks/Walk_Torch.ogg"},
        {"Oak_Planks",
         [](Block& b) {
             // Given in the order break, place, walk. The names carry neither folder nor
             // extension; the path getters add both, which is why breaking planks ends up at
             // Place_Wood_Log.ogg.
             b.SetSounds({"Place_Wood_Log", "Place_Wood_Log", "Walk_Wood_Log"});
         },
         "TileSet/Oak_Planks.png", "Block_Oak_Planks", "Sounds/Effects/Blocks/Place_Wood_Log.ogg",
         "Sounds/Effects/Blocks/Place_Wood_Log.ogg", "Sounds/Effects/Blocks/Walk_Wood_Log.ogg"},
    };
    for (const Case& c : cases)
    {
        Block block;
        block.name = c.name;
        c.configure(block);
        EXPECT_EQ(block.GetTexturePath(), c.texturePath) << c.name;
        EXPECT_EQ(block.GetItemName(), c.item) << c.name;
        EXPECT_EQ(block.GetBreakSoundPath(), c.breakPath) << c.name;
        EXPECT_EQ(block.GetPlaceSoundPath(), c.placePath) << c.name;
        EXPECT_EQ(block.GetWalkSoundPath(), c.walkPath) << c.name;
    }
}

TEST(Block, BaseFramesSitSideBySideInOneRow)
{
    // Declared before the small world, so it is built first and, as locals go in reverse order,
    // outlives it.
    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    Block block;
    sf::Sprite sprite;
    // The last argument picks the frame: 3 frames of 64 pixels put the left edge at 192, while the
    // top stays at 0. The base block does this alike for any neighbours, so the cell here can be
    // empty.
    block.ApplyTextureRect(small.world, chunk, sprite, {0, 0}, {0, 0}, 0, 3);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(192, 0, 64, 64));
}

namespace
{
// What a collider of the cell (4, 10) must look like, in Box2D units (y up).
struct ColliderCase
{
    const char* what;
    // A maker and not a block, so that the table can be copied about while each round gets a block
    // of its own.
    std::function<std::unique_ptr<Block>()> make;
    // The cell's data, which for slabs, corners, stairs and door panels picks the side or the
    // orientation.
    uint8_t data;
    // Where the body stands, which is the centre of its box and not the corner of the cell.
    b2Vec2 position;
    b2Vec2 lower, upper; // the fixture's bounding box
    bool sensor;
    // Compared by address: the tags are shared objects, and a fixture must point at the very one
    // named.
    const FixtureTag* tag;
    // An x of -100 marks a shape with no such point, and the test then skips both the point and
    // the triangle check.
    b2Vec2 emptyPoint; // a point of the cell outside the shape (or the centre when the box fills it)
};

// Gives a function that builds a new T on each call, for any block class with a default
// constructor. The lambda captures nothing, and its unique_ptr converts to one of the base class.
template <class T> std::function<std::unique_ptr<Block>()> Maker()
{
    return [] { return std::make_unique<T>(); };
}
} // namespace

TEST(Block, CollidersOfEachShape)
{
    // Cell (4, 10) spans x 4..5 and y -11..-10.
    const b2Vec2 none(-100, -100);
    // The numbers follow from the cell. A bottom slab fills y -11 to -10.5, so its centre is at
    // -10.75; a left door panel is 0.16 wide, from 4 to 4.16, with its centre at 4.08. A stair's
    // box is the whole cell, so it needs the empty point to tell its four orientations apart.
    const ColliderCase cases[] = {
        {"full block",
         Maker<Block>(),
         0,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"slab bottom",
         Maker<BlockSlab>(),
         0,
         {4.5f, -10.75f},
         {4, -11},
         {5, -10.5f},
         false,
         &FixtureTag::Ground,
         none},
        {"slab top",
         Maker<BlockSlab>(),
         1,
         {4.5f, -10.25f},
         {4, -10.5f},
         {5, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"slab right",
         Maker<BlockSlab>(),
         2,
         {4.75f, -10.5f},
         {4.5f, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"slab left",
         Maker<BlockSlab>(),
         3,
         {4.25f, -10.5f},
         {4, -11},
         {4.5f, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"corner bottom-right",
         Maker<BlockCorner>(),
         0,
         {4.75f, -10.75f},
         {4.5f, -11},
         {5, -10.5f},
         false,
         &FixtureTag::Ground,
         none},
        {"corner bottom-left",
         Maker<BlockCorner>(),
         1,
         {4.25f, -10.75f},
         {4, -11},
         {4.5f, -10.5f},
         false,
         &FixtureTag::Ground,
         none},
        {"corner top-right",
         Maker<BlockCorner>(),
         2,
         {4.75f, -10.25f},
         {4.5f, -10.5f},
         {5, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"corner top-left",
         Maker<BlockCorner>(),
         3,
         {4.25f, -10.25f},
         {4, -10.5f},
         {4.5f, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"stair rising right",
         Maker<BlockStair>(),
         0,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         {4.1f, -10.1f}},
        {"stair rising left",
         Maker<BlockStair>(),
         1,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         {4.9f, -10.1f}},
        {"stair top-right",
         Maker<BlockStair>(),
         2,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         {4.1f, -10.9f}},
        {"stair top-left",
         Maker<BlockStair>(),
         3,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         {4.9f, -10.9f}},
        {"door panel left",
         Maker<BlockDoor>(),
         1,
         {4.08f, -10.5f},
         {4, -11},
         {4.16f, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"door panel right",
         Maker<BlockDoor>(),
         2,
         {4.92f, -10.5f},
         {4.84f, -11},
         {5, -10},
         false,
         &FixtureTag::Ground,
         none},
        {"creator portal",
         Maker<BlockCreatorPortal>(),
         0,
         {4.5f, -10.5f},
         {4, -11},
         {5, -10},
         true,
         &FixtureTag::CreatorPortal,
         none},
    };
    // Shared by the cases, which is why each round destroys its body at the end.
    World world{testsupport::Services()};
    for (const ColliderCase& c : cases)
    {
        auto block = c.make();
        b2Body* body = block->CreateBody(world, {4, 10}, c.data);
        // Asserted and not just expected, as the lines below read through the pointer. The same
        // goes for the fixture.
        ASSERT_NE(body, nullptr) << c.what;
        EXPECT_EQ(body->GetType(), b2_staticBody) << c.what;
        EXPECT_NEAR(body->GetPosition().x, c.position.x, 1e-5f) << c.what;
        EXPECT_NEAR(body->GetPosition().y, c.position.y, 1e-5f) << c.what;
        b2Fixture* fixture = body->GetFixtureList();
        ASSERT_NE(fixture, nullptr) << c.what;
        // Exactly one fixture per body, so the checks on the first one cover the whole collider.
        EXPECT_EQ(fixture->GetNext(), nullptr) << c.what;
        EXPECT_EQ(fixture->IsSensor(), c.sensor) << c.what;
        // Category bit 0x0004 is what other fixtures must have in their masks to meet a block. The
        // mask of 0xFFFF accepts all sixteen categories, so the filtering is left to the other
        // side.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0004) << c.what;
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF) << c.what;
        // Box2D's own default, so the blocks set no friction that differs from it.
        EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f) << c.what;
        EXPECT_EQ(FixtureTag::Of(fixture), c.tag) << c.what;
        // Box2D pads the broad-phase boxes; the shape's own box is what matters.
        b2AABB box;
        // Worked out through the body's transform, so the box is in world units like the expected
        // corners. Child 0 is the one child a polygon has.
        fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        // Box2D widens a polygon's box by b2_polygonRadius on each side, so the bounds may be off
        // by that much, and a little more for rounding.
        const float slop = b2_polygonRadius + 1e-4f;
        EXPECT_NEAR(box.lowerBound.x, c.lower.x, slop) << c.what;
        EXPECT_NEAR(box.lowerBound.y, c.lower.y, slop) << c.what;
        EXPECT_NEAR(box.upperBound.x, c.upper.x, slop) << c.what;
        EXPECT_NEAR(box.upperBound.y, c.upper.y, slop) << c.what;
        // True of the four stairs alone. For the stair rising right, the point (4.1, -10.1) is
        // near the upper left corner, which the slope leaves open.
        if (c.emptyPoint.x > -100)
        {
            EXPECT_FALSE(fixture->TestPoint(c.emptyPoint)) << c.what;
            // Three corners make a triangle; a box would have four and the same bounds. The cast
            // relies on the shape being a polygon.
            EXPECT_EQ(static_cast<b2PolygonShape*>(fixture->GetShape())->m_count, 3) << c.what;
        }
        world.GetB2World().DestroyBody(body);
    }
}

TEST(Block, EveryBodyHasTheShapeItsBlockAnswersForTheCell)
{
    // Whatever judges a cell by its block's collider (a mob kept out of solid cells) must see the
    // body the cell gets: for every block of the table and every orientation its data can give.
    World world{testsupport::Services()};
    const sf::Vector2i cell(4, 10);
    // Data runs from 0 to 3, the four orientations used by slabs, corners and stairs. Blocks that
    // ignore their data are simply checked four times.
    for (const auto& [id, block] : testsupport::Blocks().Blocks())
        for (uint8_t data = 0; data < 4; ++data)
        {
            SCOPED_TRACE(testing::Message() << block->name << " with data " << int(data));
            b2Body* body = block->CreateBody(world, cell, data);
            const std::optional<CellCollider> collider = block->Collider(data);
            // Both must be there or neither. If just one were, the code below would read through
            // an empty one, so the test stops.
            ASSERT_EQ(body != nullptr, collider.has_value());
            // A block without a collider has no body either, and so nothing to compare or destroy.
            if (!body) continue;
            const b2Fixture* fixture = body->GetFixtureList();
            EXPECT_EQ(fixture->IsSensor(), collider->sensor);
            // A grid of 100 points across the cell, in steps of 0.1. A left door panel, 0.16 wide,
            // holds the columns at 4.05 and 4.15.
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j)
                {
                    // The half step puts the points in the middle of each tenth, from 4.05 to 4.95
                    // and from -10.05 down to -10.95. That keeps them off the cell's border and
                    // off the halves at 4.5 and -10.5, where inside and outside meet.
                    const b2Vec2 point(cell.x + (i + 0.5f) / 10.0f, -cell.y - (j + 0.5f) / 10.0f);
                    // The body answers from its real shape and the block from its description. A
                    // difference at one point means a mob would be kept out of, or let into, space
                    // the body treats otherwise.
                    EXPECT_EQ(fixture->TestPoint(point), collider->Contains(cell, point))
                        << point.x << ", " << point.y;
                }
            // Removed before the next one is made, as the world is shared by the whole table.
            world.GetB2World().DestroyBody(body);
        }
}
