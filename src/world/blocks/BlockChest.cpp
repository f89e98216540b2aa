#include "world/blocks/BlockChest.h"

#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "world/World.h"

namespace
{
constexpr int kChestSlots = 36;
}

bool BlockChest::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().OpenChest(x, y);
    return true;
}

void BlockChest::OnPlace(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().AddChest(x, y, kChestSlots, world.GetInventory());
}

void BlockChest::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = world.GetInteractables();
    // Another station at the cell is not this chest's to empty.
    const Chest* chest = store.FindAs<Chest>(x, y);
    if (!chest) return;
    DropStacks(world, x, y, chest->slots.items);
    store.Erase(x, y);
}
