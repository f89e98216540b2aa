// A region file's chunk slot: any bytes either leave the chunk unloaded or give cells the game
// knows; a slot that was read writes back and reads again to the same cells.
#include "FuzzSupport.h"
#include "world/Chunk.h"
#include "world/Region.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/Image.hpp>

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BlockRegistry& registry = []() -> BlockRegistry&
    {
        fuzzing::Setup();
        static BlockRegistry blocks;
        blocks.RegisterAll();
        return blocks;
    }();
    static sf::Image map = []
    {
        sf::Image image;
        image.create(256, 2048);
        return image;
    }();

    // The region's first chunk: its slot starts the file.
    Chunk chunk(0, 0, &registry);
    chunk.generated = true;
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::istringstream in(file);
    if (!chunk.Read(in, map)) return 0;

    for (const Chunk::Layer& layer : chunk.layers)
    {
        if (layer.ids.size() != Chunk::kCells || layer.data.size() != Chunk::kCells) std::abort();
        for (uint16_t id : layer.ids)
            if (!registry.IsRegistered(id)) std::abort();
    }
    if (chunk.biome < 0 || chunk.biome > 15 || chunk.depthBand < 0 || chunk.depthBand > 4) std::abort();

    std::stringstream out(std::string(Region::kSlotBytes, '\0'));
    if (!chunk.Write(out, false)) std::abort();
    Chunk again(0, 0, &registry);
    again.generated = true;
    std::istringstream back(out.str());
    if (!again.Read(back, map)) std::abort();
    for (int l = 0; l < Chunk::kLayers; ++l)
        if (again.layers[l].ids != chunk.layers[l].ids || again.layers[l].data != chunk.layers[l].data)
            std::abort();
    return 0;
}
