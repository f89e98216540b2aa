// Entities on a stand-in level: a host made of a map and a Box2D world that records what the
// entities change in it. No World is built here, so what passes needs nothing of the level but
// the host's operations.
#include "entities/EntityHost.h"
#include "entities/BossSummons.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "entities/ParticleEmitter.h"
#include "entities/Slime.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "support/TestServices.h"
#include "world/CellColliders.h"
#include "world/WorldMap.h"
#include "world/WorldSettings.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace
{
// The level as its entities know it: 512 x 2048 cells, chunk (0, 0) loaded and empty. A block
// written goes into the map; a block broken becomes Air (no drop, no sound). Each change an
// entity asks for is written to `log` in order; the colliders the entity list asks for are kept
// as the sources it named.
class FakeHost : public EntityHost
{
public:
    // The member initialisers run in declaration order, so services must stay declared above map
    // and particles, which are both built from it.
    FakeHost() : services(testsupport::Services(5)), map(services.blocks), particles(services)
    {
        // The size and the regions are set before any chunk is asked for. The pointer fetched next
        // is used without a null check, so chunk (0, 0) has to exist by then.
        map.SetSize(512);
        map.MakeRegions();
        Chunk& chunk = *map.GetChunk(0, 0);
        for (Chunk::Layer& layer : chunk.layers)
        {
            // Both arrays get the same kCells length, so one cell index is valid for the block and
            // for its data.
            layer.ids.assign(Chunk::kCells, BlockId::Air);
            layer.data.assign(Chunk::kCells, 0);
        }
        chunk.loaded = true;
        chunk.generated = true;
    }

    // Writes a cell without logging it: the test's own setting up.
    void Put(int x, int y, int layer, uint16_t id, uint8_t data = 0)
    {
        // A fatal assertion leaves only Put, not the test that called it, so a refused cell is
        // reported while the case goes on running.
        ASSERT_NE(map.SetBlock(id, x, y, layer, data), WorldMap::Write::Refused) << x << "," << y;
    }

    const ModelServices& Services() const override { return services; }
    WorldMap& Map() override { return map; }
    const WorldMap& Map() const override { return map; }
    Chunk* GetChunk(uint16_t cx, uint16_t cy) override { return map.GetChunk(cx, cy); }
    bool SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        // Logged before the write, so a refused request leaves a line too. The data byte is
        // promoted to int by to_string and is printed as a number, as in "10,18/0 1" for data 1 at
        // the end of a line.
        Log("SetBlock " + std::to_string(id) + " " + Cell(x, y, layer) + " " + std::to_string(data));
        return map.SetBlock(id, x, y, layer, data) != WorldMap::Write::Refused;
    }
    void BreakBlock(uint16_t x, uint16_t y, int layer) override
    {
        Log("BreakBlock " + Cell(x, y, layer));
        // Writes to the map directly, not through this class's SetBlock, which would add a second
        // line to the log for one break.
        map.SetBlock(BlockId::Air, x, y, layer, 0);
    }
    b2World& GetB2World() override { return physics; }
    void KeepColliders(CellColliders&, const std::vector<ColliderSource>& sources) override
    {
        // Each request replaces the sources of the one before while the counter keeps growing, so
        // a test sees the latest list and how often it was asked for. No bodies are made here,
        // which keeps the physics world's body count down to what the tests and entities create.
        colliderSources = sources;
        ++colliderRequests;
    }
    EntityList& GetEntities() override { return entities; }
    ParticleEmitter& GetParticles() override { return particles; }
    WorldPlayer* GetPlayer() const override { return player; }
    EventQueue& Events() override { return events; }
    const WorldSettings& Settings() const override { return settings; }
    // The castle operations change no state. They share the log with the block writes, so their
    // order relative to the altar's cells can be checked.
    void MarkHadesDefeated() override { Log("MarkHadesDefeated"); }
    void OpenCastle() override { Log("OpenCastle"); }
    void CloseCastle() override { Log("CloseCastle"); }

    ModelServices services;
    WorldMap map;
    // Box2D's y points up while cell rows count downwards, so a body at (10.5, -10.5) is in cell
    // (10, 10) and gravity is negative.
    b2World physics{b2Vec2(0.0f, -25.0f)};
    ParticleEmitter particles;
    EventQueue events;
    WorldSettings settings;
    // Not owned. It is null unless a FakePlayer is alive, as that class sets it on construction
    // and clears it on destruction.
    WorldPlayer* player = nullptr;
    std::vector<std::string> log;
    std::vector<ColliderSource> colliderSources;
    int colliderRequests = 0;
    // Last: its entities destroy their bodies before the Box2D world goes.
    EntityList entities{*this};

private:
    static std::string Cell(int x, int y, int layer)
    {
        return std::to_string(x) + "," + std::to_string(y) + "/" + std::to_string(layer);
    }
    void Log(const std::string& line) { log.push_back(line); }
};

