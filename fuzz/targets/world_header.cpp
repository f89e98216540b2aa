// "settings.bin": a header is accepted only when it is whole and describes a world the game makes;
// an accepted header encodes back to the very bytes it came from, unless it names what it brought
// back into range, and then it holds only places in the world and reads again as repaired.
#include "FuzzSupport.h"
#include "world/WorldHeader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    std::string error;
    const std::string_view bytes = fuzzing::AsText(data, size);
    const std::optional<WorldHeader> header = WorldHeader::Decode(bytes, error);
    if (!header)
    {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (size != WorldHeader::kBytes || WorldHeader::SizeClassOfWidth(header->width) < 0) std::abort();
    if (header->repaired.empty())
    {
        if (header->Encode() != bytes) std::abort();
        return 0;
    }
    const std::optional<WorldHeader> again = WorldHeader::Decode(header->Encode(), error);
    if (!again || !again->repaired.empty() || again->Encode() != header->Encode()) std::abort();
    return 0;
}
