#pragma once
// Turns the beginning and end of contacts between tagged Box2D fixtures into game effects: the
// player standing on ground, walking into the Creator portal, fire balls hitting, drops being
// picked up, pulled in and merged, mobs standing on ground and touching the melee weapon.
//
// Box2D calls BeginContact and EndContact inside the physics step, and EndContact also while a
// body is being destroyed; at those moments entities may be half-way through their removal. So
// the calls only record what touched what (the tags, which name the owning entities by id, and
// the values needed later, copied at once), and the world resolves the records afterwards, in the
// order they came, once the step is over. An entity that died before its contact is resolved is
// looked up by its id, not found, and the contact does nothing to it.
#include "entities/FixtureTag.h"

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

class World;
class Inventory;

class B2DContactListener : public b2ContactListener
{
public:
    explicit B2DContactListener(World* world);
    ~B2DContactListener() override = default;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Carries out the contacts recorded since the last call, in order. Never inside the step.
    void Resolve();
    // Contacts recorded and not resolved yet.
    size_t Pending() const { return records.size(); }

    // The player's feet ("Player" fixtures) touching ground: how many pairs, and the normal of the
    // latest one that began (it points from fixture A to fixture B, so its sign follows the pair).
    int32_t PlayerGroundContacts() const { return playerGroundContacts; }
    bool PlayerOnGround() const { return playerGroundContacts > 0; }
    b2Vec2 GroundNormal() const { return groundNormal; }

private:
    // One begin or end of a contact, as it was when Box2D reported it.
    struct ContactRecord
    {
        bool begin = true;
        FixtureTag a, b;
        b2Vec2 positionA{0.0f, 0.0f}; // of each fixture's body
        b2Vec2 positionB{0.0f, 0.0f};
        b2Vec2 normal{0.0f, 0.0f}; // of the world manifold, for a beginning
    };

    void Note(b2Contact* contact, bool begin);
    void ResolveBegin(const ContactRecord& record);
    void ResolveEnd(const ContactRecord& record);
    // Whether every entity the record's tags name is still alive.
    bool OwnersAlive(const ContactRecord& record) const;

    World* world;
    std::vector<ContactRecord> records;
    int32_t playerGroundContacts = 0; // touching "Player"-"Ground" fixture pairs
    b2Vec2 groundNormal{0.0f, 0.0f};
};
