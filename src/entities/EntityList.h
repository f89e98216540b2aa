#pragma once
// The world's container of entities. It builds entities of a class at a cell position, keeps one
// sprite per entity type for the classes that share one, runs every entity once a frame while
// its chunk is loaded, keeps static colliders for the solid cells around entities (so they stand
// on terrain even where the world keeps no colliders of its own), finds entities near a point,
// and removes dead entities with their bodies.
//
// Every entity added gets an id: its slot in the list and the slot's generation. Whoever must
// remember an entity past the current frame (a fixture, the player's melee list) keeps the id and
// asks Find each time; once the entity has died the id finds nothing, even after its slot holds a
// new entity.
//
// Adding during Update is safe: the update walks the entities that were there when it began, and
// an entity added meanwhile runs from the next frame. The list must be destroyed before the
// Box2D world it made bodies in.
#include "entities/Entity.h"
#include "world/CellColliders.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <box2d/b2_math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class EntityHost;
class b2Body;
struct WorldView;

class EntityList
{
public:
    explicit EntityList(EntityHost& world);
    ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    // Builds a T at the cell position (x, y), y down, with the class's further arguments, gives
    // it the world and (once per type) the shared sprite, runs its Init and appends it. An entity
    // that comes out of its constructor already dead (a drop of nothing) is not added: null.
    template <class T, class... A> T* Add(float x, float y, A&&... args)
    {
        auto entity = std::make_unique<T>(sf::Vector2f(x, y), std::forward<A>(args)...);
        T* added = entity.get();
        return Adopt(std::move(entity)) ? added : nullptr;
    }

    // The entity an id names while it is alive; null once it has died or been removed, and for an
    // id of another list or of no entity.
    Entity* Find(EntityId id) const;

    // The live entities with a body whose squared distance from p (Box2D coordinates), truncated
    // to an integer, is at most r * r; in list order.
    std::vector<Entity*> GetInRadius(b2Vec2 p, float r) const;

    // One frame: every live entity with a body in a loaded chunk (Hades and the Creator
    // everywhere) runs; the others are told their chunk is not loaded (Entity::ChunkNotLoaded:
    // most wait there, their bodies disabled). Then the block colliders are kept up and the dead
    // entities are removed, bodies and all.
    void Update(float dt, const WorldView& view);
    // Every live entity in its death throes finishes dying now (Entity::FinishDying): asked before
    // the world is saved.
    void FinishDying();
    // Draws every entity with a body under the same chunk rule (dead ones too, until removed).
    void Draw(sf::RenderTarget& target, const WorldView& view);

    // Makes the colliders of the exposed solid cells around the live entities and destroys those
    // no entity wants any more.
    void UpdateBlockColliders();

    // Whether the entity's body lies in a chunk that exists and is loaded.
    bool IsInLoadedChunk(const Entity& entity) const;
    // The chunks (cx, cy) of the live entities that hold theirs in memory (Entity::HoldsItsChunks),
    // each once, in order.
    std::vector<std::pair<uint16_t, uint16_t>> HeldChunks() const;
    // Whether the entity runs and draws this frame: in a loaded chunk, or a type that always does.
    bool IsActive(const Entity& entity) const;

    size_t Size() const { return entities.size(); }
    const std::vector<std::unique_ptr<Entity>>& Entities() const { return entities; }
    const CellColliders::Bodies& BlockColliders() const { return blockColliders.GetBodies(); }
    // The sprite of a type, null when the type has none.
    sf::Sprite* SharedSprite(const Entity& entity);

    // Where the mouse is in window pixels, set by the sandbox each frame (a drop names itself
    // under it); empty while there is no window to point into.
    std::optional<sf::Vector2i> pointer;

private:
    bool Adopt(std::unique_ptr<Entity> entity);
    void RemoveDead();
    // Gives the entity a free slot and a generation no id has had yet.
    void AssignId(Entity& entity);
    // The slot of a removed entity: its generation is spent, and the slot can be given again.
    void ReleaseId(const Entity& entity);

    // One entry per slot an id can name: the entity in it (null while free) and the generation
    // of the id that names it.
    struct Slot
    {
        Entity* entity = nullptr;
        uint32_t generation = 0;
    };

    std::vector<std::unique_ptr<Entity>> entities; // in the order they were added
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<int32_t, sf::Sprite> sharedSprites;
    CellColliders blockColliders;
    EntityHost* world;
    std::vector<ColliderSource> colliderSources; // reused by every collider upkeep
};
