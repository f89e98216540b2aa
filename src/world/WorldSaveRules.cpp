/*
 * Judges a save by its journal entries alone: each path is split at its slashes, and the number
 * and place of the parts decide what kind of file it names. Check stops at the first entry that
 * breaks a rule and returns its path with that rule. WorldOf and IsPlayersFile use the same split
 * but check nothing, so they rely on entries that Check has passed.
 */
#include "world/WorldSaveRules.h"

#include "world/Chunk.h"
#include "world/Region.h"
#include "world/WorldSettings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace
{
// The parts are views into `path`, good only while its characters live. Empty parts are kept:
// "Worlds/A/" gives "Worlds", "A" and "".
std::vector<std::string_view> Parts(std::string_view path)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= path.size();)
    {
        const size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Why a patch of a region file is not one a save makes, or empty.
std::string PatchProblem(const Torvane::JournalEntry& entry)
{
    constexpr auto kSlot = static_cast<uint64_t>(Region::kSlotBytes);
    constexpr auto kFile = static_cast<uint64_t>(Region::kFileBytes);
    if (entry.length != kSlot) return "a patch of a region file is one slot long";
    if (entry.offset % kSlot != 0) return "a patch of a region file starts on a slot";
    // Compared by subtraction, since offset plus length could wrap for a huge offset; the last
    // slot's own start still passes.
    if (entry.offset > kFile - kSlot) return "a patch of a region file lies inside its 64 slots";
    return {};
}
} // namespace

namespace WorldSaveRules
{
std::string Check(std::span<const Torvane::JournalEntry> entries)
{
    std::optional<std::string_view> world;
    for (const Torvane::JournalEntry& entry : entries)
    {
        const std::vector<std::string_view> parts = Parts(entry.relative);
        const auto broken = [&entry](const std::string& rule) { return entry.relative + ": " + rule; };
        const bool inWorld = parts.size() >= 3 && parts[0] == kWorldsFolder;
        const bool regionFile =
            parts.size() == 4 && inWorld && parts[2] == "Regions" && Region::IsFileName(parts[3]);
        // The folders of the saves are never a save's files, whatever lies beside them.
        const bool folder = (parts.size() == 1 && parts[0] == kWorldsFolder) ||
                            (parts.size() == 3 && inWorld && parts[2] == "Regions");
        // One part is a player's file, three a world's own, four a region file; "Worlds/A", with
        // two, is refused.
        if (folder || (parts.size() != 1 && !(parts.size() == 3 && inWorld) && !regionFile))
            return broken("not a file a save writes");
        if (inWorld)
        {
            if (world && *world != parts[1]) return broken("a save holds the files of one world only");
            world = parts[1];
        }
        if (entry.whole) continue;
        if (!regionFile) return broken("only region files are patched");
        if (const std::string problem = PatchProblem(entry); !problem.empty()) return broken(problem);
    }
    return {};
}

// The first world found is enough, as Check refuses a second.
std::optional<std::string> WorldOf(std::span<const Torvane::JournalEntry> entries)
{
    for (const Torvane::JournalEntry& entry : entries)
    {
        const std::vector<std::string_view> parts = Parts(entry.relative);
        if (parts.size() >= 3 && parts[0] == kWorldsFolder) return std::string(parts[1]);
    }
    return std::nullopt;
}

bool IsPlayersFile(const Torvane::JournalEntry& entry)
{
    return Parts(entry.relative).size() == 1;
}

Torvane::LinkedPlaces LinkedPlaces()
{
    return {kWorldsFolder};
}

uintmax_t MaxJournalBytes()
{
    int32_t width = 0, height = 0;
    // Class 3 is the largest, 32768 by 2048 blocks.
    WorldSettings::SizeOfClass(3, width, height);
    const uintmax_t chunks =
        static_cast<uintmax_t>(width / Chunk::kSize) * static_cast<uintmax_t>(height / Chunk::kSize);
    // Each chunk counts one slot and 512 bytes beside it; 1 MiB covers the rest.
    return chunks * (Region::kSlotBytes + 512) + (uintmax_t{1} << 20);
}
} // namespace WorldSaveRules
