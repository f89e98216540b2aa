// The world's frame: streaming chunks around the player, the player's colliders, mob spawning,
// and the update that ties them to the entities, the player and the physics step.
#include "world/World.h"

#include "engine/Settings.h"
#include "entities/EntityList.h"
#include "entities/MobSpawning.h"
#include "entities/ParticleEmitter.h"
#include "world/B2DContactListener.h"
#include "world/WorldPlayer.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unordered_set>

namespace
{
// Truncates towards zero into an int, saturating (a body far outside the world stays far outside).
int TruncToInt(float v)
{
    if (!(v == v)) return 0;
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

uint32_t ChunkKey(const Chunk& chunk)
{
    return (chunk.cy << 16) | (chunk.cx & 0xFFFF);
}

bool IsMob(const Entity& entity)
{
    return entity.type == EntityType::Slime || entity.type == EntityType::Crow;
}

// Adds a mob of chunk spawning at a cell: a crow when `crow`, else a slime.
void SpawnMob(EntityList& entities, bool crow, float x, float y)
{
    SpawnChunkMob(entities, crow, x, y);
}
} // namespace

bool World::IsWithinDistance(int dx, int dy, float distance)
{
    return static_cast<float>(dx * dx + dy * dy) <= distance * distance;
}

ChunkRange World::VisibleChunks(const WorldView& view) const
{
    return view.VisibleChunks(Chunk::kSize, static_cast<int32_t>(width / Chunk::kSize),
                              static_cast<int32_t>(height / Chunk::kSize));
}

void World::Update(float dt, const WorldView& view)
{
    if (!updateWorld) return;

    if (mobSpawnTimer != -1.0f)
    {
        mobSpawnTimer += dt;
        if (mobSpawnTimer >= kMobSpawnDelay) mobSpawnTimer = -1.0f;
    }
    AdvanceBlockTimers(dt);
    UpdatePlayerColliders();
    StreamChunks(view);
    ResetDueBlockTimers();

    // Entities marked dead since the last frame (picked up, or gone with their chunk) lose their
    // bodies first: the contacts that ends are resolved right below, before anything runs.
    for (const auto& entity : entities->Entities())
        if (!entity->alive && entity->body) entity->DestroyBody();
    // Contacts ended by the bodies destroyed since the last step (those entities, colliders left
    // behind, broken blocks) are carried out before the entities and the player look at them.
    contactListener->Resolve();
    entities->Update(dt, view);
    particles->Update(dt, view);
    if (player) player->Update(dt, view);
    // The light maps are rebuilt here when the player's cell or the carried light changes.

    StepPhysics(dt);

    if (player)
        if (const b2Body* body = player->GetBody())
            playerPosition = {body->GetPosition().x, body->GetPosition().y};
    lastView = view;
}

void World::StepPhysics(float dt)
{
    physics->Step(dt, 50, 50);
    contactListener->Resolve();
}

void World::StreamChunks(const WorldView& view)
{
    const sf::Vector2f focus = FocusPosition();
    // Integer division truncates towards zero, as the body's cell does.
    const int pcx = TruncToInt(focus.x) / Chunk::kSize;
    const int pcy = -(TruncToInt(focus.y) / Chunk::kSize);
    const float distance = Torvane::Settings::Instance().SimulationDistance;
    const int reach = std::clamp(static_cast<int>(std::ceil(distance)), 0, 127);
    const int chunksWide = static_cast<int>(width) / Chunk::kSize;
    const int chunksHigh = static_cast<int>(height) / Chunk::kSize;

    std::unordered_set<const Chunk*> visible;
    visible.reserve(static_cast<size_t>((2 * reach + 1) * (2 * reach + 1)));
    bool mapChanged = false;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
        {
            const int64_t cx = static_cast<int64_t>(pcx) + dx;
            const int64_t cy = static_cast<int64_t>(pcy) + dy;
            if (cx < 0 || cy < 0 || cx >= chunksWide || cy >= chunksHigh ||
                !IsWithinDistance(dx, dy, distance))
                continue;
            Chunk* chunk = GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
            if (!chunk) continue;
            visible.insert(chunk);
            if (chunk->loaded || !ReadChunk(*chunk)) continue;
            mapChanged = true;
            // The chunk's light is built here once the light maps exist.
            if (mobSpawnTimer == -1.0f) SpawnMobsInChunk(*chunk);
            // The neighbours' borders join this chunk's cells: redraw them.
            const int64_t around[4][2] = {{cx, cy - 1}, {cx, cy + 1}, {cx - 1, cy}, {cx + 1, cy}};
            for (const auto& n : around)
                if (n[0] >= 0 && n[1] >= 0)
                    if (Chunk* neighbour = GetChunk(static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1])))
                        for (Chunk::Layer& layer : neighbour->layers)
                            layer.dirty = true;
        }
    if (mapChanged) InvalidateWorldMapTexture();

    const ChunkRange inView = VisibleChunks(view);
    for (Region& region : regions)
    {
        std::vector<Chunk*> leaving;
        for (Chunk& chunk : region.chunks)
        {
            if (!chunk.loaded) continue;
            if (!visible.count(&chunk))
            {
                leaving.push_back(&chunk);
                continue;
            }
            if (runBlockUpdates) chunk.RunBlockUpdates(*this, blockTimers);
            if (!inView.Contains(static_cast<int32_t>(chunk.cx), static_cast<int32_t>(chunk.cy))) continue;
            if (std::any_of(chunk.layers.begin(), chunk.layers.end(),
                            [](const Chunk::Layer& l) { return l.dirty; }))
            {
                Chunk::TextureCache cache;
                for (int layer : {1, 0, 2})
                    chunk.RenderToTexture(*this, cache, layer);
            }
            // A chunk whose light is out of date has the light maps rebuilt here once they exist.
        }
        // The chunks of a region that leave together are written back together.
        if (!leaving.empty()) WriteBackChunks(region, leaving);
    }
}

