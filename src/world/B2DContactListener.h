#pragma once
// Turns the beginning and end of contacts between tagged Box2D fixtures into game effects: the
// player standing on ground, walking into the Creator portal, fire balls hitting, drops being
// picked up, pulled in and merged, mobs standing on ground and touching the melee weapon. It runs
// inside the physics step, so it only sets flags and counters and hands drops to the inventory;
// it creates and destroys no bodies.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>

class World;
class Inventory;

class B2DContactListener : public b2ContactListener
{
public:
    explicit B2DContactListener(World* world);
    ~B2DContactListener() override = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    int32_t PlayerGroundContacts() const { return playerGroundContacts; }
    int32_t EntityGroundContacts() const { return entityGroundContacts; }

private:
    // The inventory drops go to: the world's, else the one of the sandbox being played.
    Inventory* PickupInventory() const;

    World* world;
    int32_t playerGroundContacts = 0; // touching "Player"-"Ground" fixture pairs
    int32_t entityGroundContacts = 0; // touching "Entity"-"Ground" pairs, all entities together
};
