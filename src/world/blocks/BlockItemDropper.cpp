#include "world/blocks/BlockItemDropper.h"

#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/World.h"
#include "world/blocks/BlockId.h"

bool BlockItemDropper::Give(World& world, uint16_t x, uint16_t y)
{
    InteractableStore& store = world.GetInteractables();
    const ItemDropper* dropper = store.FindAs<ItemDropper>(x, y);
    if (!dropper) return false;
    // An unknown name or a count below 1 makes a drop of nothing; the record is spent all the same.
    world.GetEntities().Add<CollectItem>(static_cast<float>(x), static_cast<float>(y), world.Services().items,
                                         dropper->itemName, dropper->amount);
    store.Erase(x, y);
    return true;
}

bool BlockItemDropper::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    // Without its record the dropper has nothing to give and stays as it is.
    if (!Give(world, x, y)) return false;
    world.SetBlock(BlockId::Item_Dropper_Off, x, y, 0, 0);
    return true;
}

void BlockItemDropper::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    Give(world, x, y);
}
