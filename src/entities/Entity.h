#pragma once
// Base of everything that lives in the world besides the player and the blocks: dropped items,
// mobs, bosses and the fire spell. The world's EntityList owns every entity: it builds it, sets
// its world, calls Init (which creates the Box2D body), runs it while its chunk is loaded and
// removes it once `alive` is cleared.
//
// An entity owns its body: it is destroyed with the entity (or earlier by the class, which then
// sets `body` to null). Its fixtures carry tags made by TagOf, which name the entity by its id, so
// that the contact listener finds it again after the physics step, or learns that it is gone.
// Coordinates: the body lives in Box2D space (y up, a cell (x, y) at (x, -y)); `spawnPosition`
// is in cells with y pointing down.
#include "entities/EntityId.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class EntityHost;
class EntityList;
class b2Body;
struct WorldView;
struct FixtureTag;

// The values of Entity::type. Id 7 is not assigned.
namespace EntityType
{
enum : uint32_t
{
    CollectItem = 0,
    CrabBoss = 1,
    HadesBoss = 2,
    Slime = 3,
    Crow = 4,
    Fenrir = 5,
    FireSpell = 6,
    Creator = 8,
};
}

class Entity
{
public:
    explicit Entity(sf::Vector2f spawnPosition);
    // Destroys the body when the entity still has one.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Creates the body in the world's Box2D world and loads what the entity needs. Called once by
    // the entity list right after `world` is set.
    virtual void Init() = 0;
    // The sprite every entity of this type draws with; asked once per type, only of classes that
    // set `sharesSprite`.
    virtual sf::Sprite LoadSprite();
    // One frame of behaviour. `sharedSprite` is the type's shared sprite, or null for classes
    // without one.
    virtual void Update(float dt, const WorldView& view, sf::Sprite* sharedSprite) = 0;
    // Draws the entity (same sharedSprite rule).
    virtual void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite) = 0;
    // Whether a window point lies on the entity.
    virtual bool Contains(sf::Vector2f point);
    // Whether the world keeps the chunks around the entity in memory, as it keeps those around the
    // player: asked every frame, of the live entities with a body.
    virtual bool HoldsItsChunks() const { return false; }
    // Run by the entity list in place of Update in a frame in which the entity's chunk is not in
    // memory (and it is not one of the bosses that run everywhere). The default waits there, its
    // body still and unseen, for the player to come back.
    virtual void ChunkNotLoaded();
    // The world is about to be saved, and play may end with that save: an entity in its death
    // throes finishes dying now, so that its loot and the experience it gives are saved with it.
    virtual void FinishDying() {}

    // Destroys the body through the world's Box2D world and clears `body`.
    void DestroyBody();

    // The surroundings of mobs, called by their Update in this order. The environment reads the
    // cell of the body (a cell without a chunk reads as solid ground): water slows the body and
    // takes breath, leaving lava sets the entity on fire and water puts the fire out. The effects
    // deal the periodic damage of drowning, burning, lava and poison, with their particles. An
    // entity whose centre stands still inside the collider of a solid cell for `stuckLimit` frames
    // is lifted half a cell.
    void UpdateEnvironment(float dt);
    void UpdateEffects(float dt);
    void UpdateStuck();
    // Lowers health by `damage`, never below 0, and flashes the entity.
    void TakeHit(float damage);
    bool IsAliveAs(uint32_t entityType) const { return alive && type == entityType; }

    // The name the entity list gave the entity; not valid for an entity outside a list.
    EntityId Id() const { return id; }
    // A tag of the kind `kind` naming this entity, for its own fixtures (ask from Init on: the id
    // is given just before). It lives as long as the entity, so as long as its body; asking twice
    // for a kind gives the same tag.
    const FixtureTag& TagOf(const FixtureTag& kind);

    // Kept by the contact listener: one of the entity's "Entity" fixtures began or stopped
    // touching ground. The entity stands on ground while at least one such pair touches.
    void BeginGroundContact();
    void EndGroundContact();
    // It came to touch ground, touching none before: called within the physics step that brought
    // it there, where its update sees it only once the frame's step is over.
    virtual void Touchdown() {}
    int32_t GroundContacts() const { return groundContacts; }

    // Environment and status-effect state.
    int32_t stuckFrames = 0;
    int32_t stuckLimit = 5;
    bool canBurn = false;
    bool canDrown = false;
    bool canBePoisoned = false;
    bool flying = false; // keeps its own gravity and damping out of water; its air does not recover
    float air = 30.0f;   // seconds of breath left
    bool inWater = false;
    bool inLava = false;
    float lavaTickTimer = 0.0f;
    bool wasInLava = false;
    bool outOfAir = false;
    float drownTickTimer = 0.0f;
    bool burning = false;
    float burnTime = 0.0f;
    float burnTickTimer = 0.0f;
    bool poisoned = false;
    float poisonTime = 0.0f;
    float poisonTickTimer = 0.0f;

    sf::Vector2f spawnPosition; // cells, y down
    uint32_t type = 0;          // an EntityType value, set by the class
    bool alive = true;          // cleared to have the entity list remove the entity
    bool onGround = true;       // from the ground contacts once the first one begins
    float groundGraceTimer = 0.0f;
    EntityHost* world = nullptr; // the level it lives in, set by the entity list before Init
    EntityList* list = nullptr;  // the list that owns the entity, set with `world`
    b2Body* body = nullptr;      // made by Init; null once destroyed
    float health = 1.0f;
    float hurtFlash = 0.0f; // seconds of the red flash after a hit

    // Per-class settings read by the entity list.
    bool innerColliders = false; // colliders also for solid cells enclosed on all four sides
    int32_t colliderRadius = 0;  // disc of cells around the entity that get block colliders
    bool sharesSprite = false;   // draws with the sprite the list keeps for its type

private:
    friend class EntityList; // hands out the id

    EntityId id{};
    int32_t groundContacts = 0;
    std::vector<std::unique_ptr<const FixtureTag>> ownTags;
};
