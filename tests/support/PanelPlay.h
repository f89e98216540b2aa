#pragma once
// Random play over the item panels without a window: the inventory (with its hotbar, armour and
// lantern slots), the crafting grid, a chest, a furnace, a mould maker and a magic altar, driven
// by the same calls the sandbox makes for clicks, right-button drags, Left Alt spreads, Left Shift
// moves, G drops, pickups and crafts. Panels open (Tab, a station used, a warp shown alone) and
// close by every key of the sandbox, routed by its own rule, by a warp's travel and by a station
// whose block goes; what closing gives back goes through the sandbox's own rule too. With every
// panel closed, nothing may be left in the hand or the crafting grid.
//
// After every step each item is counted by name (a staff with spells counts apart from a plain
// one, so a drop that forgets them shows) over every slot, the hand, the grid, the stations and
// what lies on the ground; the count must equal what the panel started with, less what crafting,
// moulding, smelting and burning used up and plus what they made, by their own tables.
//
// Needs the spell table filled (InitializeSpells); the panels play with an item catalogue of
// their own.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace panelplay
{
enum class Panel
{
    Inventory,
    Grid,
    Chest,
    Furnace,
    Mould,
    Altar,
};
constexpr int kPanels = 6;
const char* NameOf(Panel panel);

// Where the choices of one sequence come from.
class Choices
{
public:
    virtual ~Choices() = default;
    // A number below `bound` (bound >= 1).
    virtual uint32_t Next(uint32_t bound) = 0;
    // No more choices: the sequence ends.
    virtual bool Done() const = 0;
};

class SeededChoices : public Choices
{
public:
    explicit SeededChoices(uint32_t seed) : random(seed) {}
    uint32_t Next(uint32_t bound) override { return static_cast<uint32_t>(random() % bound); }
    bool Done() const override { return false; }

private:
    std::mt19937 random;
};

// Reads the choices from bytes (a fuzzer's input): one byte each, the sequence ends with them.
class ByteChoices : public Choices
{
public:
    ByteChoices(const uint8_t* data, size_t size) : data(data), size(size) {}
    uint32_t Next(uint32_t bound) override { return at < size ? data[at++] % bound : 0; }
    bool Done() const override { return at >= size; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

// Plays up to `steps` steps on `panel`. Returns "" when every step balanced, else what went wrong
// at the first step that did not (the step, what it did, and each name that was off).
std::string Play(Panel panel, Choices& choices, int steps);
} // namespace panelplay
