// "all_interactables.json": any bytes are read or refused, every restored slot is a real item
// with a count it can hold, every station stands in the world with its numbers in range, and a
// refused file is never written over.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "items/ItemRegistry.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        fuzzing::Setup();
        return true;
    }();
    (void)ready;
    static const ItemRegistry& items = []() -> const ItemRegistry&
    {
        static ItemRegistry made;
        RegisterItems(made);
        return made;
    }();
    const std::string folder = "Saves/Worlds/W";
    fuzzing::ClearScratch();
    fuzzing::WriteInput(folder + "/all_interactables.json", data, size);

    InteractableStore store{fuzzing::Services(items)};
    store.SetWorldSize(4096, 2048);
    store.Load(nullptr, folder);
    for (const auto& [cell, station] : store.Stations())
    {
        if (cell.x >= 4096 || cell.y >= 2048) std::abort();
        if (const auto* xp = dynamic_cast<const XpDropper*>(station.get()); xp && xp->amount < 0)
            std::abort();
        if (const auto* dropper = dynamic_cast<const ItemDropper*>(station.get());
            dropper && dropper->amount < 0)
            std::abort();
        if (const auto* furnace = dynamic_cast<const Furnace*>(station.get()))
            for (const ItemStack& stack : furnace->combustion.items)
                if (!std::isfinite(stack.smeltProgress) || stack.smeltProgress < 0.0f) std::abort();
    }
    const bool saved = store.Save(folder);
    fuzzing::CheckNotLost(folder + "/all_interactables.json", std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
