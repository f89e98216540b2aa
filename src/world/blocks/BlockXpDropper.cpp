/*
 * Pays out a dropper's experience when it is used or destroyed, with the record in the store
 * deciding whether anything is left to give.
 */
#include "world/blocks/BlockXpDropper.h"

#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

bool BlockXpDropper::Give(BlockHost& host, uint16_t x, uint16_t y)
{
    InteractableStore& store = host.GetInteractables();
    const XpDropper* dropper = store.FindAs<XpDropper>(x, y);
    if (!dropper) return false;
    host.GivePlayerExperience(dropper->amount);
    // With the record gone, a later use or break gives nothing.
    store.Erase(x, y);
    return true;
}

bool BlockXpDropper::Interact(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    if (!Give(host, x, y)) return false;
    host.SetBlock(BlockId::Xp_Dropper_Off, x, y, 0, 0);
    return true;
}

void BlockXpDropper::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int, uint8_t)
{
    Give(host, x, y);
}
