#pragma once
// The magic altar: one item slot in which a magic staff is given its spells for good. The player
// puts a staff in, marks spells as long as their summed cost fits the staff's capacity and
// presses "Validate"; the staff then carries those spells wherever it goes (its stack keeps them,
// saved with it) and can no longer be changed. Kept at the cell of a magic-altar block and saved
// with the world (the slot only). Its panel (states/AltarPanel) finds the row, the slot or the
// button under a click and calls the operation below.
#include "items/ItemStack.h"
#include "items/SpellTable.h"
#include "stations/Interactable.h"

#include <array>

class Inventory;

class MagiqueModule : public Interactable
{
public:
    static constexpr int kRows = 4;
    // Row r offers spell id 4 - r.
    using Spell = SpellInfo;
    static const Spell& SpellOfRow(int row);

    explicit MagiqueModule(Inventory* inventory);

    // ---- the altar itself, without any window ----
    // Marks or unmarks a row: only for a staff whose spells are not chosen, and a mark only when
    // it fits the capacity left.
    void ToggleRow(int row);
    // Gives the staff the marked spells for good; nothing without a mark.
    void Validate();
    // A click on the slot with the held stack: take, put, merge or exchange.
    void ClickSlot();
    // Whether the slot holds a staff whose spells are chosen.
    bool Chosen() const;
    // The row cannot be marked: its cost does not fit what is left.
    bool Unaffordable(int row) const;
    // The marks follow the slot: a staff's own spells, none for anything else.
    void MarksFromSlot();

    // Whether "Validate" would give spells now: a staff not yet chosen with at least one mark.
    bool CanValidate() const;
    // The spell id row r offers.
    static int SpellIdOfRow(int row) { return 4 - row; }

    Inventory* inventory; // the player's, not owned
    ItemStack slot;
    std::array<bool, kRows> marks{};
    int spent = 0; // the summed cost of the marked rows

private:
    int Capacity() const;
};
