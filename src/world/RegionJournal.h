#pragma once
// Rewrites chunk slots of an existing region file in place without ever leaving a slot half
// written. A write into a file can be cut anywhere (the game killed, the machine stopping), and a
// slot cut in two would mix cells of two saves, even split a block id. So the new slots are first
// written whole into "<file>.journal" (beside it, then renamed into place), then copied into the
// region file, and only then is the journal removed. A journal still there when the region is
// next opened holds a write that may have been cut: it is copied in again and removed.
//
// Journal: one record per slot, the slot's index (1 byte) then its 9225 bytes.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class RegionJournal
{
public:
    // A slot index and its bytes (Region::kSlotBytes of them).
    using Slot = std::pair<int, std::string>;

    // Writes the slots into the existing file `regionFile`. False (with a line on the console)
    // when it could not; the slots not reached keep their old bytes, and a journal left behind
    // is finished the next time the region is opened.
    static bool WriteSlots(const std::filesystem::path& regionFile, const std::vector<Slot>& slots);
    // Finishes a write that was cut short: copies a journal found beside the file into it and
    // removes it. False when a journal was there but could not be applied (it is then kept).
    static bool Recover(const std::filesystem::path& regionFile);

    static std::filesystem::path JournalPath(const std::filesystem::path& regionFile);
};
