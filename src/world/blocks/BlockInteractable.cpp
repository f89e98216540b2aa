#include "world/blocks/BlockInteractable.h"

#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemStack.h"
#include "world/World.h"

void BlockInteractable::DropStack(World& world, uint16_t x, uint16_t y, const ItemStack& stack)
{
    if (stack.Empty()) return;
    // The drop carries the whole stack value: a staff keeps its spells.
    world.GetEntities().Add<CollectItem>(static_cast<float>(x), static_cast<float>(y), stack);
}

void BlockInteractable::DropStacks(World& world, uint16_t x, uint16_t y, const std::vector<ItemStack>& stacks)
{
    for (const ItemStack& stack : stacks)
        DropStack(world, x, y, stack);
}
