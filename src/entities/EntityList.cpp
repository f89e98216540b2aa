#include "entities/EntityList.h"

#include "entities/EntityHost.h"
#include "world/Chunk.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <cmath>
#include <optional>

namespace
{
// The chunk holding a body: column trunc(x) >> 5, row trunc(-y) >> 5. A body above the world's
// top edge (a leap, a drop thrown up) is in the top chunk of its column: that is the chunk it
// comes back down into, never the one as far below the edge as it is above. A body left of the
// world (or anywhere else no chunk can be) has none.
std::optional<std::pair<uint16_t, uint16_t>> ChunkOfBody(const b2Body& body)
{
    const b2Vec2 p = body.GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0.0f) return std::nullopt;
    const double column = std::trunc(static_cast<double>(p.x)) / 32.0;
    const double row = p.y > 0.0f ? 0.0 : std::trunc(-static_cast<double>(p.y)) / 32.0;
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
} // namespace

EntityList::EntityList(EntityHost& world) : world(&world) {}

EntityList::~EntityList()
{
    // Entities destroy their own bodies; the colliders belong to the list.
    entities.clear();
    // A list emptied in the world's destructor has no colliders left, and the Box2D world may be
    // gone already.
    if (!blockColliders.GetBodies().empty()) blockColliders.Clear(world->GetB2World());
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

std::vector<std::pair<uint16_t, uint16_t>> EntityList::HeldChunks() const
{
    std::vector<std::pair<uint16_t, uint16_t>> held;
    for (const auto& entity : entities)
    {
        if (!entity->body || !entity->alive || !entity->HoldsItsChunks()) continue;
        if (const auto chunk = ChunkOfBody(*entity->body)) held.push_back(*chunk);
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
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
            entity->ChunkNotLoaded();
            continue;
        }
        entity->body->SetEnabled(true);
        entity->Update(dt, view, SharedSprite(*entity));
    }
    UpdateBlockColliders();
    RemoveDead();
}

void EntityList::FinishDying()
{
    // Loot added meanwhile is not asked: it is not dying.
    const size_t count = entities.size();
    for (size_t i = 0; i < count; ++i)
        if (entities[i]->alive && entities[i]->body) entities[i]->FinishDying();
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
    colliderSources.clear();
    for (const auto& entity : entities)
    {
        if (!entity->body || !entity->alive) continue;
        const b2Vec2 p = entity->body->GetPosition();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        ColliderSource source;
        source.x = static_cast<int64_t>(std::trunc(static_cast<double>(p.x)));
        source.y = static_cast<int64_t>(std::trunc(std::fabs(static_cast<double>(p.y))));
        source.radius = entity->colliderRadius;
        source.innerCells = entity->innerColliders;
        colliderSources.push_back(source);
    }
    world->KeepColliders(blockColliders, colliderSources);
}
