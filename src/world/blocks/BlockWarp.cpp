/*
 * Ties a warp block's life to its record in the store: placing adds the record and opens it, using
 * opens it again, destroying erases it.
 */
#include "world/blocks/BlockWarp.h"

#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "world/blocks/BlockHost.h"

bool BlockWarp::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    // Without its record the store says so and opens nothing.
    if (!store.OpenWarp(x, y)) return false;
    if (Warp* warp = store.FindAs<Warp>(x, y))
    {
        warp->discover = true;
        warp->Open();
    }
    return true;
}

void BlockWarp::OnPlace(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    store.AddWarp(x, y);
    // Looked up only after AddWarp has been asked for the record.
    if (Warp* warp = store.FindAs<Warp>(x, y)) warp->cell = {x, y};
    // The naming panel.
    store.OpenWarp(x, y);
}

void BlockWarp::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    InteractableStore& store = host.GetInteractables();
    // Erase takes only the cell, so the type is checked first to spare another kind of record.
    if (store.FindAs<Warp>(x, y)) store.Erase(x, y);
}