// A player with a body far from everything, counting the experience it is given.
class FakePlayer : public WorldPlayer
{
public:
    // The body definition keeps its default static type, so gravity never moves the player from
    // this spot. The host must outlive the player, whose destructor uses it.
    explicit FakePlayer(FakeHost& host) : host(host)
    {
        b2BodyDef def;
        def.position.Set(400.0f, -10.0f);
        body = host.physics.CreateBody(&def);
        host.player = this;
    }
    ~FakePlayer() override
    {
        host.player = nullptr;
        host.physics.DestroyBody(body);
    }
    // A copy would hold the same body pointer and destroy that body a second time.
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    b2Body* GetBody() const override { return body; }
    void Update(float, const WorldView&, const PlayerInput&) override {}
    void Render(sf::RenderTarget&, const WorldView&) override {}
    void RequestTeleport(float, float) override {}
    void AddMeleeContact(EntityId) override {}
    void RemoveMeleeContacts(EntityId) override {}
    void GainExperience(int32_t points) override { experience += points; }

    int32_t experience = 0;

private:
    FakeHost& host;
    b2Body* body = nullptr;
};

std::vector<uint32_t> KilledTypes(EventQueue& events)
{
    std::vector<uint32_t> types;
    // get_if gives null for an event of another kind, which is skipped. The types come out in the
    // order of the events.
    for (const GameEvent& event : events.Take())
        if (const auto* killed = std::get_if<events::MobKilled>(&event)) types.push_back(killed->type);
    return types;
}

std::vector<std::string> DropNames(const EntityList& entities)
{
    std::vector<std::string> names;
    // The type is tested before the cast, which is unchecked. A stack gives one name whatever its
    // count.
    for (const auto& entity : entities.Entities())
        if (entity->alive && entity->type == EntityType::CollectItem)
            names.push_back(static_cast<const CollectItem&>(*entity).itemName);
    return names;
}

// The log line of an altar cell written as `id`.
std::string AltarWrite(uint16_t id, int x, int y, int data)
{
    // Must match the text FakeHost::SetBlock logs, character for character. The layer is fixed at
    // 0, where the cases place the altar.
    return "SetBlock " + std::to_string(id) + " " + std::to_string(x) + "," + std::to_string(y) + "/0 " +
           std::to_string(data);
}

