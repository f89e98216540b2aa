#pragma once
// What the world needs of the player it simulates. The player implements it; the world keeps a
// pointer it does not own and reaches the player only through these operations.
class b2Body;
class Entity;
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
    // The player's frame, run by World::Update after the entities and particles.
    virtual void Update(float dt, const WorldView& view) = 0;
    // Draws the player, after the chunks.
    virtual void Render(sf::RenderTarget& target, const WorldView& view) = 0;

    // Asked by the contact listener during the physics step, carried out by the player's own next
    // update (bodies must not move inside the step): teleport to a cell.
    virtual void RequestTeleport(float cellX, float cellY) = 0;
    // An entity began touching the melee weapon: the player appends (entity, not hit yet).
    virtual void AddMeleeContact(Entity* entity) = 0;
    // An entity stopped touching the melee weapon: the player drops its entries.
    virtual void RemoveMeleeContacts(Entity* entity) = 0;
};
