#pragma once
// What one slot holds: a kind of item, how many, and what that one stack carries of its own. A
// stack is a plain value: copying a slot copies the stack, emptying it is assigning an empty
// stack, and nothing is ever deleted by hand. The kind points at a prototype of the item registry
// the stack was made through, which owns it and outlives the stack.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class Item;
class ItemRegistry;

// The spells a magic staff was given at the magic altar, and the one in use.
struct SpellSet
{
    static constexpr int kSpellCount = 4;

    // [0] is set by the altar together with any spell it gives; [1..4] one per spell id.
    std::array<bool, kSpellCount + 1> flags{};
    int32_t selected = -1; // spell id minus one, -1 = none

    bool operator==(const SpellSet&) const = default;
};

struct ItemStack
{
    const Item* kind = nullptr;
    int32_t count = 0;
    // Only a magic staff's stack ever carries spells.
    std::optional<SpellSet> spells;
    // Seconds a furnace has smelted toward this stack's next item: it goes where the stack goes,
    // so a half-smelted stack taken out and put back goes on where it was. Not saved.
    float smeltProgress = 0.0f;

    bool Empty() const { return count <= 0 || !kind; }
    // The registry name of the kind, "" for an empty slot.
    const std::string& Name() const;
    // The kind as one of its classes, null when the slot is empty or the kind is not one.
    template <class T> const T* As() const { return Empty() ? nullptr : dynamic_cast<const T*>(kind); }

    // A stack of `count` items of the item `name` of `items`; empty for an unknown or empty name, a
    // count below 1, a count above the item's maximum stack or an item whose type code names no
    // class.
    static ItemStack Of(const ItemRegistry& items, const std::string& name, int count);
    // The same for a prototype already looked up: empty for null and by the same rules.
    static ItemStack Of(const Item* prototype, int count);

    // Creates the stack in an empty slot or grows the stack of the same name, by `count` items of
    // the item `name` of `items`. False, with the slot exactly as it was, for an empty or unknown
    // name, another item in the slot, a count below 1, a count or resulting stack above the item's
    // maximum stack, or a prototype whose type code names no class.
    bool Add(const ItemRegistry& items, const std::string& name, int count);
    // The same for a prototype already looked up (null is refused); a slot holding another
    // prototype, even one of the same name from another registry, refuses it.
    bool Add(const Item* prototype, int count);
    // Takes up to `n` items away; the slot is empty once none is left.
    void Take(int32_t n = 1);
    void Clear() { *this = ItemStack(); }

    bool operator==(const ItemStack&) const = default;
};
