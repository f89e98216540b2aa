#include "world/blocks/BlockMagicAltar.h"

#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "world/blocks/BlockHost.h"

bool BlockMagicAltar::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    // Opening the altar is the click's whole work, as for every station: a staff in hand must not
    // also cast with it.
    return host.GetInteractables().OpenMagicAltar(x, y);
}

void BlockMagicAltar::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    host.GetInteractables().AddMagicAltar(x, y, host.GetInventory());
}

void BlockMagicAltar::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    const MagiqueModule* altar = store.FindAs<MagiqueModule>(x, y);
    if (!altar) return;
    DropStack(host, x, y, altar->slot);
    store.Erase(x, y);
}
