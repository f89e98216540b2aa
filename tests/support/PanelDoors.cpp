/*
 * Keeps track of which panels are open while keys, opened stations and closed stations come in.
 * The open station is asked of the store each time, so flags are kept here for the inventory and
 * the skill tree alone. ShowFromStart comes once, after the first station is opened; from then on
 * Settle follows each opening or closing and hands back the hand and the grid once the watch finds
 * nothing shown.
 */
#include "PanelDoors.h"

#include "events/GameEvents.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"

#include <iostream>
#include <sstream>
#include <string>
#include <variant>

namespace panelplay
{
void PanelDoors::MakeWarps()
{
    for (int32_t x : {5, 6})
    {
        store.AddWarp(x, 1);
        Warp* named = store.FindAs<Warp>(x, 1);
        named->cell = {x, 1};
        named->Name("warp " + std::to_string(x));
    }
}

bool PanelDoors::Shown() const
{
    return inventoryOpen || store.OpenStation() != nullptr;
}

void PanelDoors::ShowFromStart()
{
    inventoryOpen = true;
    // Events of the opening are dropped, or the next OpenStation would take them for its own.
    events.Take();
    watch.JustClosed(Shown());
}

const char* PanelDoors::OpenStation(uint32_t which)
{
    switch (which)
    {
    case 0: store.OpenChest(1, 1); break;
    case 1: store.OpenFurnace(2, 1); break;
    case 2: store.OpenMoldMaker(3, 1); break;
    case 3: store.OpenMagicAltar(4, 1); break;
    default:
    {
        // The store's "Open warp at" line, kept off the console over thousands of sequences.
        std::ostringstream sink;
        // The console's buffer must be back before `sink` goes at the end of this block, or
        // std::cout would write into a destroyed buffer.
        std::streambuf* console = std::cout.rdbuf(sink.rdbuf());
        store.OpenWarp(5, 1);
        std::cout.rdbuf(console);
        if (Warp* warp = store.FindAs<Warp>(5, 1)) warp->Open();
        break;
    }
    }
    // As the sandbox hears the store: a station shown beside the inventory opens it.
    for (const GameEvent& event : events.Take())
        if (std::holds_alternative<events::StationOpened>(event)) inventoryOpen = true;
    static const char* const names[] = {"the chest", "the furnace", "the mould maker", "the altar", "a warp"};
    // Any `which` from 4 up names the warp, as the default case above opens it.
    return names[which < kStations ? which : kStations - 1];
}

const char* PanelDoors::CloseUnder(bool travel)
{
    Warp* warp = store.FindAs<Warp>(5, 1);
    // A travel asked for while another station is open, or none, falls through to closing the
    // store.
    if (travel && warp && store.OpenStation() == warp)
    {
        warp->TravelTo(1);
        return "travel by warp";
    }
    store.Close();
    return "the store closes under the panel (its block went)";
}

sandbox::KeyRoute PanelDoors::Key(sf::Keyboard::Key key, bool typing, const PanelScreen& screen)
{
    sandbox::KeyScene scene;
    scene.inventoryOpen = inventoryOpen;
    scene.stationOpen = store.OpenStation() != nullptr;
    scene.skillTreeOpen = skillTreeOpen;
    scene.fieldHasKeyboard = typing;
    const sandbox::KeyRoute route = sandbox::RouteKey(key, scene);
    if (route.openInventory) inventoryOpen = true;
    if (route.closePanels)
    {
        inventoryOpen = false;
        store.Close();
    }
    if (route.toggleSkillTree) skillTreeOpen = !skillTreeOpen;
    if (route.toStation)
        if (Interactable* open = store.OpenStation())
        {
            // The panel sees the inventory as the route's commands have just left it, not as it
            // was when the caller filled `screen`.
            PanelScreen seen = screen;
            seen.inventoryOpen = inventoryOpen;
            stationPanels.OnKeyPressed(*open, sf::Event::KeyEvent{key, false, false, false, false}, seen);
        }
    return route;
}

std::vector<ItemStack> PanelDoors::Settle(Inventory& inventory, CraftingGrid& grid)
{
    if (!watch.JustClosed(Shown())) return {};
    return sandbox::HandBackOnClose(inventory, grid);
}
} // namespace panelplay
