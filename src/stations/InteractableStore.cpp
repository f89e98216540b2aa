/*
 * Creates, finds, opens and removes the stations of a world through one map that owns them. The
 * create operations build a station, hand it to Put, which stores it and sets its back pointer,
 * and then, except for the warp, run its Open. The open operations share OpenAs, which looks the
 * station up, checks its class and only then changes which cell is open. Put and Erase also keep
 * two pieces of shared state in step with the map: the open flag and the cached furnace list.
 */
#include "stations/InteractableStore.h"

#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"

#include <iostream>

namespace
{
// "<text><x> : <y>", the coordinates written as unsigned 32-bit numbers.
void PrintCellLine(const char* text, int32_t x, int32_t y)
{
    // The cast makes a negative coordinate wrap: -1 prints as 4294967295.
    std::cout << text << static_cast<uint32_t>(x) << " : " << static_cast<uint32_t>(y) << std::endl;
}
} // namespace

Interactable& InteractableStore::Put(int32_t x, int32_t y, std::unique_ptr<Interactable> station)
{
    // Cells are compared as keys, not as full coordinates: x = 65537 and x = 1 share their low 16
    // bits and so name the same station.
    const TilePos key = TilePos::FromCell(x, y);
    // The open panel must never be left pointing at a station that is gone.
    if (open && TilePos::FromCell(openCell.x, openCell.y) == key) open = false;
    std::unique_ptr<Interactable>& slot = map[key];
    slot = std::move(station);
    // The cached list holds raw pointers, and the station just destroyed may have been a furnace,
    // so a change of any class drops the list.
    furnacesKnown = false;
    // Must be set before the caller runs Open, because a station reaches its items and events
    // through this pointer.
    slot->store = this;
    return *slot;
}

void InteractableStore::AddChest(int32_t x, int32_t y, int slotCount, Inventory* inventory)
{
    Put(x, y, std::make_unique<Chest>(slotCount, inventory)).Open();
}

void InteractableStore::AddFurnace(int32_t x, int32_t y, int slotCount, Inventory* inventory)
{
    Put(x, y, std::make_unique<Furnace>(services.items, slotCount, inventory)).Open();
}

void InteractableStore::AddMoldMaker(int32_t x, int32_t y, Inventory* inventory)
{
    Put(x, y, std::make_unique<MoldMaker>(inventory)).Open();
}

void InteractableStore::AddMagicAltar(int32_t x, int32_t y, Inventory* inventory)
{
    Put(x, y, std::make_unique<MagiqueModule>(inventory)).Open();
}

void InteractableStore::AddWarp(int32_t x, int32_t y)
{
    // Not opened here: a warp's panel lists the sandbox's warps, and the store may be filled on
    // the loading task before any sandbox runs.
    Put(x, y, std::make_unique<Warp>());
}

void InteractableStore::AddXpDropper(int32_t x, int32_t y)
{
    Put(x, y, std::make_unique<XpDropper>()).Open();
}

void InteractableStore::AddItemDropper(int32_t x, int32_t y)
{
    Put(x, y, std::make_unique<ItemDropper>()).Open();
}

void InteractableStore::AddSpawner(int32_t x, int32_t y)
{
    Put(x, y, std::make_unique<Spawner>()).Open();
}

Interactable* InteractableStore::Find(int32_t x, int32_t y) const
{
    const auto it = map.find(TilePos::FromCell(x, y));
    // Looking up with find keeps a miss from adding an empty entry, which indexing the map would
    // do.
    return it == map.end() ? nullptr : it->second.get();
}

bool InteractableStore::Erase(int32_t x, int32_t y)
{
    const TilePos key = TilePos::FromCell(x, y);
    const auto it = map.find(key);
    if (it == map.end()) return false;
    if (open && TilePos::FromCell(openCell.x, openCell.y) == key) open = false;
    map.erase(it);
    furnacesKnown = false;
    return true;
}

const std::vector<Furnace*>& InteractableStore::Furnaces() const
{
    if (!furnacesKnown)
    {
        furnaces.clear();
        // Walking the map gives the key order; the pointers are borrowed, the map stays the owner.
        for (const auto& [key, station] : map)
            if (auto* furnace = dynamic_cast<Furnace*>(station.get())) furnaces.push_back(furnace);
        furnacesKnown = true;
    }
    return furnaces;
}

// A failed attempt returns before touching the open state, so a station that was already open
// stays open.
template <class T>
bool InteractableStore::OpenAs(int32_t x, int32_t y, const char* otherClassLine, const char* absentLine,
                               bool opensInventory)
{
    Interactable* station = Find(x, y);
    // A station block whose record is missing (a world whose file was lost) opens nothing.
    if (!station)
    {
        PrintCellLine(absentLine, x, y);
        return false;
    }
    if (!dynamic_cast<T*>(station))
    {
        if (otherClassLine) PrintCellLine(otherClassLine, x, y);
        return false;
    }
    openCell = StationCell{x, y};
    open = true;
    // Told last, so the store already names the new station when the event is queued.
    if (opensInventory && eventQueue) eventQueue->Emit(events::StationOpened{x, y});
    return true;
}

bool InteractableStore::OpenChest(int32_t x, int32_t y)
{
    return OpenAs<Chest>(x, y, "No chest at ", "No chest at ", true);
}

bool InteractableStore::OpenFurnace(int32_t x, int32_t y)
{
    return OpenAs<Furnace>(x, y, "No furnace at ", "No furnace at ", true);
}

bool InteractableStore::OpenMoldMaker(int32_t x, int32_t y)
{
    return OpenAs<MoldMaker>(x, y, "No mold at ", "No mold at ", true);
}

bool InteractableStore::OpenMagicAltar(int32_t x, int32_t y)
{
    return OpenAs<MagiqueModule>(x, y, nullptr, "No magic altar at ", true);
}

bool InteractableStore::OpenWarp(int32_t x, int32_t y)
{
    if (!OpenAs<Warp>(x, y, "No warp at ", "No warp at ", false)) return false;
    PrintCellLine("Open warp at ", x, y);
    return true;
}

const ItemRegistry& Interactable::Items() const
{
    return store->Services().items;
}
