#include "world/RegionStore.h"

#include "engine/SafeFile.h"
#include "world/Chunk.h"
#include "world/Region.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <system_error>

namespace
{
uint32_t ChunkKey(const Chunk& chunk)
{
    return (chunk.cy << 16) | (chunk.cx & 0xFFFF);
}

// One slot's bytes read as if they lay at their place in the region file (what Chunk::Read seeks).
class SlotBuffer : public std::streambuf
{
public:
    SlotBuffer(const std::string& bytes, int slot) : base(static_cast<std::streamoff>(slot) * Region::kSlotBytes)
    {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override
    {
        const off_type from = dir == std::ios_base::beg   ? 0
                              : dir == std::ios_base::cur ? base + (gptr() - eback())
                                                          : base + (egptr() - eback());
        return seekpos(pos_type(from + off), which);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode) override
    {
        const off_type at = off_type(pos) - base;
        if (at < 0 || at > egptr() - eback()) return pos_type(off_type(-1));
        setg(eback(), eback() + at, egptr());
        return pos;
    }

private:
    std::streamoff base;
};

class SlotStream : public std::istream
{
public:
    SlotStream(const std::string& bytes, int slot) : std::istream(nullptr), buffer(bytes, slot) { rdbuf(&buffer); }

private:
    SlotBuffer buffer;
};
} // namespace

void RegionStore::SetFolder(const std::filesystem::path& regionsFolder)
{
    folder = regionsFolder;
    unreadableChunks.clear();
}

std::filesystem::path RegionStore::RegionPath(const std::filesystem::path& regionsFolder, uint32_t rx,
                                              uint32_t ry)
{
    return std::filesystem::path(regionsFolder.string() + "/" + Region::FileName(rx, ry));
}

RegionStore::FileState RegionStore::LoadRegion(Region& region, const std::filesystem::path& regionsFolder)
{
    return ApplyRegionFile(region, ReadRegionFile(regionsFolder, region.rx, region.ry), regionsFolder);
}

RegionStore::RegionFile RegionStore::ReadRegionFile(const std::filesystem::path& regionsFolder, uint32_t rx,
                                                    uint32_t ry)
{
    RegionFile file;
    const std::filesystem::path path = RegionPath(regionsFolder, rx, ry);
    std::error_code ec;
    // A link in a region file's place is never followed: it is unreadable, and so set aside.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    // A region never saved: its chunks are not generated.
    if (status.type() == std::filesystem::file_type::not_found)
    {
        file.state = FileState::Missing;
        return file;
    }
    // A save cut short is finished before anything is read.
    RegionJournal::Recover(path);
    file.state = FileState::Unreadable;
    if (ec || !std::filesystem::is_regular_file(status)) return file;
    file.size = std::filesystem::file_size(path, ec);
    if (ec) return file;
    // Each slot begins with its chunk's generated flag: only those bytes are read.
    std::vector<uint64_t> flags;
    flags.reserve(Region::kSlots);
    for (int slot = 0; slot < Region::kSlots; ++slot)
        flags.push_back(static_cast<uint64_t>(slot) * Region::kSlotBytes);
    const std::optional<std::vector<int>> generated = Torvane::ReadBytesAt(path, flags);
    if (!generated) return file;
    // A slot past the end of a short file holds nothing.
    for (int slot = 0; slot < Region::kSlots; ++slot)
        file.generated[static_cast<size_t>(slot)] = (*generated)[static_cast<size_t>(slot)] > 0;
    file.state = file.size < static_cast<uintmax_t>(Region::kFileBytes) ? FileState::Short : FileState::Whole;
    return file;
}

RegionStore::FileState RegionStore::ApplyRegionFile(Region& region, const RegionFile& file,
                                                    const std::filesystem::path& regionsFolder)
{
    switch (file.state)
    {
    case FileState::Missing:
        break;
    case FileState::Unreadable:
        // None of its chunks is loaded, so none is ever written over it.
        std::cout << "Failed to open Region: " << region.rx << "/" << region.ry << std::endl;
        for (Chunk& c : region.chunks)
            c.generated = false;
        break;
    case FileState::Short:
        region.shortFile = true;
        std::cout << "Region file is short: " << RegionPath(regionsFolder, region.rx, region.ry).string()
                  << " (" << file.size << " of " << Region::kFileBytes
                  << " bytes); the chunks it lacks are left as they are" << std::endl;
        [[fallthrough]];
    case FileState::Whole:
        for (Chunk& chunk : region.chunks)
            chunk.generated = file.generated[static_cast<size_t>(chunk.Slot())];
        break;
    }
    return file.state;
}

std::vector<RegionJournal::Slot> RegionStore::SlotsOf(const std::vector<const Chunk*>& chunks,
                                                      bool clearSlotFirst)
{
    // Chunk::Write puts a slot where it lies in the file; it writes into an image of the file here.
    std::stringstream image(std::string(static_cast<size_t>(Region::kFileBytes), '\0'),
                            std::ios::in | std::ios::out | std::ios::binary);
    for (const Chunk* chunk : chunks)
        if (!chunk->Write(image, clearSlotFirst)) return {};
    const std::string bytes = image.str();
    std::vector<RegionJournal::Slot> slots;
    slots.reserve(chunks.size());
    for (const Chunk* chunk : chunks)
        slots.emplace_back(
            chunk->Slot(),
            bytes.substr(static_cast<size_t>(chunk->Slot()) * Region::kSlotBytes, Region::kSlotBytes));
    return slots;
}

bool RegionStore::SaveRegion(Region& region, const std::filesystem::path& regionsFolder,
                             Torvane::SaveTransaction* save)
{
    return SaveRegion(region, regionsFolder, save, nullptr);
}

bool RegionStore::SaveRegion(Region& region, Torvane::SaveTransaction& save)
{
    return SaveRegion(region, folder, &save, &heldSlots);
}

bool RegionStore::SaveRegion(Region& region, const std::filesystem::path& regionsFolder,
                             Torvane::SaveTransaction* save, HeldSlots* held)
{
    const std::filesystem::path path = RegionPath(regionsFolder, region.rx, region.ry);
    std::error_code ec;
    std::filesystem::create_directories(regionsFolder, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    const bool existed = std::filesystem::exists(status);
    if (ec && existed)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    // Slots are written into the region's own file, never through a link in its place.
    if (std::filesystem::is_symlink(status))
    {
        std::cout << "Failed to write Region: " << path.string() << " (it is a symbolic link)" << std::endl;
        return false;
    }

    // The held slots of the region's chunks that are not in memory: a chunk in memory is newer
    // than its held slot and is written from its cells. Once the save counts, the file holds them.
    std::vector<std::pair<const Chunk*, const std::string*>> heldHere;
    std::vector<uint32_t> heldKeys;
    if (held)
        for (const Chunk& chunk : region.chunks)
            if (const auto it = held->find(ChunkKey(chunk)); it != held->end())
            {
                heldKeys.push_back(it->first);
                if (!chunk.loaded) heldHere.emplace_back(&chunk, &it->second);
            }
    const auto forgetHeld = [held, heldKeys]
    {
        if (held)
            for (const uint32_t key : heldKeys)
                held->erase(key);
    };

    if (!existed)
    {
        // A new file gets all 64 slots, and appears whole or not at all.
        std::vector<const Chunk*> all;
        for (const Chunk& chunk : region.chunks)
            all.push_back(&chunk);
        std::string image;
        for (const auto& [slot, bytes] : SlotsOf(all, true))
            image += bytes;
        if (image.size() == static_cast<size_t>(Region::kFileBytes))
            for (const auto& [chunk, bytes] : heldHere)
                image.replace(static_cast<size_t>(chunk->Slot()) * Region::kSlotBytes, Region::kSlotBytes, *bytes);
        if (image.size() != static_cast<size_t>(Region::kFileBytes) || !Torvane::SaveFile(save, path, image))
        {
            std::cout << "Failed to write Region: " << path.string() << std::endl;
            return false;
        }
        if (save)
        {
            save->OnCommitted(
                [&region, forgetHeld]
                {
                    region.shortFile = false;
                    for (Chunk& chunk : region.chunks)
                        chunk.modified = false;
                    forgetHeld();
                });
            return true;
        }
        region.shortFile = false;
        for (Chunk& chunk : region.chunks)
            chunk.modified = false;
        return true;
    }

    // An existing file is rewritten slot by slot in place and never truncated. Only the chunks
    // whose cells changed since their slot was read or written are written: every other slot keeps
    // its bytes. A chunk whose cells are only on disk is left alone, and so is every slot a short
    // file lacks or holds in part.
    std::vector<Chunk*> chunks;
    for (Chunk& chunk : region.chunks)
    {
        const bool hasCells = chunk.layers[0].ids.size() == static_cast<size_t>(Chunk::kCells);
        if (!chunk.modified || (chunk.generated && !hasCells) || (region.shortFile && !chunk.loaded))
            continue;
        chunks.push_back(&chunk);
    }
    if (chunks.empty() && heldHere.empty()) return true;
    std::vector<RegionJournal::Slot> slots = SlotsOf({chunks.begin(), chunks.end()}, false);
    if (slots.size() != chunks.size())
    {
        std::cout << "Failed to write Region: " << path.string() << std::endl;
        return false;
    }
    for (const auto& [chunk, bytes] : heldHere)
        slots.emplace_back(chunk->Slot(), *bytes);
    if (save)
    {
        // A slot write of the streaming that was cut goes in first: it is older than this save.
        if (!RegionJournal::Recover(path))
        {
            std::cout << "Failed to write Region: " << path.string() << std::endl;
            return false;
        }
        for (const auto& [slot, bytes] : slots)
            if (!save->Patch(path, static_cast<uint64_t>(slot) * Region::kSlotBytes, bytes)) return false;
        save->OnCommitted(
            [chunks, forgetHeld]
            {
                for (Chunk* chunk : chunks)
                    chunk->modified = false;
                forgetHeld();
            });
        return true;
    }
    if (!RegionJournal::WriteSlots(path, slots))
    {
        std::cout << "Failed to write Region: " << path.string() << std::endl;
        return false;
    }
    for (Chunk* chunk : chunks)
        chunk->modified = false;
    forgetHeld();
    return true;
}

RegionStore::OpenFiles::OpenFiles() = default;
RegionStore::OpenFiles::~OpenFiles() = default;

std::istream* RegionStore::OpenFiles::Get(const std::filesystem::path& regionsFolder, uint32_t rx,
                                          uint32_t ry)
{
    for (const File& file : files)
        if (file.rx == rx && file.ry == ry) return file.in.get();
    const std::filesystem::path path = RegionPath(regionsFolder, rx, ry);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return nullptr;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) return nullptr;
    files.push_back({rx, ry, std::move(in)});
    return files.back().in.get();
}

bool RegionStore::ReadChunk(Chunk& chunk, sf::Image& mapPicture, OpenFiles* open)
{
    if (!chunk.generated || unreadableChunks.count(ChunkKey(chunk))) return false;
    if (const auto held = heldSlots.find(ChunkKey(chunk)); held != heldSlots.end())
    {
        // The held slot is the chunk's newest copy: the file holds what the last save left.
        SlotStream in(held->second, chunk.Slot());
        if (!chunk.Read(in, mapPicture)) return false;
        chunk.modified = true;
        return true;
    }
    const uint32_t rx = chunk.cx / Region::kChunks;
    const uint32_t ry = chunk.cy / Region::kChunks;
    OpenFiles once;
    std::istream* in = (open ? open : &once)->Get(folder, rx, ry);
    if (!in)
    {
        std::cout << "Failed to open Region: " << rx << "/" << ry << std::endl;
        unreadableChunks.insert(ChunkKey(chunk));
        return false;
    }
    if (chunk.Read(*in, mapPicture)) return true;
    // A slot that could not be read is not tried again every frame; it stays on disk as it is.
    if (chunk.generated) unreadableChunks.insert(ChunkKey(chunk));
    return false;
}

bool RegionStore::Hold(const std::vector<Chunk*>& leaving)
{
    std::vector<const Chunk*> changed;
    for (const Chunk* chunk : leaving)
        if (chunk->modified) changed.push_back(chunk);
    const std::vector<RegionJournal::Slot> slots = SlotsOf(changed, false);
    if (slots.size() != changed.size())
    {
        for (const Chunk* chunk : leaving)
            std::cout << "Failed to write Chunk: " << chunk->cx << " / " << chunk->cy << std::endl;
        return false;
    }
    for (size_t i = 0; i < changed.size(); ++i)
        heldSlots[ChunkKey(*changed[i])] = slots[i].second;
    for (Chunk* chunk : leaving)
        chunk->modified = false;
    return true;
}

bool RegionStore::HoldsAny(const Region& region) const
{
    if (heldSlots.empty()) return false;
    return std::any_of(region.chunks.begin(), region.chunks.end(),
                       [this](const Chunk& chunk) { return heldSlots.count(ChunkKey(chunk)) != 0; });
}
