// "Saves/save.journal", finished before anything of a save is read: any bytes either finish the
// save they describe or are refused whole and kept; a journal never reaches outside its folder
// (not by its paths, not through a link inside it), never makes a file grow past what the game
// writes, never leaves a staged file behind once it is finished, and is never lost. A refused
// journal changes no file at all.
//
// The first byte says how to read the rest. With bit 0 set, the rest is a journal without its
// closing hash, which the target adds (so that the fuzzer reaches the entries past the check, with
// any path, offset and length); otherwise the rest is the journal as it lies on disk.
#include "FuzzSupport.h"
#include "SaveFileCheck.h"
#include "engine/Fnv1a.h"
#include "engine/SaveTransaction.h"
#include "world/Region.h"
#include "world/WorldSaveRules.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
const fs::path kJournal = "Saves/save.journal";
constexpr auto kRegionBytes = static_cast<uintmax_t>(Region::kFileBytes);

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
const fs::path kRegion = "Saves/Worlds/W/Regions/0_0.bin";

// Beside the journal's folder, where no journal may write: a file, and a world's folder that a
// link inside the saves reaches ("Saves/Worlds/L"), with a staged header ready to be renamed.
const fs::path kOutside = "Outside.json";
const fs::path kOutsideWorld = "OutsideWorld";
const std::map<fs::path, std::string> kOutsideFiles = {
    {kOutside, "not part of any save"},
    {"OutsideWorld/settings.bin", "another world's header"},
    {"OutsideWorld/settings.bin.saving", "a header staged elsewhere"},
    {"OutsideWorld/Regions/0_0.bin", "another world's region"},
};
// Links a world folder received from someone else may hold: a region file leading out of the
// saves, a staged file leading out, and a whole world folder leading out.
const std::pair<fs::path, fs::path> kLinks[] = {
    {"Saves/Worlds/W/Regions/1_0.bin", "../../../../Outside.json"},
    {"Saves/Worlds/W/Armor.json.saving", "../../../Outside.json"},
    {"Saves/Worlds/L", "../../OutsideWorld"},
};

void Write(const fs::path& path, std::string_view bytes)
{
    fuzzing::WriteInput(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The whole file in one read: a region file is large, and reading it a byte at a time would cost
// the fuzzer more than the code it runs.
std::string ReadFast(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

bool EndsWithStaged(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::string suffix = Torvane::SaveTransaction::kStagedSuffix;
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Every file outside the saves, and every entry beside them, as it was put there.
void CheckOutsideUntouched()
{
    std::error_code ec;
    for (const auto& [path, bytes] : kOutsideFiles)
        if (fs::symlink_status(path, ec).type() != fs::file_type::regular || fuzzing::ReadAll(path) != bytes)
            std::abort();
    size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(kOutsideWorld, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        files += it->is_regular_file(ec);
    if (files != kOutsideFiles.size() - 1) std::abort();
    for (const auto& entry : fs::directory_iterator(".", ec))
        if (entry.path().filename() != "Saves" && entry.path().filename() != kOutside &&
            entry.path().filename() != kOutsideWorld)
            std::abort();
}

// No file under the saves is larger than the game ever writes one: a region file its 64 slots.
void CheckNothingGrew()
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator("Saves", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (fs::is_regular_file(fs::symlink_status(it->path(), ec)) &&
            fs::file_size(it->path(), ec) > kRegionBytes)
            std::abort();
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
    // A region file as the game writes it: all 64 slots (sparse, so that each input stays cheap).
    fs::resize_file(kRegion, kRegionBytes);
    for (const auto& [path, bytes] : kOutsideFiles)
        Write(path, bytes);
    for (const auto& [link, target] : kLinks)
        fs::create_symlink(target, link);
    Write(kJournal, journal);
    std::map<fs::path, std::string> before;
    for (const Staged& staged : kFiles)
        before[staged.file] = ReadFast(staged.file);

    const std::vector<fs::path> sweep{"Saves", "Saves/Worlds/W", "Saves/Worlds/W/Regions"};
    const auto outcome = Torvane::SaveTransaction::Recover(
        kJournal, sweep, std::cout, WorldSaveRules::MaxJournalBytes(), WorldSaveRules::Check);
    using Recovery = Torvane::SaveTransaction::Recovery;

    CheckOutsideUntouched();
    CheckNothingGrew();
    std::error_code ec;
    for (const auto& [link, target] : kLinks)
        if (fs::symlink_status(link, ec).type() == fs::file_type::symlink &&
            fs::read_symlink(link, ec) != target)
            std::abort();
    if (outcome == Recovery::Finished)
    {
        // A finished save leaves neither its journal nor a staged file in the folders swept.
        if (fs::exists(fs::symlink_status(kJournal, ec))) std::abort();
        for (const fs::path& folder : sweep)
            for (const auto& entry : fs::directory_iterator(folder, ec))
                if (EndsWithStaged(entry.path())) std::abort();
        return 0;
    }
    if (outcome == Recovery::NoJournal) std::abort(); // there was one
    // Refused or not finished: the journal is kept as it was, where it was or set aside.
    fuzzing::CheckNotLost(kJournal, journal, false);
    for (const Staged& staged : kFiles)
    {
        if (!fs::exists(staged.file, ec)) std::abort();
        // A refused journal is replayed in no part: every file is as it was.
        if (outcome == Recovery::SetAside && ReadFast(staged.file) != before[staged.file]) std::abort();
    }
    return 0;
}
