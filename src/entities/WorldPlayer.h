#pragma once
// What the world needs of the player it simulates. The player implements it; the world keeps a
// pointer it does not own and reaches the player only through these operations.
#include "entities/EntityId.h"
#include "world/PlayerInput.h"

#include <box2d/b2_math.h>

#include <cstdint>

class b2Body;
struct WorldView;
namespace sf
{
class RenderTarget;
}

class WorldPlayer
{
public:
    virtual ~WorldPlayer() = default;

    // The player's main body (one unit per cell, y up), null until the player has one. Streaming,
    // the colliders, the header and the contact listener read its position.
    virtual b2Body* GetBody() const = 0;
    // The player's frame, run by the level's update after the entities and particles, with the input
    // the sandbox read for this frame.
    virtual void Update(float dt, const WorldView& view, const PlayerInput& input) = 0;
    // Before each physics step of the frame (`index` 0 is the first, right after the update): what
    // acts on the player's body through time is applied for the step's `seconds`. Box2D clears the
    // forces after every step, so a force applied once by the update would push through only the
    // first step of a slow frame, which the world cuts into several.
    virtual void BeforePhysicsStep(float seconds, int index)
    {
        (void)seconds;
        (void)index;
    }
    // Draws the player, after the chunks.
    virtual void Render(sf::RenderTarget& target, const WorldView& view) = 0;

    // Asked by the contact listener after the physics step, carried out by the player's own next
    // update: teleport to a cell.
    virtual void RequestTeleport(float cellX, float cellY) = 0;
    // A bed moved where the player comes back after death (Box2D units, y up).
    virtual void SetRespawnPoint(float x, float y)
    {
        (void)x;
        (void)y;
    }
    // An entity began touching the melee weapon: the player appends (entity, not hit yet).
    virtual void AddMeleeContact(EntityId entity) = 0;
    // An entity stopped touching the melee weapon (or its body went): the player drops its entries.
    virtual void RemoveMeleeContacts(EntityId entity) = 0;

    // A beam of the player's laser touched an entity, whose body was at `position` (Box2D).
    virtual void LaserTouched(EntityId entity, b2Vec2 position)
    {
        (void)entity;
        (void)position;
    }

    // What mobs and the world do to the player: a hit (the player's own rule decides what it
    // costs), experience (for a kill, from an experience dropper), and the poison and fire of a
    // slime's touch.
    virtual void TakeDamage(float) {}
    virtual void GainExperience(int32_t) {}
    virtual void Poison() {}
    virtual void SetOnFire() {}
};
