// Random play over the item panels (inventory, crafting grid, chest, furnace, mould maker, magic
// altar), each input one sequence: the first byte picks the panel, every further byte one choice
// (the contents the panel starts with, then the moves). The process aborts at the first step
// after which the items do not balance, printing the step.
#include "FuzzSupport.h"
#include "PanelPlay.h"
#include "items/SpellTable.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        fuzzing::Setup();
        InitializeSpells();
        return true;
    }();
    (void)ready;
    if (size < 2) return 0;
    const auto panel = static_cast<panelplay::Panel>(data[0] % panelplay::kPanels);
    panelplay::ByteChoices choices(data + 1, size - 1);
    const std::string failure = panelplay::Play(panel, choices, 1 << 20);
    if (!failure.empty())
    {
        std::fprintf(stderr, "%s: %s\n", panelplay::NameOf(panel), failure.c_str());
        std::abort();
    }
    return 0;
}
