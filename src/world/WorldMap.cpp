#include "world/WorldMap.h"

#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

#include <iostream>

void WorldMap::SetSize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void WorldMap::MakeRegions()
{
    regions.clear();
    const uint32_t perRow = width / kRegionCells;
    const uint32_t rows = height / kRegionCells;
    regions.reserve(static_cast<size_t>(perRow) * rows);
    for (uint32_t ry = 0; ry < rows; ++ry)
        for (uint32_t rx = 0; rx < perRow; ++rx)
            regions.emplace_back(rx, ry, blocks);
}

Chunk* WorldMap::GetChunk(uint16_t cx, uint16_t cy)
{
    return const_cast<Chunk*>(static_cast<const WorldMap&>(*this).GetChunk(cx, cy));
}

CellRead WorldMap::Read(int32_t x, int32_t y, uint8_t layer) const
{
    CellRead cell;
    if (x < 0 || y < 0 || x > UINT16_MAX || y > UINT16_MAX || layer >= Chunk::kLayers) return cell;
    const Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk) return cell;
    cell.state = CellState::NotLoaded;
    const Chunk::Layer& l = chunk->layers[layer];
    const auto index = static_cast<size_t>(Chunk::Index(x & 31, y & 31));
    // A chunk is loaded exactly while its layers hold the cells.
    if (index >= l.ids.size() || index >= l.data.size()) return cell;
    cell.state = CellState::Loaded;
    cell.id = l.ids[index];
    cell.data = l.data[index];
    if (BlockRegistry* registry = blocks) cell.block = &registry->GetBlock(cell.id);
    return cell;
}

Chunk* WorldMap::LoadedChunk(int32_t x, int32_t y, int layer, size_t& index)
{
    if (x < 0 || y < 0 || x > UINT16_MAX || y > UINT16_MAX || layer < 0 || layer >= Chunk::kLayers)
        return nullptr;
    Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk || !chunk->loaded) return nullptr;
    index = static_cast<size_t>(Chunk::Index(x & 31, y & 31));
    const Chunk::Layer& l = chunk->layers[layer];
    if (index >= l.ids.size() || index >= l.data.size()) return nullptr;
    return chunk;
}

// Marks the same layer of the chunks that share a border with a cell on its chunk's edge, so that
// their pictures, which look across the border, are redrawn.
void WorldMap::RefreshBorders(const Chunk& chunk, int lx, int ly, int layer)
{
    auto mark = [&](uint32_t cx, uint32_t cy)
    {
        if (Chunk* neighbour = GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)))
            neighbour->layers[layer].dirty = true;
    };
    if (lx == 0)
        mark(chunk.cx - 1, chunk.cy);
    else if (lx == Chunk::kSize - 1)
        mark(chunk.cx + 1, chunk.cy);
    if (ly == 0)
        mark(chunk.cx, chunk.cy - 1);
    else if (ly == Chunk::kSize - 1)
        mark(chunk.cx, chunk.cy + 1);
}

WorldMap::Write WorldMap::SetBlock(uint16_t id, int32_t x, int32_t y, int layer, uint8_t data)
{
    size_t index = 0;
    Chunk* chunk = LoadedChunk(x, y, layer, index);
    if (!chunk) return Write::Refused;
    Chunk::Layer& l = chunk->layers[layer];
    if (l.ids[index] == id && l.data[index] == data) return Write::Unchanged;
    BlockRegistry& registry = *blocks;
    if (!registry.IsRegistered(id))
    {
        // A cell holding an unknown id would complain at every read for as long as it exists.
        std::cout << "Refused to set unregistered Block ID " << id << " at " << x << " / " << y << std::endl;
        return Write::Refused;
    }

    const Block& block = registry.GetBlock(id);
    // A light-giving block only changes the light when it gives another level than the block it
    // replaces; any other block may uncover or cover light, so the light is always recomputed.
    if (block.light == 0 || block.light != registry.GetBlock(l.ids[index]).light) chunk->lightDirty = true;
    l.ids[index] = id;
    l.data[index] = data;
    l.dirty = true;
    chunk->modified = true;
    ++chunk->cellChanges;
    RefreshBorders(*chunk, x & 31, y & 31, layer);
    return Write::Written;
}

WorldMap::Write WorldMap::SetBlockData(int32_t x, int32_t y, int layer, uint8_t data)
{
    size_t index = 0;
    Chunk* chunk = LoadedChunk(x, y, layer, index);
    if (!chunk) return Write::Refused;
    Chunk::Layer& l = chunk->layers[layer];
    if (l.data[index] == data) return Write::Unchanged;
    l.data[index] = data;
    l.dirty = true;
    chunk->modified = true;
    ++chunk->cellChanges;
    RefreshBorders(*chunk, x & 31, y & 31, layer);
    return Write::Written;
}
