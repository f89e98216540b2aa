// The end of the mining road: a broken block drops its item, and the player's pickup sensor hands
// it to the inventory through the world's contact listener during the physics step.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

using testsupport::TempWorkDir;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
// The player's two sensors as the player makes them: the pickup circle and the wider pull-in
// range, both able to touch drops.
void AddSensors(b2Body* body)
{
    auto add = [body](float radius, const FixtureTag& tag)
    {
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef def;
        def.shape = &circle;
        def.isSensor = true;
        def.filter.categoryBits = 0x0006;
        def.filter.maskBits = 0x0006;
        tag.AttachTo(def);
        body->CreateFixture(&def);
    };
    add(1.5f, FixtureTag::PlayerPickup);
    add(3.0f, FixtureTag::PlayerPickupRange);
}

// A live entity with a body, listed after the drop.
class Bystander : public Entity
{
public:
    explicit Bystander(sf::Vector2f position) : Entity(position) { type = EntityType::Slime; }
    void Init() override
    {
        b2BodyDef def;
        def.position.Set(spawnPosition.x, -spawnPosition.y);
        body = world->GetB2World().CreateBody(&def);
    }
    void Update(float, const WorldView&, sf::Sprite*) override {}
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override {}
};

class Mining : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(world.Init(&body, &inventory, DiskWorld::kName, 0, 0, 0));
        body.Place(world, 102.5f, 39.0f); // right over the block it mines
        AddSensors(body.body);
        Frame();
    }

    void Frame(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Update(1.0f / 60.0f, view);
    }

    // The pickups the world announced since the last call, in order.
    std::vector<std::pair<std::string, int32_t>> PickedUp()
    {
        std::vector<std::pair<std::string, int32_t>> found;
        for (const GameEvent& event : world.Events().Take())
            if (const auto* pickup = std::get_if<events::ItemPickedUp>(&event))
                found.emplace_back(pickup->item, pickup->count);
        return found;
    }

    int CountOf(const std::string& name) const
    {
        int n = 0;
        for (const auto* slots : {&inventory.hotbarSlots, &inventory.inventorySlots})
            for (const ItemStack& item : *slots)
                if (item.Name() == name) n += item.count;
        return n;
    }

    TempWorkDir dir;
    DiskWorld disk;
    Inventory inventory{testsupport::Items()};
    PlayerBody body;
    World world{testsupport::Services()};
    WorldView view;
};
} // namespace

TEST_F(Mining, ABrokenBlockDropsItsItemAndThePickupSensorPutsItInTheInventory)
{
    const uint16_t x = 102, y = 40; // Stone, right under the sensor
    ASSERT_EQ(world.GetBlock(x, y, 0).id, BlockId::Stone);
    world.BreakBlock(x, y, 0);
    EXPECT_EQ(world.GetBlock(x, y, 0).id, BlockId::Air);
    ASSERT_EQ(world.GetEntities().Size(), 1u);
    auto* drop = dynamic_cast<CollectItem*>(world.GetEntities().Entities()[0].get());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->itemName, "Block_Stone");
    EXPECT_EQ(drop->count, 1u);
    EXPECT_EQ(world.GetParticles().Size(), 25u);
    world.GetEntities().Add<Bystander>(90.0f, 30.0f);

    world.Events().Take();
    Frame(); // the step: the sensor touches the drop
    EXPECT_FALSE(drop->alive);
    EXPECT_EQ(CountOf("Block_Stone"), 1);
    EXPECT_EQ(PickedUp(), (std::vector<std::pair<std::string, int32_t>>{{"Block_Stone", 1}}));
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Block_Stone");
    Frame(); // the list lets it go
    EXPECT_EQ(world.GetEntities().Size(), 1u);
    EXPECT_EQ(CountOf("Block_Stone"), 1);
}

TEST_F(Mining, AFullInventoryLeavesTheDropOnTheGroundWithItsCount)
{
    const Item* filler = testsupport::Items().GetItem("Block_Dirt");
    ASSERT_NE(filler, nullptr);
    while (inventory.AddItem("Block_Dirt", filler->maxStack))
        ;
    world.BreakBlock(102, 40, 0);
    ASSERT_EQ(world.GetEntities().Size(), 1u);
    Frame(3);
    EXPECT_TRUE(PickedUp().empty());
    ASSERT_EQ(world.GetEntities().Size(), 1u);
    const auto* drop = dynamic_cast<CollectItem*>(world.GetEntities().Entities()[0].get());
    EXPECT_TRUE(drop->alive);
    EXPECT_EQ(drop->count, 1u);
    EXPECT_EQ(CountOf("Block_Stone"), 0);
}
