#pragma once
// The tag every Box2D fixture of the game carries as its user data, so the contact listener can
// tell what touched what. Tags are fixed objects: a fixture points at one of them, so a body can
// be destroyed without freeing anything, and two tags compare by their text.
#include <box2d/box2d.h>

#include <cstdint>
#include <string_view>

struct FixtureTag
{
    std::string_view text;

    static const FixtureTag Player;
    static const FixtureTag Ground;
    static const FixtureTag CreatorPortal;
    static const FixtureTag FireBall;
    static const FixtureTag Laser;
    static const FixtureTag Entity;
    static const FixtureTag PlayerPickup;
    static const FixtureTag PlayerPickupRange;
    static const FixtureTag CollectItem;
    static const FixtureTag CollectItemMerge;
    static const FixtureTag MeleeWeapon;

    void AttachTo(b2FixtureDef& def) const { def.userData.pointer = reinterpret_cast<uintptr_t>(this); }

    // The tag of a fixture, or null when it carries none.
    static const FixtureTag* Of(b2Fixture* fixture)
    {
        return fixture ? reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer) : nullptr;
    }

    bool operator==(const FixtureTag& other) const { return text == other.text; }
};

inline const FixtureTag FixtureTag::Player{"Player"};
inline const FixtureTag FixtureTag::Ground{"Ground"};
inline const FixtureTag FixtureTag::CreatorPortal{"CreatorPortal"};
inline const FixtureTag FixtureTag::FireBall{"fireBall"};
inline const FixtureTag FixtureTag::Laser{"laser"};
inline const FixtureTag FixtureTag::Entity{"Entity"};
inline const FixtureTag FixtureTag::PlayerPickup{"PlayerPickup"};
inline const FixtureTag FixtureTag::PlayerPickupRange{"PlayerPickupRange"};
inline const FixtureTag FixtureTag::CollectItem{"CollectItem"};
inline const FixtureTag FixtureTag::CollectItemMerge{"CollectItemMerge"};
inline const FixtureTag FixtureTag::MeleeWeapon{"MeleeWeapon"};
