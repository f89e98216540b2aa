#include "world/RegionJournal.h"

#include "engine/SafeFile.h"
#include "world/Region.h"

#include <fstream>
#include <iostream>
#include <system_error>

namespace
{
constexpr size_t kRecordBytes = 1 + Region::kSlotBytes;

// Copies the slots into the file in place. The file must exist; it is never truncated.
bool Apply(const std::filesystem::path& regionFile, const std::vector<RegionJournal::Slot>& slots)
{
    std::fstream out(regionFile, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) return false;
    for (const auto& [slot, bytes] : slots)
    {
        out.seekp(static_cast<std::streamoff>(slot) * Region::kSlotBytes);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    out.flush();
    const bool written = static_cast<bool>(out);
    out.close();
    // On the disk before the journal that protects the slots may go.
    return written && Torvane::SyncFile(regionFile);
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
    if (!std::filesystem::exists(journalPath, ec)) return true;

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
    if (!std::filesystem::exists(regionFile, ec))
    {
        std::cout << "Found a save journal without its region file: " << journalPath.string() << std::endl;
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
