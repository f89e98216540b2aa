// Reads a saved world for the whole-game tests, without a window.
//   world_probe pos <world folder>            the player position of the world header: "pos x y",
//                                             then its respawn point: "respawn x y"
//   world_probe setpos <world folder> <x> <y> writes a player position into the world header
//   world_probe broken <before> <after>       cells of layer 0 that held a block in the Regions
//                                             folder <before> and hold air in <after> (the Regions
//                                             folder of a saved world): "dug n",
//                                             then one "cell x y" line per cell
#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "world/Chunk.h"
#include "world/Region.h"
#include "world/WorldHeader.h"
#include "world/blocks/BlockRegistry.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
std::optional<WorldHeader> ReadHeader(const fs::path& folder)
{
    std::ifstream in(folder / WorldHeader::kFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::optional<WorldHeader> header = WorldHeader::Decode(bytes.str(), error);
    if (!header) std::cerr << "bad header: " << error << std::endl;
    return header;
}

int Position(const fs::path& folder)
{
    const std::optional<WorldHeader> header = ReadHeader(folder);
    if (!header) return 1;
    std::cout << "pos " << header->playerPosition.x << " " << header->playerPosition.y << std::endl;
    std::cout << "respawn " << header->respawnPoint.x << " " << header->respawnPoint.y << std::endl;
    return 0;
}

int SetPosition(const fs::path& folder, float x, float y)
{
    std::optional<WorldHeader> header = ReadHeader(folder);
    if (!header) return 1;
    header->playerPosition = sf::Vector2f(x, y);
    std::ofstream out(folder / WorldHeader::kFileName, std::ios::binary | std::ios::trunc);
    out << header->Encode();
    return out.good() ? 0 : 1;
}

int Broken(const fs::path& before, const fs::path& after)
{
    // The saved world's size decides which chunks lie inside it.
    const std::optional<WorldHeader> header = ReadHeader(after.parent_path());
    if (!header) return 1;
    BlockRegistry::Holder blocks;
    ItemRegistry items;
    RegisterItems(items);
    Torvane::SoundPlayer silent(Torvane::SoundPlayer::Mode::Silent);
    Torvane::Random random(1);
    World world{ModelServices{Torvane::ResourceManager::Instance(), silent, random, items, &blocks.blocks}};
    world.SetSize(static_cast<uint32_t>(header->width), static_cast<uint32_t>(header->height));
    sf::Image map; // painted by the reads, not looked at
    map.create(static_cast<unsigned>(header->width), static_cast<unsigned>(header->height));
    std::vector<std::pair<int, int>> cells;
    for (const fs::directory_entry& entry : fs::directory_iterator(before))
    {
        unsigned rx = 0, ry = 0;
        if (std::sscanf(entry.path().filename().string().c_str(), "%u_%u.bin", &rx, &ry) != 2) continue;
        Region old(rx, ry, &blocks.blocks), now(rx, ry, &blocks.blocks);
        world.LoadRegion(old, before);
        world.LoadRegion(now, after);
        std::ifstream oldFile(before / Region::FileName(rx, ry), std::ios::binary);
        std::ifstream nowFile(after / Region::FileName(rx, ry), std::ios::binary);
        for (size_t c = 0; c < old.chunks.size(); ++c)
        {
            old.chunks[c].Read(oldFile, map);
            now.chunks[c].Read(nowFile, map);
            const Chunk::Layer& a = old.chunks[c].layers[0];
            const Chunk::Layer& b = now.chunks[c].layers[0];
            if (a.ids.size() != Chunk::kCells || b.ids.size() != Chunk::kCells) continue;
            for (int i = 0; i < Chunk::kCells; ++i)
            {
                if (a.ids[i] == 0 || b.ids[i] != 0) continue;
                const int cx = static_cast<int>(old.chunks[c].cx);
                const int cy = static_cast<int>(old.chunks[c].cy);
                cells.emplace_back(cx * Chunk::kSize + i % Chunk::kSize, cy * Chunk::kSize + i / Chunk::kSize);
            }
        }
    }
    std::cout << "dug " << cells.size() << std::endl;
    for (const auto& [x, y] : cells)
        std::cout << "cell " << x << " " << y << std::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "pos") return Position(args[1]);
    if (args.size() == 4 && args[0] == "setpos") return SetPosition(args[1], std::stof(args[2]), std::stof(args[3]));
    if (args.size() == 3 && args[0] == "broken") return Broken(args[1], args[2]);
    std::cerr << "usage: world_probe pos <world folder> | setpos <world folder> <x> <y> | broken <before Regions> <after Regions>" << std::endl;
    return 2;
}
