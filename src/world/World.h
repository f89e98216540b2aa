#pragma once
// The live world: its regions and chunks, the cell reads every other part of the game uses, the
// region files, the timed block updates, the world-map picture and the Box2D world.
#include "world/Chunk.h"
#include "world/Region.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Block;
class b2World;

class World
{
public:
    static constexpr uint32_t kHeight = 2048;                                // every world is 8 regions tall
    static constexpr uint32_t kRegionCells = Region::kChunks * Chunk::kSize; // 256

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Sets the name and with it the world folder "Saves/Worlds/{}" and its "Regions" folder.
    void SetName(const std::string& worldName);

    // Size in cells. The width is a multiple of 256.
    void SetSize(uint32_t width, uint32_t height = kHeight);
    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    // Drops every region and makes the empty ones of the current size, row by row, so that
    // region (rx, ry) is at index ry * (width / 256) + rx.
    void MakeRegions();

    // The chunk at chunk coordinates, loaded or not; null outside the world.
    Chunk* GetChunk(uint16_t cx, uint16_t cy);
    // The block at a cell. Outside the world: Grass (solid ground walls the world in); in a chunk
    // that is not loaded: Air.
    Block& GetBlock(uint16_t x, uint16_t y, int layer);
    // The data byte at a cell; 0 outside the world or in a chunk that is not loaded.
    uint8_t GetBlockData(uint16_t x, uint16_t y, int layer);

    // Learns which chunks of a region exist in its file (their generated flag); no cells are read.
    void LoadRegion(Region& region, const std::filesystem::path& regionsFolder);
    // Writes every chunk of a region that may be written, in place, creating the file when it is
    // missing. False (with a message) when the file could not be opened or a write failed.
    bool SaveRegion(Region& region, const std::filesystem::path& regionsFolder);
    static std::filesystem::path RegionPath(const std::filesystem::path& regionsFolder, uint32_t rx,
                                            uint32_t ry);

    // Timed block updates go by block id: all cells of an id update together when its timer is due.
    // Once a frame, the timers advance, the visible chunks run their updates, and the due timers
    // restart.
    void AdvanceBlockTimers(float dt);
    void ResetDueBlockTimers();

    b2World& GetB2World() { return *physics; }

    std::string name;
    std::filesystem::path worldFolder;   // "Saves/Worlds/{name}"
    std::filesystem::path regionsFolder; // "{worldFolder}/Regions"
    std::vector<Region> regions;         // row by row
    Chunk::BlockTimers blockTimers;
    sf::Image worldMap; // one pixel per cell; painted as chunks are read and unloaded

private:
    uint32_t width = 8192;
    uint32_t height = kHeight;
    std::unique_ptr<b2World> physics;
};
