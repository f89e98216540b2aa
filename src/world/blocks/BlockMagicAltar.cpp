#include "world/blocks/BlockMagicAltar.h"

#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "world/World.h"

bool BlockMagicAltar::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().OpenMagicAltar(x, y);
    // The cursor goes on with its placing and item use in the same click.
    return false;
}

void BlockMagicAltar::OnPlace(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    world.GetInteractables().AddMagicAltar(x, y, world.GetInventory());
}

void BlockMagicAltar::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = world.GetInteractables();
    const MagiqueModule* altar = store.FindAs<MagiqueModule>(x, y);
    if (!altar) return;
    DropStack(world, x, y, altar->slot);
    store.Erase(x, y);
}
