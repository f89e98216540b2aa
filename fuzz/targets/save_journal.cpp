// "Saves/save.journal", finished before anything of a save is read: any bytes either finish the
// save they describe or are refused and kept; a journal never reaches outside its folder, never
// leaves a staged file behind once it is finished, and is never lost.
//
// The first byte says how to read the rest. With bit 0 set, the rest is a journal without its
// closing hash, which the target adds (so that the fuzzer reaches the entries past the check);
// otherwise the rest is the journal as it lies on disk.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "engine/Fnv1a.h"
#include "engine/SaveTransaction.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kJournal = "Saves/save.journal";

// The files a save of a world stages and patches, each with what the previous save left.
struct Staged
{
    const char* file;
    const char* old;
    const char* staged; // null: nothing staged beside it
};
const Staged kFiles[] = {
    {"Saves/Player.json", "{\"health\" : 100}", "{\"health\" : 80}"},
    {"Saves/Worlds/W/settings.bin", "old header", "new header"},
    {"Saves/Worlds/W/Inventory.json", "[]", "[{\"name\" : \"Stone\"}]"},
    {"Saves/Worlds/W/Regions/0_0.bin", "0123456789abcdef0123456789abcdef", nullptr},
};
// Beside the journal's folder: no journal may touch it.
const std::filesystem::path kOutside = "Outside.json";
const std::string kOutsideBytes = "not part of any save";

void Write(const std::filesystem::path& path, std::string_view bytes)
{
    fuzzing::WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool EndsWithStaged(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::string suffix = Torvane::SaveTransaction::kStagedSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    if (size == 0) return 0;
    fuzzing::ClearScratch();

    std::string journal(fuzzing::AsText(data + 1, size - 1));
    if (data[0] & 1)
    {
        const uint64_t hash = Torvane::Fnv1a(journal);
        for (int i = 0; i < 8; ++i)
            journal.push_back(static_cast<char>((hash >> (8 * i)) & 0xFF));
    }
    for (const Staged& staged : kFiles)
    {
        Write(staged.file, staged.old);
        if (staged.staged) Write(std::string(staged.file) + Torvane::SaveTransaction::kStagedSuffix, staged.staged);
    }
    Write(kOutside, kOutsideBytes);
    Write(kJournal, journal);

    const std::vector<std::filesystem::path> sweep{"Saves", "Saves/Worlds/W", "Saves/Worlds/W/Regions"};
    const bool finished = Torvane::SaveTransaction::Recover(kJournal, sweep);

    if (fuzzing::ReadAll(kOutside) != kOutsideBytes) std::abort();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(".", ec))
        if (entry.path().filename() != "Saves" && entry.path().filename() != kOutside) std::abort();
    if (finished)
    {
        // A finished save leaves neither its journal nor a staged file in the folders swept.
        if (std::filesystem::exists(kJournal, ec)) std::abort();
        for (const std::filesystem::path& folder : sweep)
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (EndsWithStaged(entry.path())) std::abort();
    }
    else
    {
        // Refused: the journal is kept as it was, where it was or set aside.
        fuzzing::CheckNotLost(kJournal, journal, false);
        // A refused journal leaves every file that it might have named as it was, or finished.
        for (const Staged& staged : kFiles)
            if (!std::filesystem::exists(staged.file, ec)) std::abort();
    }
    return 0;
}