bool World::ReadChunk(Chunk& chunk)
{
    if (!chunk.generated || unreadableChunks.count(ChunkKey(chunk))) return false;
    const uint32_t rx = chunk.cx / Region::kChunks;
    const uint32_t ry = chunk.cy / Region::kChunks;
    std::ifstream in(RegionPath(regionsFolder, rx, ry), std::ios::binary);
    if (!in)
    {
        std::cout << "Failed to open Region: " << rx << "/" << ry << std::endl;
        unreadableChunks.insert(ChunkKey(chunk));
        return false;
    }
    if (chunk.Read(in, worldMap)) return true;
    // A slot that could not be read is not tried again every frame; it stays on disk as it is.
    if (chunk.generated) unreadableChunks.insert(ChunkKey(chunk));
    return false;
}

bool World::WriteBackChunks(Region& region, const std::vector<Chunk*>& leaving)
{
    // The region file is rewritten in place and never created here: a chunk can only have been
    // read from a file that exists.
    const std::filesystem::path path = RegionPath(regionsFolder, region.rx, region.ry);
    std::error_code ec;
    const std::vector<RegionJournal::Slot> slots =
        SlotsOf(std::vector<const Chunk*>(leaving.begin(), leaving.end()), false);
    if (!std::filesystem::is_regular_file(path, ec) || slots.size() != leaving.size() ||
        !RegionJournal::WriteSlots(path, slots))
    {
        // The chunks stay loaded (their cells exist nowhere else) and are tried again next frame.
        for (const Chunk* chunk : leaving)
            std::cout << "Failed to write Chunk: " << chunk->cx << " / " << chunk->cy << std::endl;
        return false;
    }
    for (Chunk* chunk : leaving)
    {
        RemoveMobsInChunk(*chunk);
        chunk->Unload(worldMap);
        // The chunk's light map is dropped here once the light maps exist.
    }
    InvalidateWorldMapTexture();
    return true;
}

