#pragma once
// Names one of the player's slots without pointing at it: the group and the index in the group.
struct SlotRef
{
    enum class Group
    {
        None,
        Inventory, // 0-35, row * 9 + column
        Hotbar,    // 0-8, slot 0 the rightmost cell
        Armor,     // 0 necklace, 1 chestplate, 2 helmet
        Lantern,   // index 0
    };

    Group group = Group::None;
    int index = -1;

    bool operator==(const SlotRef&) const = default;
};
