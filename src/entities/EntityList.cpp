#include "entities/EntityList.h"

#include "world/Chunk.h"
#include "world/World.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cmath>
#include <optional>

namespace
{
// The chunk holding a body: column trunc(x) >> 5, row trunc(|y|) >> 5. A body left of the world
// (or anywhere no chunk can be) has none.
std::optional<std::pair<uint16_t, uint16_t>> ChunkOfBody(const b2Body& body)
{
    const b2Vec2 p = body.GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0.0f) return std::nullopt;
    const double column = std::trunc(static_cast<double>(p.x)) / 32.0;
    const double row = std::trunc(std::fabs(static_cast<double>(p.y))) / 32.0;
    if (column > 65535.0 || row > 65535.0) return std::nullopt;
    return std::make_pair(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
}

// Generations come from one count for every list, so that an id kept from a list that has since
// been replaced (a world loaded again) cannot name an entity of the new one either. 0 is never
// given: it names no entity.
uint32_t NextGeneration()
{
    static std::atomic<uint32_t> last{0};
    uint32_t generation = ++last;
    while (generation == 0)
        generation = ++last;
    return generation;
}

// The block of a neighbour cell for the exposure test: coordinates wrap to 16 bits, a cell whose
// chunk does not exist reads as the solid block of id 2, a chunk that is not loaded as Air.
Block& NeighbourBlock(World& world, BlockRegistry& registry, int64_t x, int64_t y)
{
    const auto cx = static_cast<uint16_t>(static_cast<uint16_t>(x) >> 5);
    const auto cy = static_cast<uint16_t>(static_cast<uint16_t>(y) >> 5);
    Chunk* chunk = world.GetChunk(cx, cy);
    if (!chunk) return registry.GetBlock(2);
    return chunk->GetBlock(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), 0);
}
} // namespace

EntityList::EntityList(World& world) : world(&world) {}

EntityList::~EntityList()
{
    // Entities destroy their own bodies; the colliders belong to the list.
    entities.clear();
    for (auto& [cell, body] : blockColliders)
        world->GetB2World().DestroyBody(body);
    blockColliders.clear();
}

bool EntityList::Adopt(std::unique_ptr<Entity> entity)
{
    if (!entity->alive) return false;
    entity->world = world;
    entity->list = this;
    AssignId(*entity);
    if (entity->sharesSprite && !sharedSprites.count(static_cast<int32_t>(entity->type)))
        sharedSprites.emplace(static_cast<int32_t>(entity->type), entity->LoadSprite());
    entity->Init();
    entities.push_back(std::move(entity));
    return true;
}

void EntityList::AssignId(Entity& entity)
{
    uint32_t index = 0;
    if (!freeSlots.empty())
    {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index] = Slot{&entity, NextGeneration()};
    entity.id = EntityId{index, slots[index].generation};
}

void EntityList::ReleaseId(const Entity& entity)
{
    const EntityId id = entity.id;
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index] = Slot{};
    freeSlots.push_back(id.index);
}

