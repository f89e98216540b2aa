// A structure template: any bytes are refused or give a template, and a template that can be
// written back reads back to the same bytes (compared as bytes: a chance may be NaN, which never
// fills its slot and never equals itself).
#include "FuzzSupport.h"
#include "world/StructureTemplate.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    const std::optional<StructureTemplate> parsed = StructureTemplate::Parse(fuzzing::AsText(data, size), "Fuzz");
    if (!parsed) return 0;
    for (const StructureTemplate::Chest& chest : parsed->chests)
        if (chest.entries.size() > StructureTemplate::kChestSlots) std::abort();
    const std::optional<std::string> bytes = parsed->Serialize();
    if (!bytes) return 0;
    const std::optional<StructureTemplate> again = StructureTemplate::Parse(*bytes, "Fuzz");
    if (!again || again->Serialize() != bytes) std::abort();
    return 0;
}
