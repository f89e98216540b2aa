#pragma once
// A saved world written by hand into the working folder, for tests of loading, streaming and
// saving: the header of a 4096-cell-wide world and the region files of a few regions, every chunk
// of them generated with a pattern that tells cells, layers and chunks apart. The other regions
// have no file (their chunks are not generated and read as Air).
#include "WorldTestKit.h"
#include "entities/FixtureTag.h"
#include "entities/WorldPlayer.h"
#include "world/WorldHeader.h"
#include "world/blocks/BlockId.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace worldtest
{
class DiskWorld
{
public:
    static constexpr const char* kName = "Test";
    static constexpr uint32_t kWidth = 4096;
    static constexpr int kGroundRow = 40;    // first solid row of the main layer
    static constexpr float kStartX = 100.5f; // where the header puts the player (cell 100, 39)
    static constexpr float kStartY = -39.0f;

    // Writes the world; `regions` lists the (rx, ry) that get a file.
    explicit DiskWorld(std::vector<std::pair<uint32_t, uint32_t>> regions = {{0, 0}, {1, 0}},
                       WorldHeader header = DefaultHeader())
        : header(header)
    {
        SmallWorld source(kWidth);
        for (const auto& [rx, ry] : regions)
        {
            Region& region = source.world.Map().Regions()[ry * (kWidth / World::kRegionCells) + rx];
            for (Chunk& chunk : region.chunks)
            {
                source.Load(static_cast<uint16_t>(chunk.cx), static_cast<uint16_t>(chunk.cy));
                chunk.biome = static_cast<int32_t>(chunk.cx % 16);
                chunk.depthBand = static_cast<int32_t>(chunk.cy % 5);
                for (int layer = 0; layer < Chunk::kLayers; ++layer)
                    for (int index = 0; index < Chunk::kCells; ++index)
                    {
                        const uint32_t x = chunk.cx * Chunk::kSize + index % Chunk::kSize;
                        const uint32_t y = chunk.cy * Chunk::kSize + index / Chunk::kSize;
                        chunk.layers[layer].ids[index] = IdAt(x, y, layer);
                        chunk.layers[layer].data[index] = DataAt(x, y, layer);
                    }
            }
            EXPECT_TRUE(source.world.SaveRegion(region, RegionsFolder()));
        }
        testsupport::WriteFile(HeaderFile(), header.Encode());
    }

    static WorldHeader DefaultHeader()
    {
        WorldHeader h;
        h.width = kWidth;
        h.height = World::kHeight;
        h.seed = 99;
        h.spawnPoint = {50.5f, -39.0f};
        h.respawnPoint = {60.5f, -38.0f};
        h.playerPosition = {kStartX, kStartY};
        h.castleCell = {700, 1900};
        h.creatorPoint = {2000, 200};
        h.hadesDefeated = 1;
        return h;
    }

    // The pattern: ground from kGroundRow down on the main layer, a wall behind it, torches on the
    // foreground row above the ground every fifth column.
    static uint16_t IdAt(uint32_t x, uint32_t y, int layer)
    {
        switch (layer)
        {
        case 0:
            return y < kGroundRow ? BlockId::Air : ((x + y) % 3 == 0 ? BlockId::Dirt : BlockId::Stone);
        case 1:
            return y + 2 < kGroundRow ? BlockId::Air : BlockId::Dirt;
        default:
            return y + 1 == kGroundRow && x % 5 == 0 ? BlockId::Torch : BlockId::Air;
        }
    }
    static uint8_t DataAt(uint32_t x, uint32_t y, int layer)
    {
        return IdAt(x, y, layer) == BlockId::Air ? 0 : static_cast<uint8_t>((x * 3 + y + layer) % 16);
    }

    static std::filesystem::path Folder() { return std::filesystem::path("Saves/Worlds") / kName; }
    static std::filesystem::path RegionsFolder() { return Folder() / "Regions"; }
    static std::filesystem::path RegionFile(uint32_t rx, uint32_t ry)
    {
        return World::RegionPath(RegionsFolder(), rx, ry);
    }
    static std::filesystem::path HeaderFile() { return Folder() / "settings.bin"; }
    static std::filesystem::path StationsFile() { return Folder() / "all_interactables.json"; }

    WorldHeader header;
};

// Stands where the player would: a body the streaming and colliders follow, with the player's
// main fixture and pickup sensor. It records what the contact listener asks of the player.
class PlayerBody : public WorldPlayer
{
public:
    // Makes the body in the world's Box2D world at a cell (feet on the cell's bottom edge).
    void Place(World& world, float cellX, float cellY)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.gravityScale = 0.0f; // it stays where the test puts it
        def.position.Set(cellX, -cellY);
        body = world.GetB2World().CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.9f);
        b2FixtureDef main;
        main.shape = &box;
        main.density = 1.0f;
        FixtureTag::Player.AttachTo(main);
        body->CreateFixture(&main);
        b2CircleShape pickup;
        pickup.m_radius = 1.0f;
        b2FixtureDef sensor;
        sensor.shape = &pickup;
        sensor.isSensor = true;
        FixtureTag::PlayerPickup.AttachTo(sensor);
        body->CreateFixture(&sensor);
    }
    // Moves the body to a cell at once.
    void MoveTo(float cellX, float cellY) { body->SetTransform(b2Vec2(cellX, -cellY), 0.0f); }

    b2Body* GetBody() const override { return body; }
    void Update(float, const WorldView&, const PlayerInput&) override { ++updates; }
    void Render(sf::RenderTarget&, const WorldView&) override { ++renders; }
    void RequestTeleport(float x, float y) override { teleports.emplace_back(x, y); }
    void AddMeleeContact(EntityId entity) override { melee.push_back(entity); }
    void RemoveMeleeContacts(EntityId entity) override { std::erase(melee, entity); }
    void SetRespawnPoint(float x, float y) override { respawn = {x, y}; }
    void GainExperience(int32_t amount) override { xp += amount; }

    b2Body* body = nullptr;
    std::pair<float, float> respawn{-1.0f, -1.0f};
    int32_t xp = 0;
    int updates = 0;
    int renders = 0;
    std::vector<std::pair<float, float>> teleports;
    std::vector<EntityId> melee;
};
} // namespace worldtest
