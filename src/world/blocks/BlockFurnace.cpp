/*
 * Links a furnace cell to its station record: placing adds the record, using it opens its panel,
 * and destroying it drops the contents.
 */
#include "world/blocks/BlockFurnace.h"

#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockHost.h"

namespace
{
constexpr int kFurnaceSlots = 5;
}

bool BlockFurnace::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    return host.GetInteractables().OpenFurnace(x, y);
}

void BlockFurnace::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    host.GetInteractables().AddFurnace(x, y, kFurnaceSlots, host.GetInventory());
}

void BlockFurnace::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    const Furnace* furnace = store.FindAs<Furnace>(x, y);
    // With no furnace record at the cell, nothing is dropped or erased.
    if (!furnace) return;
    for (const SlotList* list :
         {&furnace->preCombustion, &furnace->combustion, &furnace->postCombustion, &furnace->coal})
        DropStacks(host, x, y, list->items);
    // Erased last, since the lists dropped above are read through a pointer into the store.
    store.Erase(x, y);
}
