#pragma once
// Left Alt spreading, one piece of code for every panel (inventory, crafting grid, chest, furnace):
// while Left Alt is down after a left click left a stack in the hand, every slot the mouse enters
// (empty, or holding the same item) takes an even share of the stack that was in the hand when the
// spread began; earlier slots get one more while the division leaves a remainder (10 over three
// slots: 4, 3, 3).
//
// A slot keeps what it held when it was entered and the share is added to it, up to the item's
// maximum stack; the hand keeps what was not placed. The slots and the hand are updated as the
// spread goes, so ending it at any moment (releasing Left Alt, closing the panel, pausing) leaves
// every item somewhere and none twice.
//
// The spread remembers what it last wrote into each of its slots and what it left in the hand. A
// slot or a hand that holds anything else by the next step was changed by something other than
// the spread (a Left Shift move, G, a pickup, a craft, a click, a station's own work): the spread
// ends there, and what it had placed stays placed. It never writes over what it did not write.
#include "ItemStack.h"

#include <vector>

class AltSpread
{
public:
    // A left click left `held` in the hand: a new spread of it may begin.
    void Arm(const ItemStack& held);
    // Forgets the spread; what was placed stays placed.
    void End();
    bool Armed() const { return armed; }
    bool Active() const { return !visited.empty(); }
    const std::vector<int>& Visited() const { return visited; }

    // The mouse is over slot `index` of `slots`: takes it into the spread when it is new and can
    // take the item, then shares the stack out again over every slot taken so far. Ends the
    // spread instead when the hand or one of its slots was changed by anything else.
    void Visit(int index, std::vector<ItemStack>& slots, ItemStack& held);

private:
    // Whether the hand and every slot still hold exactly what the spread last left there.
    bool Untouched(const std::vector<ItemStack>& slots, const ItemStack& held) const;
    void Share(std::vector<ItemStack>& slots, ItemStack& held);

    bool armed = false;
    const std::vector<ItemStack>* list = nullptr; // the slots the spread works on
    ItemStack original;                           // the hand when the spread began
    std::vector<int> visited;                     // slot indices in visit order
    std::vector<int32_t> base;                    // what each visited slot held when entered
    std::vector<ItemStack> written;               // what each visited slot held after the last step
    ItemStack handAfter;                          // what the spread last left in the hand
};
