#pragma once
// Left Alt spreading: while Left Alt is down after a left click left a stack in the hand, every
// slot the mouse enters (empty, or holding the same item) takes an even share of the stack that
// was in the hand when the spread began; earlier slots get one more while the division leaves a
// remainder (10 over three slots: 4, 3, 3).
//
// A slot keeps what it held when it was entered and the share is added to it, up to the item's
// maximum stack; the hand keeps what was not placed. The slots and the hand are updated as the
// spread goes, so ending it at any moment (releasing Left Alt, closing the panel, pausing) leaves
// every item somewhere and none twice. A hand changed by anything else (another panel's spread,
// a click) ends the spread, so two spreads never share out the same stack.
#include "ItemStack.h"

#include <string>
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
    // take the item, then shares the stack out again over every slot taken so far.
    void Visit(int index, std::vector<ItemStack>& slots, ItemStack& held);

private:
    void Share(std::vector<ItemStack>& slots, ItemStack& held);

    bool armed = false;
    ItemStack original;         // the hand when the spread began
    std::vector<int> visited;   // slot indices in visit order
    std::vector<int32_t> base;  // what each visited slot held when entered
    std::vector<int32_t> given; // what the spread has put into each so far
    int32_t handAfter = 0;      // what the spread last left in the hand
};
