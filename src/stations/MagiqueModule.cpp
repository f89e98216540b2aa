/*
 * Keeps a row of marks and their running cost beside the slot, and writes the marks into the
 * staff's spell flags only when Validate runs. Spell ids run from 4 down to 1, which leaves flag 0
 * free to record that the choice is final; Chosen reads it, and ToggleRow and Validate then
 * refuse. After the slot changes, MarksFromSlot has to run, or marks and spent still describe the
 * previous stack.
 */
#include "stations/MagiqueModule.h"

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/SlotMoves.h"
#include "items/Weapon.h"

#include <algorithm>

const MagiqueModule::Spell& MagiqueModule::SpellOfRow(int row)
{
    // The table is filled when a world is entered, before any altar is opened.
    return SpellTable.at(SpellIdOfRow(row));
}

MagiqueModule::MagiqueModule(Inventory* inventory) : inventory(inventory) {}

int MagiqueModule::Capacity() const
{
    const auto* staff = slot.As<Magie>();
    return staff ? staff->costCapacity : 0;
}

bool MagiqueModule::Chosen() const
{
    return slot.As<Magie>() && slot.spells && slot.spells->flags[0];
}

bool MagiqueModule::Unaffordable(int row) const
{
    // A marked row is already part of spent, so it is not tested again. With a capacity of 10 and
    // 7 spent, a cost of 3 fits and 4 does not.
    return slot.As<Magie>() && !marks[row] && spent + SpellOfRow(row).cost > Capacity();
}

void MagiqueModule::MarksFromSlot()
{
    marks.fill(false);
    if (slot.As<Magie>() && slot.spells)
        for (int r = 0; r < kRows; ++r)
            marks[r] = slot.spells->flags[SpellIdOfRow(r)];
    spent = 0;
    for (int r = 0; r < kRows; ++r)
        if (marks[r]) spent += SpellOfRow(r).cost;
}

void MagiqueModule::ToggleRow(int row)
{
    if (row < 0 || row >= kRows || !slot.As<Magie>() || Chosen()) return;
    const int cost = SpellOfRow(row).cost;
    if (marks[row])
    {
        marks[row] = false;
        spent -= cost;
    }
    else if (spent + cost <= Capacity())
    {
        marks[row] = true;
        spent += cost;
    }
}

void MagiqueModule::Validate()
{
    if (!slot.As<Magie>() || Chosen()) return;
    if (std::none_of(marks.begin(), marks.end(), [](bool m) { return m; })) return;
    // Starts from the flags the staff already has, so a spell set earlier is kept.
    SpellSet spells = slot.spells.value_or(SpellSet());
    for (int r = 0; r < kRows; ++r)
        if (marks[r]) spells.flags[SpellIdOfRow(r)] = true;
    spells.flags[0] = true;
    slot.spells = spells;
}

bool MagiqueModule::CanValidate() const
{
    return slot.As<Magie>() && !Chosen() && std::any_of(marks.begin(), marks.end(), [](bool m) { return m; });
}

void MagiqueModule::ClickSlot()
{
    if (!inventory) return;
    slots::Click(slot, inventory->heldStack);
    MarksFromSlot();
}
