#pragma once
// The stations a stamped structure brings with it: its chests (with their loot rolled), warps,
// XP and item droppers and spawners, created in the store at the cells the template lands on.
// Both the live world and the world generator use it; they differ only in their random source
// and in what a chest slot without an item does.
#include "world/StructureTemplate.h"

#include <functional>

class Inventory;
class InteractableStore;

struct StructureStationRules
{
    // Gives the roll a chest entry's chance is compared with; called once per entry, in slot
    // order, for every chest that lands in the world.
    std::function<int()> roll;
    // Whether a chest slot whose entry has no item (or none at all) is emptied; otherwise such a
    // slot is left as the new chest made it.
    bool emptySlotsWithoutItem = true;
};

// Creates the template's stations in `store`, chests first, then warps, XP droppers, item
// droppers and spawners, each in file order; a station that lands outside the world is skipped.
// A null store creates nothing but still rolls every chest, so the random source advances the
// same way whether or not anything receives the stations.
void AddStructureStations(InteractableStore* store, Inventory* inventory, const StructureTemplate& structure,
                          const StructurePlacement& placement, const StructureStationRules& rules);
