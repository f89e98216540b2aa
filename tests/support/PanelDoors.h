#pragma once
// Which panels a player has open in the random play over the panels, opened and closed as the
// sandbox does it: its own rule for each key (sandbox::RouteKey), the open station's keys (a named
// warp closes itself on Tab), the store's word that a station shows the inventory beside it, and
// what closing gives back whatever closed the panels (sandbox::HandBackOnClose).
#include "items/ItemStack.h"
#include "states/InputRouting.h"
#include "states/PanelClosing.h"
#include "states/StationPanelSet.h"

#include <cstdint>
#include <vector>

class CraftingGrid;
class EventQueue;
class Inventory;
class InteractableStore;

namespace panelplay
{
class PanelDoors
{
public:
    PanelDoors(InteractableStore& store, EventQueue& events, StationPanelSet& stationPanels)
        : store(store), events(events), stationPanels(stationPanels)
    {
    }

    // Two named warps at (5, 1) and (6, 1): one to open, one to travel to.
    void MakeWarps();
    // The inventory or a station is shown.
    bool Shown() const;
    // The inventory and, for a station panel, the store already open on it, at the start.
    void ShowFromStart();
    // The stations the play opens: a chest, a furnace, a mould maker, a magic altar and a named
    // warp (with another to travel to), at cells (1..5, 1).
    static constexpr uint32_t kStations = 5;
    // Opens station `which` (below kStations) as using its block does; says which.
    const char* OpenStation(uint32_t which);
    // The open warp's travel (when `travel` and the warp is open), else the open station's block
    // going: the store closes under the panel. Says which.
    const char* CloseUnder(bool travel);
    // A key pressed, `typing` when a field has the keyboard; `screen` is what the open station's
    // panel sees. Carries out the sandbox's own commands and the station's keys, and returns the
    // route for the rest (the inventory's keys, a pause).
    sandbox::KeyRoute Key(sf::Keyboard::Key key, bool typing, const PanelScreen& screen);
    // Run after every input: once no panel is shown, what the grid and the hand held goes back to
    // the inventory; returns what found no room, to be dropped.
    std::vector<ItemStack> Settle(Inventory& inventory, CraftingGrid& grid);

    bool inventoryOpen = false;

private:
    InteractableStore& store;
    EventQueue& events;
    StationPanelSet& stationPanels;
    bool skillTreeOpen = false;
    sandbox::PanelCloseWatch watch;
};
} // namespace panelplay
