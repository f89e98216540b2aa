// The world's frame: streaming chunks around the player, the player's colliders, mob spawning,
// and the update that ties them to the entities, the player and the physics step.
#include "level/World.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/EntityList.h"
#include "entities/MobSpawning.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "items/Inventory.h"
#include "level/B2DContactListener.h"
#include "world/LiquidFlow.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <utility>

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

bool IsMob(const Entity& entity)
{
    return entity.type == EntityType::Slime || entity.type == EntityType::Crow;
}
} // namespace

bool World::IsWithinDistance(int dx, int dy, float distance)
{
    return static_cast<float>(dx * dx + dy * dy) <= distance * distance;
}

ChunkRange World::VisibleChunks(const WorldView& view) const
{
    return view.VisibleChunks(Chunk::kSize, static_cast<int32_t>(GetWidth() / Chunk::kSize),
                              static_cast<int32_t>(GetHeight() / Chunk::kSize));
}

void World::Update(float dt, const WorldView& view, const PlayerInput& input)
{
    breakSoundFound.clear();
    if (!updateWorld) return;

    if (mobSpawnTimer != -1.0f)
    {
        mobSpawnTimer += dt;
        if (mobSpawnTimer >= kMobSpawnDelay) mobSpawnTimer = -1.0f;
    }
    AdvanceBlockTimers(dt);
    StreamChunks(view);
    if (runBlockUpdates) LiquidFlow::Run(*this, blockTimers, nearLoaded);
    ResetDueBlockTimers();

    // Entities marked dead since the last frame (picked up, or gone with their chunk) lose their
    // bodies first: the contacts that ends are resolved right below, before anything runs.
    for (const auto& entity : entities->Entities())
        if (!entity->alive && entity->body) entity->DestroyBody();
    // Contacts ended by the bodies destroyed since the last step (those entities, colliders left
    // behind, broken blocks) are carried out before the entities and the player look at them.
    contactListener->Resolve();
    if (backgroundReady && player && player->GetBody()) background.Update(dt, BackgroundPlace(), settings);
    entities->Update(dt, view);
    particles->Update(dt, view);
    if (player) player->Update(dt, view, input);
    UpdateLightCarrier();
    if (shadersEnabled) lightMap.Update(dt, map, settings);

    // Right before the step: the player may have been moved anywhere since the streaming (a
    // teleport, the developer overlay), and must find ground under it in the step that follows.
    UpdatePlayerColliders();
    StepPhysics(std::min(dt, kMaxPhysicsStep));

    if (player)
        if (const b2Body* body = player->GetBody())
            playerPosition = {body->GetPosition().x, body->GetPosition().y};
    lastView = view;
}

BackgroundInput World::BackgroundPlace() const
{
    BackgroundInput place;
    const b2Vec2 p = player->GetBody()->GetPosition();
    place.x = p.x;
    place.y = p.y;
    const int cx = TruncToInt(p.x) / Chunk::kSize;
    const int cy = TruncToInt(-p.y) / Chunk::kSize;
    if (cx >= 0 && cy >= 0 && cx <= UINT16_MAX && cy <= UINT16_MAX)
        if (const Chunk* chunk = map.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)))
            place.biome = chunk->biome;
    for (const auto& entity : entities->Entities())
        if (entity->alive && entity->type == EntityType::Creator) place.creatorAlive = true;
    return place;
}

void World::UpdateLightCarrier()
{
    const b2Body* body = player ? player->GetBody() : nullptr;
    if (!body) return;
    LightCarrier carrier;
    carrier.carries = inventory && LightMap::CarriesLight(*inventory);
    carrier.x = TruncToInt(body->GetPosition().x);
    carrier.y = TruncToInt(-body->GetPosition().y);
    carrier.underwater = map.Read(carrier.x, carrier.y, 0).id == BlockId::Water;
    lightMap.SetCarrier(carrier);
}

void World::StepPhysics(float dt)
{
    // Short steps whatever the frame took: Box2D moves a body at most two units per step, so one
    // long step would cap a fall's speed (and with it a hard landing's hurt) by the frame rate.
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kPhysicsSubStep - 1e-4f)));
    const float step = dt / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
    {
        if (player) player->BeforePhysicsStep(step, i);
        physics->Step(step, 50, 50);
        contactListener->Resolve();
    }
}

