#include "world/blocks/BlockFurnace.h"

#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "world/World.h"

namespace
{
constexpr int kFurnaceSlots = 5;
}

bool BlockFurnace::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().OpenFurnace(x, y);
    return true;
}

void BlockFurnace::OnPlace(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().AddFurnace(x, y, kFurnaceSlots, world.GetInventory());
}

void BlockFurnace::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = world.GetInteractables();
    const Furnace* furnace = store.FindAs<Furnace>(x, y);
    if (!furnace) return;
    for (const SlotList* list :
         {&furnace->preCombustion, &furnace->combustion, &furnace->postCombustion, &furnace->coal})
        DropStacks(world, x, y, list->items);
    store.Erase(x, y);
}
