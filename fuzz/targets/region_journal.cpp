// "Regions/<rx>_<ry>.bin.journal", finished before its region file is read: a whole journal puts
// every slot it holds into the file and goes; any other bytes leave the region file exactly as it
// was and are set aside, never lost. Nothing else in the folder changes.
//
// The first byte picks the region file beside the journal: 0 a whole file, 1 a short one (three
// slots and a part), 2 none; 3 a folder in its place. The rest is the journal.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "world/Region.h"
#include "world/RegionJournal.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace
{
const std::filesystem::path kRegion = "Regions/0_0.bin";
const std::filesystem::path kNeighbour = "Regions/1_0.bin";
constexpr size_t kRecord = 1 + Region::kSlotBytes;

void Write(const std::filesystem::path& path, std::string_view bytes)
{
    fuzzing::WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Every byte differs from its neighbours, so a slot written at the wrong place shows.
std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    static const std::string whole = Pattern(static_cast<size_t>(Region::kFileBytes));
    if (size == 0) return 0;
    fuzzing::ClearScratch();

    const int kind = data[0] & 3;
    const std::string journal(fuzzing::AsText(data + 1, size - 1));
    const std::string region = kind == 1 ? whole.substr(0, 3 * Region::kSlotBytes + 100) : whole;
    if (kind <= 1) Write(kRegion, region);
    if (kind == 3) std::filesystem::create_directories(kRegion);
    Write(kNeighbour, "a region beside it");
    Write(RegionJournal::JournalPath(kRegion), journal);

    const bool finished = RegionJournal::Recover(kRegion);

    std::error_code ec;
    if (fuzzing::ReadAll(kNeighbour) != "a region beside it") std::abort();
    if (kind == 2 && std::filesystem::exists(kRegion, ec)) std::abort(); // a journal never makes its file
    if (kind == 3 && !std::filesystem::is_directory(kRegion, ec)) std::abort();

    // What a whole journal says the file holds afterwards: its last record for each slot.
    bool isWhole = !journal.empty() && journal.size() % kRecord == 0 && journal.size() <= Region::kSlots * kRecord;
    std::map<int, std::string_view> slots;
    for (size_t at = 0; isWhole && at < journal.size(); at += kRecord)
    {
        const int slot = static_cast<uint8_t>(journal[at]);
        isWhole = slot < Region::kSlots;
        slots[slot] = std::string_view(journal).substr(at + 1, Region::kSlotBytes);
    }

    if (!finished)
    {
        // Not applied: the journal is kept for the next open, and the file is not made anew.
        if (fuzzing::ReadAll(RegionJournal::JournalPath(kRegion)) != journal) std::abort();
        return 0;
    }
    if (std::filesystem::exists(RegionJournal::JournalPath(kRegion), ec)) std::abort();
    // One that was not applied is kept aside, as it was.
    std::filesystem::path aside = RegionJournal::JournalPath(kRegion);
    aside += ".bad";
    const bool applied = isWhole && kind <= 1;
    if (applied == std::filesystem::exists(aside, ec)) std::abort();
    if (!applied && fuzzing::ReadAll(aside) != journal) std::abort();
    if (kind == 0)
    {
        std::string expected = region;
        if (isWhole)
            for (const auto& [slot, bytes] : slots)
                expected.replace(static_cast<size_t>(slot) * Region::kSlotBytes, bytes.size(), bytes);
        if (fuzzing::ReadAll(kRegion) != expected) std::abort();
    }
    if (kind == 1)
    {
        // A short file keeps what it had where the journal says nothing, and is never cut.
        const std::string now = fuzzing::ReadAll(kRegion);
        if (now.size() < region.size()) std::abort();
        for (size_t i = 0; i < region.size(); ++i)
        {
            const int slot = static_cast<int>(i / Region::kSlotBytes);
            if (isWhole && slots.count(slot)) continue;
            if (now[i] != region[i]) std::abort();
        }
    }
    return 0;
}
