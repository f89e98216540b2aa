#include "world/blocks/BlockXpDropper.h"

#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/World.h"
#include "world/WorldPlayer.h"
#include "world/blocks/BlockId.h"

bool BlockXpDropper::Give(World& world, uint16_t x, uint16_t y)
{
    InteractableStore& store = world.GetInteractables();
    const XpDropper* dropper = store.FindAs<XpDropper>(x, y);
    if (!dropper) return false;
    if (WorldPlayer* player = world.GetPlayer()) player->GainExperience(dropper->amount);
    store.Erase(x, y);
    return true;
}

bool BlockXpDropper::Interact(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    if (!Give(world, x, y)) return false;
    world.SetBlock(BlockId::Xp_Dropper_Off, x, y, 0, 0);
    return true;
}

void BlockXpDropper::OnDestroy(World& world, uint16_t x, uint16_t y, int, uint8_t)
{
    Give(world, x, y);
}