void World::RemoveMobsInChunk(const Chunk& chunk)
{
    for (const auto& entity : entities->Entities())
    {
        if (!entity->body || !entity->alive || !IsMob(*entity)) continue;
        const b2Vec2 p = entity->body->GetPosition();
        const int cx = TruncToInt(p.x * 0.03125f);
        const int cy = TruncToInt(-p.y * 0.03125f);
        if (cx == static_cast<int>(chunk.cx) && cy == static_cast<int>(chunk.cy)) entity->alive = false;
    }
}

void World::UpdatePlayerColliders()
{
    const b2Body* body = player ? player->GetBody() : nullptr;
    if (!body)
    {
        DestroyPlayerColliders();
        return;
    }
    const auto px = static_cast<uint16_t>(TruncToInt(body->GetPosition().x));
    const auto py = static_cast<uint16_t>(TruncToInt(std::fabs(body->GetPosition().y)));

    auto open = [this](int x, int y)
    {
        Block& b = GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
        return !b.solid || !b.fullBlock;
    };
    std::vector<TilePos> near;
    for (int dy = -kColliderRadius; dy <= kColliderRadius; ++dy)
        for (int dx = -kColliderRadius; dx <= kColliderRadius; ++dx)
        {
            const int x = px + dx;
            const int y = py + dy;
            if (x < 0 || y < 0 || dx * dx + dy * dy > kColliderRadius * kColliderRadius) continue;
            const Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
            if (!chunk || !chunk->loaded) continue;
            Block& block = GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
            // The world's left, right and bottom edges are walled whatever they hold.
            const bool edge = x == 0 || x == static_cast<int>(width) - 1 || y == static_cast<int>(height) - 1;
            if (!edge &&
                (!block.solid || !(open(x - 1, y) || open(x + 1, y) || open(x, y - 1) || open(x, y + 1))))
                continue;
            const TilePos cell = TilePos::FromCell(x, y);
            near.push_back(cell);
            if (!playerColliders.count(cell))
                if (b2Body* made =
                        block.CreateBody(*this, sf::Vector2i(x, y), GetBlockData(cell.x, cell.y, 0)))
                    playerColliders.emplace(cell, made);
        }
    for (auto it = playerColliders.begin(); it != playerColliders.end();)
        if (std::find(near.begin(), near.end(), it->first) == near.end())
        {
            physics->DestroyBody(it->second);
            it = playerColliders.erase(it);
        }
        else
            ++it;
}

void World::SpawnMobsInChunk(Chunk& chunk)
{
    if (std::rand() % 5 != 0) return;
    const int ox = static_cast<int>(chunk.cx) * Chunk::kSize;
    const int oy = static_cast<int>(chunk.cy) * Chunk::kSize;
    // Bodies live in Box2D space, where the row is negated.
    int mobs = 0;
    for (const Entity* entity :
         entities->GetInRadius(b2Vec2(static_cast<float>(ox), -static_cast<float>(oy)), 32.0f))
        if (IsMob(*entity)) ++mobs;
    int budget = 3 - mobs;
    if (budget <= 0) return;
    for (int i = 0; i <= 30; i += 2)
        for (int j = 0; j <= 30; j += 2)
        {
            const int x = ox + i;
            const int y = oy + j;
            auto cell = [this](int cx, int cy) -> Block&
            { return GetBlock(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy), 0); };
            const bool fits = cell(x, y).id == BlockId::Air && cell(x + 1, y).id == BlockId::Air &&
                              cell(x, y + 1).solid && cell(x + 1, y + 1).solid;
            if (!fits) continue;
            SpawnMob(*entities, std::rand() % 2 == 1, static_cast<float>(x), static_cast<float>(y));
            if (--budget == 0) return;
        }
}
