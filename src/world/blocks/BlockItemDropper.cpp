#include "world/blocks/BlockItemDropper.h"

#include "items/ItemRegistry.h"
#include "items/ItemStack.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

bool BlockItemDropper::Give(BlockHost& host, uint16_t x, uint16_t y)
{
    InteractableStore& store = host.GetInteractables();
    const ItemDropper* dropper = store.FindAs<ItemDropper>(x, y);
    if (!dropper) return false;
    // An unknown name or a count below 1 makes a drop of nothing; the record is spent all the same.
    // The count is given whole, even past the item's stack size: the drop holds it as one.
    ItemStack stack;
    stack.kind = host.Services().items.GetItem(dropper->itemName);
    stack.count = dropper->amount;
    DropStack(host, x, y, stack);
    store.Erase(x, y);
    return true;
}

bool BlockItemDropper::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    // Without its record the dropper has nothing to give and stays as it is.
    if (!Give(host, x, y)) return false;
    host.SetBlock(BlockId::Item_Dropper_Off, x, y, 0, 0);
    return true;
}

void BlockItemDropper::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    Give(host, x, y);
}
