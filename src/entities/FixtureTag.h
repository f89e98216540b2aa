#pragma once
// The tag every Box2D fixture of the game carries as its user data, so the contact listener can
// tell what touched what, and whose fixture it was. A tag has a kind (its text) and, on the
// fixtures of an entity, the id of that entity; the player's and the blocks' fixtures name no
// entity. Tags are objects that outlive their fixtures: the fixed kinds below for fixtures owned
// by no entity, and copies kept by each entity for its own fixtures (Entity::TagOf). A fixture
// points at one of them, so a body can be destroyed without freeing anything.
#include "entities/EntityId.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <string_view>

struct FixtureTag
{
    std::string_view text; // always a literal: a recorded contact keeps the view past the fixture
    EntityId owner{};      // the entity whose fixture this is; not valid for other owners

    static const FixtureTag Player;
    static const FixtureTag Ground;
    static const FixtureTag CreatorPortal;
    static const FixtureTag FireBall;
    static const FixtureTag Laser;
    static const FixtureTag LaserDamage;
    static const FixtureTag Entity;
    static const FixtureTag PlayerPickup;
    static const FixtureTag PlayerPickupRange;
    static const FixtureTag CollectItem;
    static const FixtureTag CollectItemMerge;
    static const FixtureTag MeleeWeapon;

    // The same kind, naming an entity as the owner.
    FixtureTag OwnedBy(EntityId id) const { return FixtureTag{text, id}; }

    // The tag must outlive the fixture made from the definition.
    void AttachTo(b2FixtureDef& def) const { def.userData.pointer = reinterpret_cast<uintptr_t>(this); }

    // The tag of a fixture, or null when it carries none.
    static const FixtureTag* Of(b2Fixture* fixture)
    {
        return fixture ? reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer) : nullptr;
    }

    // Tags compare by kind: the text, whichever object holds it and whoever owns the fixture.
    bool operator==(const FixtureTag& other) const { return text == other.text; }
};

inline const FixtureTag FixtureTag::Player{"Player"};
inline const FixtureTag FixtureTag::Ground{"Ground"};
inline const FixtureTag FixtureTag::CreatorPortal{"CreatorPortal"};
inline const FixtureTag FixtureTag::FireBall{"fireBall"};
inline const FixtureTag FixtureTag::Laser{"laser"};
inline const FixtureTag FixtureTag::LaserDamage{"laser_damage"};
inline const FixtureTag FixtureTag::Entity{"Entity"};
inline const FixtureTag FixtureTag::PlayerPickup{"PlayerPickup"};
inline const FixtureTag FixtureTag::PlayerPickupRange{"PlayerPickupRange"};
inline const FixtureTag FixtureTag::CollectItem{"CollectItem"};
inline const FixtureTag FixtureTag::CollectItemMerge{"CollectItemMerge"};
inline const FixtureTag FixtureTag::MeleeWeapon{"MeleeWeapon"};
