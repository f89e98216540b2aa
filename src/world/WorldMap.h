#pragma once
// The world's cells: the regions and their chunks, the size, reading and writing blocks, and the
// world map picture that chunks paint as they are read and dropped. It knows nothing of files,
// physics or the player.
//
// Cells are addressed by x (right) and y (down); chunk = cell >> 5, cell in chunk = cell & 31.
// Every edit marks its chunk modified, so that a save writes only the chunks that changed.
#include "world/Chunk.h"
#include "world/Region.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <vector>

class Block;
class BlockRegistry;

// What a cell read finds: a loaded cell, a cell whose chunk is not in memory, or no cell at all
// (outside the world). Each caller chooses what the two missing answers stand for.
enum class CellState
{
    Loaded,
    NotLoaded,
    Outside
};

struct CellRead
{
    CellState state = CellState::Outside;
    uint16_t id = 0;              // the cell's block id when loaded
    uint8_t data = 0;             // the cell's data byte when loaded
    const Block* block = nullptr; // the registry's block of `id` when loaded (and a registry exists)

    bool Loaded() const { return state == CellState::Loaded; }
};

class WorldMap
{
public:
    // `blocks`: the registry the cells' ids are read by (the world's); its chunks read by it too.
    explicit WorldMap(BlockRegistry* blocks = nullptr) : blocks(blocks) {}

    static constexpr uint32_t kHeight = 2048;                                // every world is 8 regions tall
    static constexpr uint32_t kRegionCells = Region::kChunks * Chunk::kSize; // 256
    // The block a cell that is not there reads as: outside the world, solid ground (it walls the
    // world in). The player's moves and its block cursor read a cell of a chunk that is not in
    // memory as it too, so nothing walks, builds or digs into what is not known yet; the world's
    // own reads take such a cell for Air.
    static constexpr uint16_t kMissingCell = BlockId::Grass;

    // Size in cells. The width is a multiple of 256.
    void SetSize(uint32_t width, uint32_t height = kHeight);
    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    // Drops every region and makes the empty ones of the current size, row by row, so that
    // region (rx, ry) is at index ry * (width / 256) + rx.
    void MakeRegions();
    std::vector<Region>& Regions() { return regions; }
    const std::vector<Region>& Regions() const { return regions; }

    // The chunk at chunk coordinates, loaded or not; null outside the world.
    Chunk* GetChunk(uint16_t cx, uint16_t cy);
    const Chunk* GetChunk(uint16_t cx, uint16_t cy) const;

    // The one answer to "what is in this cell". A layer outside 0-2 reads as outside the world.
    CellRead Read(int32_t x, int32_t y, uint8_t layer) const;

    enum class Write
    {
        Refused,   // the chunk is missing or not loaded, or the id is not a registered block
        Unchanged, // the cell already held the block and data
        Written
    };
    // Writes a block and its data byte into a loaded chunk. The layer's picture is marked for
    // rebuilding, with the bordering chunks' when the cell lies on an edge, the chunk's light when
    // the change may move it, and the chunk is marked modified. No block hook runs here.
    Write SetBlock(uint16_t id, int32_t x, int32_t y, int layer, uint8_t data);
    // Writes only the data byte, with the same marks.
    Write SetBlockData(int32_t x, int32_t y, int layer, uint8_t data);

    // One pixel per cell; painted as chunks are read and unloaded.
    sf::Image& Picture() { return picture; }
    const sf::Image& Picture() const { return picture; }

private:
    // The loaded chunk holding a cell of a layer and the cell's index, or null.
    Chunk* LoadedChunk(int32_t x, int32_t y, int layer, size_t& index);
    void RefreshBorders(const Chunk& chunk, int lx, int ly, int layer);

    BlockRegistry* blocks = nullptr;
    std::vector<Region> regions; // row by row
    uint32_t width = 8192;
    uint32_t height = kHeight;
    sf::Image picture;
};

// Inline: every cell read goes through it, and the liquid pass reads millions of cells a second.
inline const Chunk* WorldMap::GetChunk(uint16_t cx, uint16_t cy) const
{
    // The world is 8 regions tall, so a row holds a eighth of them.
    const size_t regionCount = regions.size();
    const size_t perRow = regionCount / 8;
    const size_t rx = cx >> 3;
    if (rx >= perRow) return nullptr;
    const size_t index = static_cast<size_t>(cy >> 3) * perRow + rx;
    if (index >= regionCount) return nullptr;
    const Region& region = regions[index];
    const size_t slot = static_cast<size_t>((cx & 7) + (cy & 7) * 8);
    return slot < region.chunks.size() ? &region.chunks[slot] : nullptr;
}