bool World::UpdateNearChunks()
{
    const sf::Vector2f focus = FocusPosition();
    // Integer division truncates towards zero, as the body's cell does.
    const int pcx = TruncToInt(focus.x) / Chunk::kSize;
    const int pcy = -(TruncToInt(focus.y) / Chunk::kSize);
    const float distance = simulationDistance;
    const int chunksWide = static_cast<int>(GetWidth()) / Chunk::kSize;
    const int chunksHigh = static_cast<int>(GetHeight()) / Chunk::kSize;
    std::vector<std::pair<uint16_t, uint16_t>> held;
    if (entities) held = entities->HeldChunks();
    if (near.known && near.cx == pcx && near.cy == pcy && near.distance == distance &&
        near.chunksWide == chunksWide && near.chunksHigh == chunksHigh && near.held == held)
        return false;

    near.known = true;
    near.cx = pcx;
    near.cy = pcy;
    near.distance = distance;
    near.chunksWide = chunksWide;
    near.chunksHigh = chunksHigh;
    near.reach = std::clamp(static_cast<int>(std::ceil(distance)), 0, 127);
    near.chunks.clear();
    for (int dy = -near.reach; dy <= near.reach; ++dy)
        for (int dx = -near.reach; dx <= near.reach; ++dx)
        {
            const int64_t cx = static_cast<int64_t>(pcx) + dx;
            const int64_t cy = static_cast<int64_t>(pcy) + dy;
            if (cx < 0 || cy < 0 || cx >= chunksWide || cy >= chunksHigh || !IsWithinDistance(dx, dy, distance))
                continue;
            near.chunks.emplace_back(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
        }
    // A held chunk comes with the eight around it: what stands in it reaches over its borders.
    near.held = std::move(held);
    for (const auto& [hx, hy] : near.held)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int cx = hx + dx;
                const int cy = hy + dy;
                if (cx < 0 || cy < 0 || cx >= chunksWide || cy >= chunksHigh) continue;
                const std::pair<uint16_t, uint16_t> chunk(static_cast<uint16_t>(cx),
                                                          static_cast<uint16_t>(cy));
                if (std::find(near.chunks.begin(), near.chunks.end(), chunk) == near.chunks.end())
                    near.chunks.push_back(chunk);
            }
    // The per-frame passes go through them in the map's own order: region by region, row by row.
    near.inMapOrder = near.chunks;
    std::sort(near.inMapOrder.begin(), near.inMapOrder.end(),
              [](const std::pair<uint16_t, uint16_t>& a, const std::pair<uint16_t, uint16_t>& b)
              {
                  const int ra = a.second / Region::kChunks, rb = b.second / Region::kChunks;
                  if (ra != rb) return ra < rb;
                  const int ca = a.first / Region::kChunks, cb = b.first / Region::kChunks;
                  if (ca != cb) return ca < cb;
                  return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
              });
    return true;
}

bool World::IsNear(const Chunk& chunk) const
{
    if (!near.known) return false;
    const int dx = static_cast<int>(chunk.cx) - near.cx;
    const int dy = static_cast<int>(chunk.cy) - near.cy;
    if (std::abs(dx) <= near.reach && std::abs(dy) <= near.reach && IsWithinDistance(dx, dy, near.distance))
        return true;
    return std::any_of(near.held.begin(), near.held.end(),
                       [&chunk](const std::pair<uint16_t, uint16_t>& held)
                       {
                           return std::abs(static_cast<int>(chunk.cx) - held.first) <= 1 &&
                                  std::abs(static_cast<int>(chunk.cy) - held.second) <= 1;
                       });
}

void World::LoadNearChunks()
{
    if (UpdateNearChunks()) farChunksToSweep = true;
    bool mapChanged = false;
    RegionStore::OpenFiles regionFiles;
    for (const auto& [cx, cy] : near.chunks)
    {
        Chunk* chunk = GetChunk(cx, cy);
        if (!chunk || chunk->loaded || !store.ReadChunk(*chunk, map.Picture(), &regionFiles)) continue;
        mapChanged = true;
        lightMap.RebuildChunk(*chunk);
        if (mobSpawnTimer == -1.0f) SpawnMobsInChunk(*chunk);
        // The neighbours' borders join this chunk's cells: redraw them.
        const int32_t around[4][2] = {{cx, cy - 1}, {cx, cy + 1}, {cx - 1, cy}, {cx + 1, cy}};
        for (const auto& n : around)
            if (n[0] >= 0 && n[1] >= 0)
                if (Chunk* neighbour = GetChunk(static_cast<uint16_t>(n[0]), static_cast<uint16_t>(n[1])))
                    for (Chunk::Layer& layer : neighbour->layers)
                        layer.dirty = true;
    }
    if (mapChanged) InvalidateWorldMapTexture();
}

bool World::LetFarChunksGo()
{
    bool allWritten = true;
    for (Region& region : map.Regions())
    {
        std::vector<Chunk*> leaving;
        for (Chunk& chunk : region.chunks)
            if (chunk.loaded && !IsNear(chunk)) leaving.push_back(&chunk);
        // The chunks of a region that leave together are written back together.
        if (!leaving.empty() && !WriteBackChunks(region, leaving)) allWritten = false;
    }
    return allWritten;
}

