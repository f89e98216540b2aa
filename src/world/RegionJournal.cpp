#include "world/RegionJournal.h"

#include "engine/SafeFile.h"
#include "world/Region.h"

#include <iostream>
#include <system_error>

namespace
{
constexpr size_t kRecordBytes = 1 + Region::kSlotBytes;

// Copies the slots into the file in place. The file must exist as a file of its own (never
// through a link); it is never truncated.
bool Apply(const std::filesystem::path& regionFile, const std::vector<RegionJournal::Slot>& slots)
{
    std::vector<Torvane::BytesAt> runs;
    runs.reserve(slots.size());
    for (const auto& [slot, bytes] : slots)
        runs.push_back({static_cast<uint64_t>(slot) * Region::kSlotBytes, bytes});
    // On the disk before the journal that protects the slots may go.
    return Torvane::WriteInPlace(regionFile, runs);
}
} // namespace

std::filesystem::path RegionJournal::JournalPath(const std::filesystem::path& regionFile)
{
    std::filesystem::path journal = regionFile;
    journal += ".journal";
    return journal;
}

bool RegionJournal::WriteSlots(const std::filesystem::path& regionFile, const std::vector<Slot>& slots)
{
    if (slots.empty()) return true;
    std::string journal;
    journal.reserve(slots.size() * kRecordBytes);
    for (const auto& [slot, bytes] : slots)
    {
        if (slot < 0 || slot >= Region::kSlots || bytes.size() != static_cast<size_t>(Region::kSlotBytes))
            return false;
        journal.push_back(static_cast<char>(slot));
        journal += bytes;
    }
    // The journal appears whole or not at all.
    const std::filesystem::path journalPath = JournalPath(regionFile);
    if (!Torvane::WriteFileAtomic(journalPath, journal)) return false;
    if (!Apply(regionFile, slots))
    {
        std::cout << "Failed to write Region: " << regionFile.string() << std::endl;
        return false; // the journal stays: the region is repaired when it is next opened
    }
    std::error_code ec;
    std::filesystem::remove(journalPath, ec);
    return true;
}

bool RegionJournal::Recover(const std::filesystem::path& regionFile)
{
    const std::filesystem::path journalPath = JournalPath(regionFile);
    std::error_code ec;
    std::filesystem::path unfinished = journalPath;
    unfinished += ".tmp";
    std::filesystem::remove(unfinished, ec); // a journal cut while written: nothing was applied
    if (!std::filesystem::exists(std::filesystem::symlink_status(journalPath, ec))) return true;

    // A journal holds each of the 64 slots at most once.
    const std::optional<std::string> journal = Torvane::ReadWholeFile(journalPath, Region::kSlots * kRecordBytes);
    std::vector<Slot> slots;
    bool whole = journal && !journal->empty() && journal->size() % kRecordBytes == 0;
    for (size_t at = 0; whole && at < journal->size(); at += kRecordBytes)
    {
        const int slot = static_cast<uint8_t>((*journal)[at]);
        whole = slot < Region::kSlots;
        slots.emplace_back(slot, journal->substr(at + 1, Region::kSlotBytes));
    }
    if (!whole)
    {
        // Written aside and renamed, a journal is whole unless the disk damaged it: it is kept
        // beside the region for a person to look at, and the region is read as it stands.
        std::cout << "Found a damaged save journal: " << journalPath.string() << std::endl;
        Torvane::SetAsideBadFile(journalPath);
        return true;
    }
    const std::filesystem::file_status region = std::filesystem::symlink_status(regionFile, ec);
    if (!std::filesystem::exists(region))
    {
        std::cout << "Found a save journal without its region file: " << journalPath.string() << std::endl;
        Torvane::SetAsideBadFile(journalPath);
        return true;
    }
    // A link (or a folder) in the file's place is not the file the journal was written for: the
    // slots are never written through it.
    if (!std::filesystem::is_regular_file(region))
    {
        std::cout << "Found a save journal beside a region file that is not a file: " << journalPath.string()
                  << std::endl;
        Torvane::SetAsideBadFile(journalPath);
        return true;
    }
    if (!Apply(regionFile, slots))
    {
        std::cout << "Failed to finish an interrupted save of " << regionFile.string() << std::endl;
        return false;
    }
    std::filesystem::remove(journalPath, ec);
    std::cout << "Finished an interrupted save of " << regionFile.string() << std::endl;
    return true;
}
