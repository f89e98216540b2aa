#pragma once
// Base of the blocks tied to a record of the world's stations or to a world event. It lets code
// tell these kinds apart and gives them one way to hand a record's items back to the world.
#include "world/blocks/Block.h"

#include <vector>

struct ItemStack;

class BlockInteractable : public Block
{
protected:
    // Drops a stack at the cell as one item entity; an empty stack drops nothing.
    static void DropStack(BlockHost& host, uint16_t x, uint16_t y, const ItemStack& stack);
    static void DropStacks(BlockHost& host, uint16_t x, uint16_t y, const std::vector<ItemStack>& stacks);
};
