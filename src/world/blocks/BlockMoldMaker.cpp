#include "world/blocks/BlockMoldMaker.h"

#include "stations/InteractableStore.h"
#include "stations/MoldMaker.h"
#include "world/World.h"

bool BlockMoldMaker::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().OpenMoldMaker(x, y);
    return true;
}

void BlockMoldMaker::OnPlace(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().AddMoldMaker(x, y, world.GetInventory());
}

void BlockMoldMaker::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = world.GetInteractables();
    const MoldMaker* mold = store.FindAs<MoldMaker>(x, y);
    if (!mold) return;
    // The material waiting in the start slot is the player's too: it is not lost with the block.
    DropStack(world, x, y, mold->startSlot);
    // The result slot only shows the piece on offer, not yet paid for: it is not dropped.
    store.Erase(x, y);
}