Entity* EntityList::Find(EntityId id) const
{
    if (!id.Valid() || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    if (slot.generation != id.generation || !slot.entity || !slot.entity->alive) return nullptr;
    return slot.entity;
}

sf::Sprite* EntityList::SharedSprite(const Entity& entity)
{
    if (!entity.sharesSprite) return nullptr;
    auto it = sharedSprites.find(static_cast<int32_t>(entity.type));
    return it == sharedSprites.end() ? nullptr : &it->second;
}

std::vector<Entity*> EntityList::GetInRadius(b2Vec2 p, float r) const
{
    std::vector<Entity*> found;
    const double limit = static_cast<double>(r) * static_cast<double>(r);
    for (const auto& entity : entities)
    {
        if (!entity->body || !entity->alive) continue;
        const b2Vec2 q = entity->body->GetPosition();
        const float dx = q.x - p.x;
        const float dy = q.y - p.y;
        const float squared = dx * dx + dy * dy;
        // The squared distance counts in whole units: 1.9 still lies within a radius of 1.
        if (std::trunc(static_cast<double>(squared)) <= limit) found.push_back(entity.get());
    }
    return found;
}

bool EntityList::IsInLoadedChunk(const Entity& entity) const
{
    if (!entity.body) return false;
    const auto chunkPos = ChunkOfBody(*entity.body);
    if (!chunkPos) return false;
    const Chunk* chunk = world->GetChunk(chunkPos->first, chunkPos->second);
    return chunk && chunk->loaded;
}

bool EntityList::IsActive(const Entity& entity) const
{
    // The bosses keep fighting (and showing) wherever the player led them.
    if (entity.type == EntityType::HadesBoss || entity.type == EntityType::Creator) return true;
    return IsInLoadedChunk(entity);
}

void EntityList::Update(float dt, const WorldView& view)
{
    // Updates may add entities (loot, drops of broken blocks): only those present now run, and
    // nothing is held across an update but the index.
    const size_t count = entities.size();
    for (size_t i = 0; i < count; ++i)
    {
        Entity* entity = entities[i].get();
        if (!entity->body || !entity->alive) continue;
        if (!IsActive(*entity))
        {
            entity->body->SetEnabled(false);
            continue;
        }
        entity->body->SetEnabled(true);
        entity->Update(dt, view, SharedSprite(*entity));
    }
    UpdateBlockColliders();
    RemoveDead();
}

void EntityList::RemoveDead()
{
    // The dead are taken out of the list before they are destroyed: destroying an entity destroys
    // its body, and Box2D reports the end of that body's contacts while it does. The list stays
    // whole meanwhile, and the ids of the dead are spent, so those ends find nothing later.
    const auto firstDead = std::stable_partition(entities.begin(), entities.end(),
                                                 [](const std::unique_ptr<Entity>& entity) { return entity->alive; });
    std::vector<std::unique_ptr<Entity>> dead(std::make_move_iterator(firstDead),
                                              std::make_move_iterator(entities.end()));
    entities.erase(firstDead, entities.end());
    for (const auto& entity : dead)
        ReleaseId(*entity);
    dead.clear();
}

void EntityList::Draw(sf::RenderTarget& target, const WorldView& view)
{
    for (const auto& entity : entities)
    {
        if (!entity->body || !IsActive(*entity)) continue;
        entity->Draw(target, view, SharedSprite(*entity));
    }
}

void EntityList::UpdateBlockColliders()
{
    BlockRegistry* registry = BlockRegistry::Get();
    if (!registry) return;

    wantedCells.clear();
    for (const auto& entity : entities)
    {
        if (!entity->body || !entity->alive) continue;
        const b2Vec2 p = entity->body->GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const int64_t ex = static_cast<int64_t>(std::trunc(static_cast<double>(p.x)));
        const int64_t ey = static_cast<int64_t>(std::trunc(std::fabs(static_cast<double>(p.y))));
        const int64_t r = std::max<int64_t>(0, entity->colliderRadius);
        for (int64_t dy = -r; dy <= r; ++dy)
        {
            for (int64_t dx = -r; dx <= r; ++dx)
            {
                const int64_t x = ex + dx;
                const int64_t y = ey + dy;
                if (x < 0 || y < 0 || dx * dx + dy * dy > r * r) continue;
                if ((x >> 5) > 0xFFFF || (y >> 5) > 0xFFFF) continue;
                Chunk* chunk = world->GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
                if (!chunk || !chunk->loaded) continue;
                const auto lx = static_cast<uint8_t>(x & 31);
                const auto ly = static_cast<uint8_t>(y & 31);
                Block& block = chunk->GetBlock(lx, ly, 0);
                if (!block.solid) continue;

                bool exposed = false;
                const int64_t around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : around)
                {
                    if (!NeighbourBlock(*world, *registry, n[0], n[1]).solid)
                    {
                        exposed = true;
                        break;
                    }
                }
                if (!exposed && !entity->innerColliders) continue;

                const ColliderCell cell{static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
                wantedCells.push_back(cell);
                if (blockColliders.count(cell)) continue;
                const uint8_t data = chunk->GetBlockData(lx, ly, 0);
                if (b2Body* collider = block.CreateBody(
                        *world, sf::Vector2i(static_cast<int>(x), static_cast<int>(y)), data))
                    blockColliders.emplace(cell, collider);
            }
        }
    }

    std::sort(wantedCells.begin(), wantedCells.end());
    for (auto it = blockColliders.begin(); it != blockColliders.end();)
    {
        if (std::binary_search(wantedCells.begin(), wantedCells.end(), it->first))
        {
            ++it;
            continue;
        }
        // The tags on collider fixtures are fixed objects: nothing to free but the body.
        world->GetB2World().DestroyBody(it->second);
        it = blockColliders.erase(it);
    }
}