TEST(EntityHostTest, WhatEntitiesChangeInTheLevelGoesThroughTheHost)
{
    struct Case
    {
        const char* what;
        std::function<void(FakeHost&)> act;
        // Compared whole and in order, so an extra or misplaced change fails the case as surely as
        // a missing one.
        std::vector<std::string> log;
        std::vector<uint32_t> killed;
        std::vector<std::string> drops;
        bool rewarded;
    };
    const Case cases[] = {
        {"a blast breaks the loaded plain cells of its disc on both layers",
         [](FakeHost& host)
         {
             // The blast's centre lies in this cell. Offset (3, 4) gives 9 + 16 = 25, five
             // squared, while (4, 4) gives 32. The water and the ore are well within that
             // distance, so only their block type spares them.
             host.Put(10, 10, 0, BlockId::Stone);
             host.Put(10, 10, 1, BlockId::Dirt);
             host.Put(11, 10, 0, BlockId::Water);    // liquids stay
             host.Put(10, 12, 0, BlockId::Iron_Ore); // and ores
             host.Put(13, 14, 0, BlockId::Stone);    // (3, 4): on the circle
             host.Put(14, 14, 0, BlockId::Stone);    // (4, 4): outside it
             FireSpell::Blast(host, b2Vec2(10.5f, -10.5f));
         },
         {"BreakBlock 10,10/0", "BreakBlock 10,10/1", "BreakBlock 13,14/0"},
         {},
         {},
         false},
        {"Hades called at the altar lights it and shuts the castle",
         [](FakeHost& host)
         {
             // The altar takes two cells, the lower with data 0 and the upper with data 1.
             // Lighting it changes the id and keeps each cell's data. The second call must add no
             // line to the log.
             host.Put(10, 19, 0, BlockId::Aidoneus_Altar_Off, 0);
             host.Put(10, 18, 0, BlockId::Aidoneus_Altar_Off, 1);
             ASSERT_TRUE(SummonHades(host, 10, 19));
             EXPECT_FALSE(SummonHades(host, 10, 19)); // one at a time
         },
         {AltarWrite(BlockId::Aidoneus_Altar_On, 10, 19, 0),
          AltarWrite(BlockId::Aidoneus_Altar_On, 10, 18, 1), "CloseCastle"},
         {},
         {},
         false},
        {"Hades's death puts the altar out, is remembered and opens the castle",
         [](FakeHost& host)
         {
             // This cell is directly below the altar: the two writes expected at death are one and
             // two rows above it.
             host.settings.castleCell = {10, 20};
             host.Put(10, 19, 0, BlockId::Aidoneus_Altar_Off, 0);
             host.Put(10, 18, 0, BlockId::Aidoneus_Altar_Off, 1);
             ASSERT_TRUE(SummonHades(host, 10, 19));
             // Drops the lines the summoning wrote, so that only those of the death are compared.
             host.log.clear();
             // Hades is the first entity because this host started empty. Health is set straight
             // to zero, and a single update must then carry out the whole death.
             host.entities.Entities().front()->health = 0.0f;
             host.entities.Update(0.02f, WorldView());
         },
         {AltarWrite(BlockId::Aidoneus_Altar_Off, 10, 19, 0),
          AltarWrite(BlockId::Aidoneus_Altar_Off, 10, 18, 1), "MarkHadesDefeated", "OpenCastle"},
         {EntityType::HadesBoss},
         {"Raw_Sugilite"},
         true},
        {"a slime's death leaves its loot and rewards the player, changing no cell",
         [](FakeHost& host) { host.entities.Add<Slime>(5.0f, 5.0f)->DropLoot(); },
         {},
         {EntityType::Slime},
         {"Gel", "Skull"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new host for each case keeps blocks, events and drops from carrying over. The player
        // is declared after it and so is destroyed first, while the physics world still exists.
        FakeHost host;
        FakePlayer player(host);
        c.act(host);
        EXPECT_EQ(host.log, c.log);
        EXPECT_EQ(KilledTypes(host.events), c.killed);
        EXPECT_EQ(DropNames(host.entities), c.drops);
        // Only whether experience was gained is checked, not how much.
        EXPECT_EQ(player.experience > 0, c.rewarded);
    }
}

TEST(EntityHostTest, DropsMergeOnTheHostAndTheListAsksItForTheirColliders)
{
    FakeHost host;
    CollectItem* a = host.entities.Add<CollectItem>(5.0f, 5.0f, testsupport::Items(), "Raw_Iron", 4);
    // Half a unit from the first drop and of the same item, so the two merge: 4 + 5 = 9. The later
    // one survives, and the first pointer must not be used after the update.
    CollectItem* b = host.entities.Add<CollectItem>(5.5f, 5.0f, testsupport::Items(), "Raw_Iron", 5);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    host.entities.Update(0.02f, WorldView());

    ASSERT_EQ(host.entities.Size(), 1u);
    EXPECT_EQ(b->count, 9u);
    // There is no player in this test, so the one body left belongs to the surviving drop and the
    // merged one's is gone.
    EXPECT_EQ(host.physics.GetBodyCount(), 1);
    // Once a frame, for the drops still there: the cell under the body, two cells around it.
    EXPECT_EQ(host.colliderRequests, 1);
    ASSERT_EQ(host.colliderSources.size(), 1u);
    EXPECT_EQ(host.colliderSources[0].x, 6);
    EXPECT_EQ(host.colliderSources[0].y, 6);
    EXPECT_EQ(host.colliderSources[0].radius, 2);
    EXPECT_FALSE(host.colliderSources[0].innerCells);
}

TEST(EntityHostTest, AMobReadsTheCellItStandsInFromTheHostsMap)
{
    struct Case
    {
        const char* what;
        uint16_t id;
        bool inWater;
        float gravityScale;
    };
    // Half the gravity scale in water means a pull of 12.5 instead of 25. The air case shows that
    // the scale stays at 1 otherwise.
    const Case cases[] = {{"water", BlockId::Water, true, 0.5f}, {"air", BlockId::Air, false, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeHost host;
        // Placed before the update, since one frame is all the slime gets to read its cell. The
        // air case writes Air over Air, which passes as long as the map does not refuse it.
        host.Put(5, 6, 0, c.id); // the cell of a body made at (5, 5)
        Slime* slime = host.entities.Add<Slime>(5.0f, 5.0f);
        ASSERT_NE(slime, nullptr);
        host.entities.Update(0.02f, WorldView());
        EXPECT_EQ(slime->inWater, c.inWater);
        EXPECT_FLOAT_EQ(slime->body->GetGravityScale(), c.gravityScale);
    }
}
} // namespace
