#include "world/blocks/BlockMoldMaker.h"

#include "stations/InteractableStore.h"
#include "stations/MoldMaker.h"
#include "world/blocks/BlockHost.h"

bool BlockMoldMaker::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    return host.GetInteractables().OpenMoldMaker(x, y);
}

void BlockMoldMaker::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    host.GetInteractables().AddMoldMaker(x, y, host.GetInventory());
}

void BlockMoldMaker::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    const MoldMaker* mold = store.FindAs<MoldMaker>(x, y);
    if (!mold) return;
    // The material waiting in the start slot is the player's too: it is not lost with the block.
    DropStack(host, x, y, mold->startSlot);
    // The result slot only shows the piece on offer, not yet paid for: it is not dropped.
    store.Erase(x, y);
}
