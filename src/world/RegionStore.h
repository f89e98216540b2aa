#pragma once
// The world's region files: where they are, which chunks a file holds, reading a chunk's slot and
// writing the slots of chunks that changed. Slots of an existing file are rewritten in place
// through the journal, so a save cut short never leaves one half written; a new file is written
// whole, aside, and renamed into place. A slot that could not be read is remembered and not tried
// again while the world stays open, and it is never written over.
//
// A chunk that leaves memory is not written to its file then: its slot is held here until the next
// save puts it on disk together with the inventory, the player, the chests and the header. What
// is on disk is so always one save, whenever the game is killed. A held chunk that comes back is
// read from its held slot.
#include "engine/SaveTransaction.h"
#include "world/Region.h"
#include "world/RegionJournal.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Chunk;
namespace sf
{
class Image;
}

class RegionStore
{
public:
    // The folder the region files live in ("{world}/Regions"). Forgets the unreadable chunks.
    void SetFolder(const std::filesystem::path& regionsFolder);
    const std::filesystem::path& Folder() const { return folder; }
    static std::filesystem::path RegionPath(const std::filesystem::path& regionsFolder, uint32_t rx,
                                            uint32_t ry);

    // What LoadRegion found of a region's file.
    enum class FileState
    {
        Whole,      // all 64 slots are there
        Missing,    // no file
        Short,      // fewer bytes than 64 slots (its chunks that are there whole are known)
        Unreadable, // not a file, or it cannot be read: none of its chunks is known
    };
    // Learns which chunks of a region exist in its file (their generated flag); no cells are read.
    static FileState LoadRegion(Region& region, const std::filesystem::path& regionsFolder);
    // What a region's file says of its chunks, read apart from the region, so that a world's
    // files can be read on several threads at once while its regions are made.
    struct RegionFile
    {
        FileState state = FileState::Missing;
        uintmax_t size = 0;
        std::array<bool, Region::kSlots> generated{}; // by slot
    };
    // Reads what LoadRegion learns of a region's file (finishing a save cut short first); it
    // touches no region and prints nothing of what it found.
    static RegionFile ReadRegionFile(const std::filesystem::path& regionsFolder, uint32_t rx, uint32_t ry);
    // Gives a region what its file said, with the messages LoadRegion gives.
    static FileState ApplyRegionFile(Region& region, const RegionFile& file,
                                     const std::filesystem::path& regionsFolder);
    // Writes a region's chunks: a missing file is made with all 64 slots; in an existing file only
    // the slots of modified chunks are rewritten, in place. The chunks written are no longer
    // modified. False (with a message) when the file could not be opened or a write failed.
    // With `save`, the file or its slots become part of that save; the chunks count as written
    // once it is committed.
    // The slots held for chunks that left memory (see Hold) go into the file too.
    static bool SaveRegion(Region& region, const std::filesystem::path& regionsFolder,
                           Torvane::SaveTransaction* save = nullptr);
    bool SaveRegion(Region& region, Torvane::SaveTransaction& save);

    // Region files kept open while several chunks are read one after another (a few regions' worth
    // at a time around the player): each file is opened once, not once per chunk. Nothing may
    // write the files while they are held open.
    class OpenFiles
    {
    public:
        OpenFiles();
        ~OpenFiles();
        OpenFiles(const OpenFiles&) = delete;
        OpenFiles& operator=(const OpenFiles&) = delete;
        // The region's file, opened on first use; null when it cannot be opened (tried again next time).
        std::istream* Get(const std::filesystem::path& regionsFolder, uint32_t rx, uint32_t ry);

    private:
        struct File
        {
            uint32_t rx = 0;
            uint32_t ry = 0;
            std::unique_ptr<std::ifstream> in;
        };
        std::vector<File> files;
    };
    // Reads a chunk that came into view: its held slot when it has one, else its slot of the
    // region file (through `open` when given). False when it holds no cells or could not be read
    // (then it is not tried again while the world stays open). A chunk read from its held slot
    // counts as modified: its cells are not on disk yet.
    bool ReadChunk(Chunk& chunk, sf::Image& mapPicture, OpenFiles* open = nullptr);
    // Keeps the slots of the modified ones of chunks that leave memory until the next save; the
    // chunks are then no longer modified. False (with a message per chunk) when a slot could not
    // be made.
    bool Hold(const std::vector<Chunk*>& leaving);
    // Whether a chunk of the region waits in memory for the next save.
    bool HoldsAny(const Region& region) const;
    // The bytes held for chunks that left memory.
    size_t HeldBytes() const { return heldSlots.size() * static_cast<size_t>(Region::kSlotBytes); }
    // Forgets the chunks that could not be read (a world opened anew tries them again).
    void ForgetUnreadable() { unreadableChunks.clear(); }
    // Forgets the held slots: a world opened anew comes back as its last save left it.
    void ForgetHeld() { heldSlots.clear(); }

private:
    using HeldSlots = std::unordered_map<uint32_t, std::string>; // by chunk, the slot's bytes
    static bool SaveRegion(Region& region, const std::filesystem::path& regionsFolder,
                           Torvane::SaveTransaction* save, HeldSlots* held);
    // The slot bytes Chunk::Write makes for the chunks, in their order; empty when one failed.
    static std::vector<RegionJournal::Slot> SlotsOf(const std::vector<const Chunk*>& chunks,
                                                    bool clearSlotFirst);

    std::filesystem::path folder;
    std::unordered_set<uint32_t> unreadableChunks;
    HeldSlots heldSlots;
};
