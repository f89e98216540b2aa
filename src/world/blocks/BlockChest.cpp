#include "world/blocks/BlockChest.h"

#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockHost.h"

namespace
{
constexpr int kChestSlots = 36;
}

bool BlockChest::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    // Used only when its panel opened: a chest without its record leaves the click to the hand.
    return host.GetInteractables().OpenChest(x, y);
}

void BlockChest::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    host.GetInteractables().AddChest(x, y, kChestSlots, host.GetInventory());
}

void BlockChest::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    // Another station at the cell is not this chest's to empty.
    const Chest* chest = store.FindAs<Chest>(x, y);
    if (!chest) return;
    DropStacks(host, x, y, chest->slots.items);
    store.Erase(x, y);
}
