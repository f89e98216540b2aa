#include "world/blocks/BlockInteractable.h"

#include "items/ItemStack.h"
#include "world/blocks/BlockHost.h"

void BlockInteractable::DropStack(BlockHost& host, uint16_t x, uint16_t y, const ItemStack& stack)
{
    if (stack.Empty()) return;
    // The drop carries the whole stack value: a staff keeps its spells.
    host.DropStack({static_cast<float>(x), static_cast<float>(y)}, stack);
}

void BlockInteractable::DropStacks(BlockHost& host, uint16_t x, uint16_t y,
                                   const std::vector<ItemStack>& stacks)
{
    for (const ItemStack& stack : stacks)
        DropStack(host, x, y, stack);
}
