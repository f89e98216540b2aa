#pragma once
// The world's region files: where they are, which chunks a file holds, reading a chunk's slot and
// writing the slots of chunks that changed. Slots of an existing file are rewritten in place
// through the journal, so a save cut short never leaves one half written; a new file is written
// whole, aside, and renamed into place. A slot that could not be read is remembered and not tried
// again while the world stays open, and it is never written over.
#include "engine/SaveTransaction.h"
#include "world/RegionJournal.h"

#include <cstdint>
#include <filesystem>
#include <unordered_set>
#include <vector>

class Chunk;
class Region;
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
    // Writes a region's chunks: a missing file is made with all 64 slots; in an existing file only
    // the slots of modified chunks are rewritten, in place. The chunks written are no longer
    // modified. False (with a message) when the file could not be opened or a write failed.
    // With `save`, the file or its slots become part of that save; the chunks count as written
    // once it is committed.
    static bool SaveRegion(Region& region, const std::filesystem::path& regionsFolder,
                           Torvane::SaveTransaction* save = nullptr);

    // Reads a chunk that came into view from its region file. False when it holds no cells or
    // could not be read (then it is not tried again while the world stays open).
    bool ReadChunk(Chunk& chunk, sf::Image& mapPicture);
    // Writes the modified ones of a region's chunks that leave memory into its existing file.
    // False (with a message per chunk) when the file is missing or a write failed.
    bool WriteBack(const Region& region, const std::vector<Chunk*>& leaving);
    // Forgets the chunks that could not be read (a world opened anew tries them again).
    void ForgetUnreadable() { unreadableChunks.clear(); }

private:
    // The slot bytes Chunk::Write makes for the chunks, in their order; empty when one failed.
    static std::vector<RegionJournal::Slot> SlotsOf(const std::vector<const Chunk*>& chunks,
                                                    bool clearSlotFirst);

    std::filesystem::path folder;
    std::unordered_set<uint32_t> unreadableChunks;
};
