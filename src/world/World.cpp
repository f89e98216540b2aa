#include "world/World.h"

#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <fstream>
#include <iostream>
#include <system_error>

World::World() : physics(std::make_unique<b2World>(b2Vec2(0.0f, -25.0f))) {}

World::~World() = default;

void World::SetName(const std::string& worldName)
{
    name = worldName;
    worldFolder = std::filesystem::path("Saves/Worlds/" + name);
    regionsFolder = std::filesystem::path(worldFolder.string() + "/Regions");
}

void World::SetSize(uint32_t newWidth, uint32_t newHeight)
{
    width = newWidth;
    height = newHeight;
}

void World::MakeRegions()
{
    regions.clear();
    const uint32_t perRow = width / kRegionCells;
    const uint32_t rows = height / kRegionCells;
    regions.reserve(static_cast<size_t>(perRow) * rows);
    for (uint32_t ry = 0; ry < rows; ++ry)
        for (uint32_t rx = 0; rx < perRow; ++rx)
            regions.emplace_back(rx, ry);
}

Chunk* World::GetChunk(uint16_t cx, uint16_t cy)
{
    // The world is 8 regions tall, so a row holds a eighth of them.
    const size_t regionCount = regions.size();
    const size_t perRow = regionCount / 8;
    const size_t rx = cx >> 3;
    if (rx >= perRow) return nullptr;
    const size_t index = static_cast<size_t>(cy >> 3) * perRow + rx;
    if (index >= regionCount) return nullptr;
    Region& region = regions[index];
    const size_t slot = static_cast<size_t>((cx & 7) + (cy & 7) * 8);
    return slot < region.chunks.size() ? &region.chunks[slot] : nullptr;
}

Block& World::GetBlock(uint16_t x, uint16_t y, int layer)
{
    if (Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5)))
        return chunk->GetBlock(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), layer);
    return BlockRegistry::Get()->GetBlock(BlockId::Grass);
}

uint8_t World::GetBlockData(uint16_t x, uint16_t y, int layer)
{
    if (Chunk* chunk = GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5)))
        return chunk->GetBlockData(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), layer);
    return 0;
}

std::filesystem::path World::RegionPath(const std::filesystem::path& folder, uint32_t rx, uint32_t ry)
{
    return std::filesystem::path(folder.string() + "/" + Region::FileName(rx, ry));
}

void World::LoadRegion(Region& region, const std::filesystem::path& folder)
{
    const std::filesystem::path path = RegionPath(folder, region.rx, region.ry);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return; // a region never saved: its chunks are not generated
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cout << "Failed to open Region: " << region.rx << "/" << region.ry << std::endl;
        return;
    }
    for (Chunk& chunk : region.chunks)
    {
        in.clear();
        in.seekg(static_cast<std::streamoff>(chunk.Slot()) * Region::kSlotBytes);
        char generated = 0;
        // A slot past the end of a short file holds nothing.
        chunk.generated = in.get(generated) && generated != 0;
    }
}

bool World::SaveRegion(Region& region, const std::filesystem::path& folder)
{
    const std::filesystem::path path = RegionPath(folder, region.rx, region.ry);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    const bool existed = std::filesystem::exists(path, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << path.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    // An existing file is rewritten slot by slot in place and never truncated: a failed save
    // leaves every slot it did not reach as it was.
    std::fstream file(path, existed ? (std::ios::in | std::ios::out | std::ios::binary)
                                    : (std::ios::out | std::ios::binary));
    if (!file)
    {
        std::cout << "Failed to write Region: " << path.string() << std::endl;
        return false;
    }
    for (const Chunk& chunk : region.chunks)
        if (!chunk.Write(file, !existed))
        {
            std::cout << "Failed to write Region: " << path.string() << " (chunk " << chunk.cx << " / "
                      << chunk.cy << ")" << std::endl;
            return false;
        }
    file.flush();
    if (!file)
    {
        std::cout << "Failed to write Region: " << path.string() << std::endl;
        return false;
    }
    return true;
}

void World::AdvanceBlockTimers(float dt)
{
    for (auto& [id, timer] : blockTimers)
        timer += dt;
}

void World::ResetDueBlockTimers()
{
    BlockRegistry* registry = BlockRegistry::Get();
    if (!registry) return;
    for (auto& [id, timer] : blockTimers)
        if (timer >= registry->GetBlock(id).GetUpdateInterval()) timer = 0.0f;
}
