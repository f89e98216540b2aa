#pragma once
// The name of an entity that may be kept across frames: its slot in the entity list and the
// generation of that slot. A slot is reused once its entity is gone, with the next generation,
// so an id kept by anyone (a fixture, the player's melee list) no longer finds anything once its
// entity has died, instead of finding its successor or freed memory.
#include <cstdint>

struct EntityId
{
    uint32_t index = 0;
    uint32_t generation = 0; // 0 names no entity

    bool Valid() const { return generation != 0; }
    bool operator==(const EntityId&) const = default;
};
