#pragma once
// The world's stations and markers, one per cell, keyed by TilePos, with which of them is open.
// At most one is open at a time; the sandbox shows the open one's panel and routes its input to it.
// Cells come in as 32-bit coordinates and are stored under their low 16 bits; the open cell keeps
// the full values.
//
// Removing or replacing the open station closes the store, so the open cell always names a
// station of the store while `open` is set.
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"
#include "events/GameEvents.h"
#include "items/ModelServices.h"
#include "stations/Interactable.h"
#include "stations/TilePos.h"

#include <json/value.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Furnace;
class Inventory;
struct ItemStack;
struct SlotList;

class InteractableStore
{
public:
    using Map = std::map<TilePos, std::unique_ptr<Interactable>>;

    static constexpr const char* kFileName = "all_interactables.json";

    // `services`: the world's, handed to the stations. `events`: where opening a
    // station that shows the inventory beside it is told (the world's queue); null tells no one.
    explicit InteractableStore(const ModelServices& services, EventQueue* events = nullptr)
        : services(services), eventQueue(events)
    {
    }
    // The stations point back at their store: it stays where it was made.
    InteractableStore(const InteractableStore&) = delete;
    InteractableStore& operator=(const InteractableStore&) = delete;

    // Create operations: build the station at the cell, replacing (and destroying) whatever the
    // cell held, then run its Open (all but the warp, whose panel needs the running sandbox).
    void AddChest(int32_t x, int32_t y, int slotCount, Inventory* inventory);
    void AddFurnace(int32_t x, int32_t y, int slotCount, Inventory* inventory);
    void AddMoldMaker(int32_t x, int32_t y, Inventory* inventory);
    void AddMagicAltar(int32_t x, int32_t y, Inventory* inventory);
    void AddWarp(int32_t x, int32_t y);
    void AddXpDropper(int32_t x, int32_t y);
    void AddItemDropper(int32_t x, int32_t y);
    void AddSpawner(int32_t x, int32_t y);

    // Open operations: open the store on the cell when it holds a station of the right class
    // (and, but for the warp, tell events::StationOpened so that the sandbox opens the player's
    // inventory beside it). Otherwise print
    // "No chest at x : y" (furnace, mold, warp alike; the altar is silent when another station
    // stands there) and change nothing. True when the station opened.
    bool OpenChest(int32_t x, int32_t y);
    bool OpenFurnace(int32_t x, int32_t y);
    bool OpenMoldMaker(int32_t x, int32_t y);
    bool OpenMagicAltar(int32_t x, int32_t y);
    bool OpenWarp(int32_t x, int32_t y);
    // Closes the panel (the open cell is left as it was).
    void Close() { open = false; }

    // The station at a cell, or null.
    Interactable* Find(int32_t x, int32_t y) const;
    template <class T> T* FindAs(int32_t x, int32_t y) const { return dynamic_cast<T*>(Find(x, y)); }
    // The open station, or null while the store is closed.
    Interactable* OpenStation() const { return open ? Find(openCell.x, openCell.y) : nullptr; }
    // Removes and destroys the station at a cell; true when there was one. Removing the open one
    // closes the store.
    bool Erase(int32_t x, int32_t y);
    // Every station in key order (x, then y).
    const Map& Stations() const { return map; }
    // Every furnace, in key order: furnaces smelt every frame, open or closed, and a world holds
    // far more chests and markers than furnaces. Valid until the next station is added or removed.
    const std::vector<Furnace*>& Furnaces() const;

    // Writes every station to "<worldFolder>/all_interactables.json". False when nothing was
    // written (the previous file is then left as it was).
    // With `save`, the file becomes part of that save instead of being written on its own.
    bool Save(const std::string& worldFolder, Torvane::SaveTransaction* save = nullptr);
    // Rebuilds the stations from the file, handing `inventory` to those that trade with the player.
    // A missing file leaves the store as it is. A file that cannot be trusted is refused with one
    // line naming it and moved aside as "all_interactables.json.bad", so no later save can
    // overwrite it; so is one of which something was left out (a station outside the world, a
    // slot that cannot be read). Numbers the game never writes (an amount below nothing, a
    // smelting progress that is no time) are brought into range. LoadNotes tells what was done.
    void Load(Inventory* inventory, const std::string& worldFolder);
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }
    // The world's size in cells: a station the file puts outside it is left out. 0 (the start)
    // checks only that the cell fits a key.
    void SetWorldSize(uint32_t width, uint32_t height)
    {
        worldWidth = width;
        worldHeight = height;
    }

    // What reading the file left out and what it brought into range, each named by where it
    // stands in the file ("chests[2].items[5]").
    struct ReadFindings
    {
        std::vector<std::string> leftOut;
        std::vector<std::string> repaired;
    };
    // The slot-list JSON of a station's slots.
    static Json::Value SlotsToJson(const std::vector<ItemStack>& slots);
    // Fills a station's slot list from the slot-list JSON found at `where` in the file: entries
    // beyond the list are ignored, slots beyond the entries stay as they are, empty entries (and
    // counts below 1) leave their slot alone. Entries that named a stack which could not be
    // restored go into `findings`.
    static void LoadSlots(const ItemRegistry& catalogue, SlotList& slots, const Json::Value& list,
                          const std::string& where, ReadFindings& findings);

    // Where the stations tell what happened (a smelt, a moulded piece, a warp travel); null when
    // no one listens.
    EventQueue* Events() const { return eventQueue; }
    // The world's services, handed on to the stations (the item catalogue they make stacks from).
    const ModelServices& Services() const { return services; }

    bool open = false;
    StationCell openCell; // meaningful only while open

private:
    // Stores the station under the cell's key; replacing the open station closes the store.
    Interactable& Put(int32_t x, int32_t y, std::unique_ptr<Interactable> station);
    // Load's reading of the file; may throw on a value of an unexpected kind.
    void LoadFile(Inventory* inventory, const std::string& worldFolder);
    // Whether a cell read from the file lies in the world (see SetWorldSize).
    bool CellInWorld(uint64_t x, uint64_t y) const;
    // `otherClassLine`: printed when another station stands there (null: silent); `absentLine`:
    // printed when the cell holds none.
    template <class T>
    bool OpenAs(int32_t x, int32_t y, const char* otherClassLine, const char* absentLine,
                bool opensInventory);

    ModelServices services;
    Map map;
    // Furnaces() worked out again after the map changed.
    mutable std::vector<Furnace*> furnaces;
    mutable bool furnacesKnown = false;
    EventQueue* eventQueue = nullptr;
    // Set when a refused file could not be moved aside: saving must not replace it.
    bool fileProtected = false;
    Torvane::FileNotes loadNotes;
    uint32_t worldWidth = 0;
    uint32_t worldHeight = 0;
};