void World::StreamChunks(const WorldView& view)
{
    LoadNearChunks();
    // Only when the near set changed (the view crossed a chunk border) can a chunk have left it;
    // chunks that could not be written stay loaded and are tried again next frame.
    if (farChunksToSweep) farChunksToSweep = !LetFarChunksGo();

    const ChunkRange inView = VisibleChunks(view);
    ReadTileTextures(inView);
    nearLoaded.clear();
    for (const auto& [cx, cy] : near.inMapOrder)
    {
        Chunk* chunk = GetChunk(cx, cy);
        if (!chunk || !chunk->loaded) continue;
        nearLoaded.push_back(chunk);
        if (runBlockUpdates) chunk->RunBlockUpdates(*this, blockTimers);
        if (!inView.Contains(static_cast<int32_t>(chunk->cx), static_cast<int32_t>(chunk->cy))) continue;
        PaintChunk(*chunk);
        // World::SetBlock has already asked for the cells its edits may relight.
        chunk->lightDirty = false;
    }
}

void World::PaintChunk(Chunk& chunk)
{
    if (std::none_of(chunk.layers.begin(), chunk.layers.end(), [](const Chunk::Layer& l) { return l.dirty; }))
        return;
    Chunk::TextureCache cache;
    for (int layer : {1, 0, 2})
        chunk.RenderToTexture(*this, cache, layer, &opaqueTileFrames);
}

void World::PrepareFirstView(const WorldView& view)
{
    LoadNearChunks();
    const ChunkRange inView = VisibleChunks(view);
    ReadTileTextures(inView);
    for (const auto& [cx, cy] : near.inMapOrder)
    {
        Chunk* chunk = GetChunk(cx, cy);
        if (chunk && chunk->loaded && inView.Contains(static_cast<int32_t>(cx), static_cast<int32_t>(cy)))
            PaintChunk(*chunk);
    }
    // The light of the chunks just read, and of what the player carries: without it the first
    // frame is dark from edge to edge.
    UpdateLightCarrier();
    if (shadersEnabled) lightMap.Update(0.0f, map, settings);
    if (!player || !player->GetBody()) return;
    const BackgroundInput place = BackgroundPlace();
    background.Init(view.viewport, WorldBackground::Choose(-place.y, place.biome, place.creatorAlive, settings));
    background.Update(0.0f, place, settings);
    backgroundReady = true;
}

void World::ReadTileTextures(const ChunkRange& inView)
{
    if (!services.blocks) return;
    // On the first frame of a play none of them is read yet: one after another, they would hold
    // that frame up for as long as every file takes to decode. Most frames rebuild nothing: then
    // nothing is looked up.
    std::vector<const Chunk::Layer*> rebuilt;
    for (const auto& [cx, cy] : near.inMapOrder)
    {
        const Chunk* chunk = GetChunk(cx, cy);
        if (!chunk || !chunk->loaded ||
            !inView.Contains(static_cast<int32_t>(chunk->cx), static_cast<int32_t>(chunk->cy)))
            continue;
        for (const Chunk::Layer& layer : chunk->layers)
            if (layer.dirty) rebuilt.push_back(&layer);
    }
    if (rebuilt.empty()) return;
    std::vector<bool> seen(size_t{1} << 16, false);
    std::set<std::string> paths;
    for (const Chunk::Layer* layer : rebuilt)
        for (const uint16_t id : layer->ids)
        {
            if (seen[id]) continue;
            seen[id] = true;
            const Block& block = services.blocks->GetBlock(id);
            if (block.visible) paths.insert(block.GetTexturePath());
        }
    std::vector<std::filesystem::path> missing;
    for (const std::string& path : paths)
        if (!services.resources.HasTexture(path)) missing.emplace_back(path);
    if (missing.size() > 1) services.resources.LoadTextures(missing, kTileReaders);
}

void World::ForgetNearChunks()
{
    near = NearChunks{};
    nearLoaded.clear();
    farChunksToSweep = true;
}

bool World::WriteBackChunks(Region& /*region*/, const std::vector<Chunk*>& leaving)
{
    // Their cells wait in memory for the next save, which writes them with everything else; they
    // stay loaded when they could not be kept (their cells exist nowhere else) and are tried
    // again next frame.
    if (!store.Hold(leaving)) return false;
    for (Chunk* chunk : leaving)
    {
        RemoveMobsInChunk(*chunk);
        chunk->Unload(map.Picture());
        lightMap.RemoveChunk(*chunk);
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
    // A player moved since the streaming may stand in chunks that are not in memory yet.
    LoadNearChunks();
    ColliderSource source;
    // The cell wraps as a 16-bit coordinate: a body left of or above the world gets none.
    source.x = static_cast<uint16_t>(TruncToInt(body->GetPosition().x));
    source.y = static_cast<uint16_t>(TruncToInt(std::fabs(body->GetPosition().y)));
    source.radius = kColliderRadius;
    source.wallEdges = true;
    source.partialOpens = true;
    playerColliders.Keep(*this, {source});
}

void World::SpawnMobsInChunk(Chunk& chunk)
{
    if (services.random.Below(5) != 0) return;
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
            SpawnChunkMob(*entities, services.random.Below(2) == 1, static_cast<float>(x),
                          static_cast<float>(y));
            if (--budget == 0) return;
        }
}
