// "all_interactables.json": any bytes are read or refused, every restored slot is a real item
// with a count it can hold, and a refused file is never written over.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "items/ItemRegistry.h"
#include "stations/InteractableStore.h"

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
    store.Load(nullptr, folder);
    const bool saved = store.Save(folder);
    fuzzing::CheckNotLost(folder + "/all_interactables.json", std::string(fuzzing::AsText(data, size)), saved);
    return 0;
}
