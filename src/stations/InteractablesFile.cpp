// "all_interactables.json": every station of a world.
#include "stations/InteractableStore.h"

#include "items/ItemSlotList.h"
#include "stations/SlotList.h"

bool InteractableStore::Save(const std::string&)
{
    return false;
}

void InteractableStore::Load(Inventory*, const std::string&) {}

Json::Value InteractableStore::SlotsToJson(const std::vector<Item*>& slots)
{
    return ItemSlotList::ToJson(slots);
}

int InteractableStore::LoadSlots(SlotList&, const Json::Value&, float)
{
    return 0;
}
