#include "world/gen/WorldGenerator.h"

#include "engine/SaveTransaction.h"
#include "world/LoadingStatus.h"
#include "world/RegionStore.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/gen/ParallelFor.h"
#include "world/gen/PngWriter.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Clock.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}

// Palette index of every block id in the world picture, and the palette itself (index 0 is the
// colour of ids without one of their own).
struct PicturePalette
{
    std::array<uint8_t, 65536> index{};
    std::vector<sf::Color> colours;

    PicturePalette()
    {
        colours.push_back(WorldGenerator::PictureColour(0xFFFF));
        for (uint32_t id = 0; id < index.size(); id++)
        {
            const sf::Color c = WorldGenerator::PictureColour(static_cast<uint16_t>(id));
            size_t i = 0;
            while (i < colours.size() && colours[i] != c)
                i++;
            if (i == colours.size()) colours.push_back(c);
            index[id] = static_cast<uint8_t>(i);
        }
    }
};

const PicturePalette& Palette()
{
    static const PicturePalette palette;
    return palette;
}
} // namespace

WorldGenerator::WorldGenerator(Inventory* inventory, InteractableStore* interactables)
    : inventory(inventory), interactables(interactables)
{
}

bool WorldGenerator::Prepare(WorldSettings& newSettings)
{
    const int32_t w = newSettings.width;
    const int32_t h = newSettings.height;
    // Cells are 16-bit coordinates and chunks 32 cells; the curves must cover every column.
    if (w <= 0 || h <= 0 || w % 32 != 0 || h % 32 != 0 || w > 65536 || h > 65536)
    {
        std::cout << "Cannot generate a world of " << w << " x " << h << " cells" << std::endl;
        return false;
    }
    if (!newSettings.HasAllNoise() || newSettings.surfaceCurve.size() < (size_t)w ||
        newSettings.demonCurve.size() < (size_t)w || newSettings.hellCurve.size() < (size_t)w)
    {
        std::cout << "Cannot generate a world: its settings are not initialised" << std::endl;
        return false;
    }

    settings = &newSettings;
    seed = settings->seed;
    rng.seed(static_cast<std::mt19937::result_type>(static_cast<uint32_t>(seed)));
    width = w;
    height = h;

    // One allocation for every cell, whose pages read as zero until the stages first write them:
    // nothing is cleared here, and each page is touched first by the thread that fills it.
    if (!cells.Reset(width, height))
    {
        std::cout << "Cannot generate a world of " << w << " x " << h << " cells: out of memory" << std::endl;
        layers.clear();
        dataPlanes.clear();
        return false;
    }
    layers.resize(kLayers);
    dataPlanes.resize(kLayers);
    for (int l = 0; l < kLayers; l++)
    {
        dataPlanes[l] = cells.Data(l);
        layers[l] = {cells.Ids(l), dataPlanes[l].ReadOnly()};
    }
    rowHoldsData.assign(static_cast<size_t>(kLayers) * height, 0);
    // The pages the stages write all over are brought in here, a band at a time on every thread,
    // with one call per band rather than one fault per page as the stages first write them (a
    // fault costs far more than the page's share of the call, in a virtual machine most of all):
    // the terrain stage writes every id of layers 0 and 1, props are scattered over layer 2 and
    // its data. The data of layers 0 and 1 are left out: only structures write any, on few rows.
    GenParallel::For(height, 64, GenParallel::ThreadCount(threads),
                     [&](int first, int end)
                     {
                         for (int l = 0; l < kLayers; l++)
                             cells.TouchIds(l, first, end);
                         cells.TouchData(2, first, end);
                     });
    chunkInfo.assign(height / 32, std::vector<ChunkGenInfo>(width / 32));

    surfaceRows.resize(width);
    demonRows.resize(width);
    hellRows.resize(width);
    for (int x = 0; x < width; x++)
    {
        surfaceRows[x] = static_cast<uint16_t>(settings->GetSurfaceHeight(x));
        demonRows[x] = static_cast<uint16_t>(settings->GetDemonLine(x));
        hellRows[x] = static_cast<uint16_t>(settings->GetHellFloor(x));
    }
    return true;
}

bool WorldGenerator::Generate(WorldSettings& newSettings, sf::Image& worldImage)
{
    if (!Generate(newSettings)) return false;
    PaintWorldImage(worldImage);
    return true;
}

bool WorldGenerator::Generate(WorldSettings& newSettings)
{
    sf::Clock clock;
    auto lap = [&clock](const char* text) { std::cout << text << clock.restart().asSeconds() << std::endl; };

    lap("Time to generate at start : ");
    if (!Prepare(newSettings)) return false;
    lap("Time to generate resize : ");
    GenerateBiomes();
    lap("Time to generate biome : ");
    GenerateTerrain();
    lap("Time to generate surface : ");
    GenerateCaves();
    lap("Time to generate cave : ");
    lap("Time to generate wall : ");
    UnifyLiquids(width, height);
    lap("unifyLiquid time : ");
    PlaceStructures();
    lap("Time to generate struct : ");
    PlaceProps();
    lap("Time to generate props : ");
    SaveWorldPicture("world.png");
    lap("Time to generate with image: ");
    return true;
}

sf::Color WorldGenerator::PictureColour(uint16_t id)
{
    switch (id)
    {
    case BlockId::Air:
        return {178, 255, 251};
    case BlockId::Dirt:
        return {152, 89, 31};
    case BlockId::Grass:
        return {0, 255, 0};
    case BlockId::Stone:
        return {144, 144, 144};
    case BlockId::Deep_Stone:
        return {111, 111, 111};
    case BlockId::Demon_Stone:
        return {94, 0, 0};
    case BlockId::Sand:
    case BlockId::Sand_Stone:
        return {250, 255, 165};
    case BlockId::Snow:
        return {230, 230, 230};
    case BlockId::Water:
        return {0, 0, 255};
    case BlockId::Lava:
        return {255, 112, 0};
    case BlockId::Coal_Ore:
    case BlockId::Deep_Coal_Ore:
    case BlockId::Demon_Coal_Ore:
        return {35, 35, 35};
    case BlockId::Iron_Ore:
    case BlockId::Deep_Iron_Ore:
        return {120, 100, 100};
    case BlockId::Gold_Ore:
    case BlockId::Deep_Gold_Ore:
        return {255, 187, 62};
    case BlockId::Diamond_Ore:
    case BlockId::Deep_Diamond_Ore:
        return {62, 225, 255};
    case BlockId::Copper_Ore:
    case BlockId::Deep_Copper_Ore:
        return {98, 172, 131};
    case BlockId::Sugilite_Ore:
    case BlockId::Deep_Sugilite_Ore:
    case BlockId::Demon_Sugilite_Ore:
        return {120, 0, 226};
    case BlockId::Jade_Ore:
    case BlockId::Deep_Jade_Ore:
        return {18, 117, 17};
    case BlockId::Amber_Ore:
    case BlockId::Deep_Amber_Ore:
        return {226, 135, 0};
    case BlockId::Vanadium_Ore:
    case BlockId::Deep_Vanadium_Ore:
    case BlockId::Demon_Vanadium_Ore:
        return {193, 0, 0};
    case BlockId::Tourmaline_Ore:
    case BlockId::Deep_Tourmaline_Ore:
    case BlockId::Demon_Tourmaline_Ore:
        return {255, 161, 230};
    case BlockId::Uranium_Ore:
    case BlockId::Deep_Uranium_Ore:
    case BlockId::Demon_Uranium_Ore:
        return {155, 255, 0};
    case BlockId::Chest:
    case BlockId::Furnace:
    case BlockId::Mold:
        return {255, 0, 255};
    default:
        if (id >= BlockId::PalmTrunk && id <= BlockId::SpruceLeaf) return {255, 0, 255};
        return {0, 0, 0};
    }
}

void WorldGenerator::PaintWorldImage(sf::Image& worldImage) const
{
    if (worldImage.getSize() != sf::Vector2u((unsigned)width, (unsigned)height))
        worldImage.create((unsigned)width, (unsigned)height, PictureColour(BlockId::Air));
    const PicturePalette& palette = Palette();
    GenParallel::For(height, 64, GenParallel::ThreadCount(threads),
                     [&](int first, int end)
                     {
                         for (int y = first; y < end; y++)
                         {
                             const uint16_t* ids = layers[0].ids[y].data();
                             for (int x = 0; x < width; x++)
                                 worldImage.setPixel((unsigned)x, (unsigned)y,
                                                     palette.colours[palette.index[ids[x]]]);
                         }
                     });
}

bool WorldGenerator::SaveWorldPicture(const std::filesystem::path& file) const
{
    const PicturePalette& palette = Palette();
    return PngWriter::WriteIndexed(file, width, height, palette.colours,
                                   [&](int y, uint8_t* out)
                                   {
                                       const uint16_t* ids = layers[0].ids[y].data();
                                       for (int x = 0; x < width; x++)
                                           out[x] = palette.index[ids[x]];
                                   });
}

void WorldGenerator::BuildRegions(std::vector<Region>& regions)
{
    const int cellsPerRegion = Region::kChunks * Chunk::kSize;
    const int across = width / cellsPerRegion;
    const int down = height / cellsPerRegion;
    regions.reserve(regions.size() + (size_t)across * down);
    for (int ry = 0; ry < down; ry++)
    {
        // The regions of a band are filled on several threads, each allocating the chunks it
        // fills; they are appended in order whatever thread filled them.
        const size_t first = regions.size();
        for (int rx = 0; rx < across; rx++)
            regions.emplace_back((uint32_t)rx, (uint32_t)ry);
        GenParallel::For(across, 1, GenParallel::ThreadCount(threads),
                         [&](int begin, int end)
                         {
                             for (int rx = begin; rx < end; rx++)
                                 FillRegion(regions[first + rx]);
                         });
        // The rows down to this band are in the regions now; giving them back as we go keeps the
        // grid and the regions from both being whole in memory at once.
        cells.ReleaseRows(0, (ry + 1) * cellsPerRegion);
    }
    cells.ReleaseRows(0, height);
    layers.clear();
    dataPlanes.clear();
}

void WorldGenerator::WriteRegionFile(int rx, int ry, std::string& file) const
{
    file.resize(static_cast<size_t>(Region::kFileBytes));
    auto* out = reinterpret_cast<uint8_t*>(file.data());
    auto putI32 = [](uint8_t* p, int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<uint8_t>(u >> (8 * i));
    };
    auto slotAt = [out](int cx, int cy)
    { return out + static_cast<size_t>(cy * Region::kChunks + cx) * Region::kSlotBytes; };
    for (int cy = 0; cy < Region::kChunks; ++cy)
        for (int cx = 0; cx < Region::kChunks; ++cx)
        {
            const ChunkGenInfo& info = chunkInfo[ry * Region::kChunks + cy][rx * Region::kChunks + cx];
            uint8_t* slot = slotAt(cx, cy);
            slot[0] = 1; // generated
            putI32(slot + 1, info.biome);
            putI32(slot + 5, info.depthBand);
        }

    // The cells go a row of the region at a time, all its chunks across: each plane of the grid is
    // read in runs as wide as the region, not a chunk's width at a time, so that the reads stream
    // instead of each landing on a page and a cache line of its own.
    const int x0 = rx * Region::kChunks * Chunk::kSize;
    constexpr size_t kRecordRowBytes = static_cast<size_t>(Chunk::kSize) * Region::kCellBytes;
    static constexpr std::array<uint8_t, Region::kChunks * Chunk::kSize> kNoData{};
    for (int cy = 0; cy < Region::kChunks; ++cy)
        for (int ly = 0; ly < Chunk::kSize; ++ly)
        {
            const int y = (ry * Region::kChunks + cy) * Chunk::kSize + ly;
            const uint16_t* ids[kLayers];
            const uint8_t* data[kLayers];
            for (int l = 0; l < kLayers; ++l)
            {
                ids[l] = layers[l].ids[y].data() + x0;
                data[l] = RowHoldsData(y, l) ? layers[l].data[y].data() + x0 : kNoData.data();
            }
            for (int cx = 0; cx < Region::kChunks; ++cx)
            {
                uint8_t* record = slotAt(cx, cy) + 9 + static_cast<size_t>(ly) * kRecordRowBytes;
                const int first = cx * Chunk::kSize;
                for (int x = first; x < first + Chunk::kSize; ++x, record += Region::kCellBytes)
                    for (int l = 0; l < kLayers; ++l)
                    {
                        const uint16_t id = ids[l][x];
                        record[l * 3] = static_cast<uint8_t>(id);
                        record[l * 3 + 1] = static_cast<uint8_t>(id >> 8);
                        // Generated liquids start full.
                        record[l * 3 + 2] = IsLiquid(id) ? BlockLiquid::kFullLevel : data[l][x];
                    }
            }
        }
}

bool WorldGenerator::SaveRegionFiles(const std::filesystem::path& folder, Torvane::SaveTransaction* save) const
{
    const int cellsPerRegion = Region::kChunks * Chunk::kSize;
    const int across = width / cellsPerRegion;
    const int down = height / cellsPerRegion;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        std::cout << "Failed to write Region: " << folder.string() << " (" << ec.message() << ")" << std::endl;
        return false;
    }
    // The files of a row of regions are made a few at a time, each into a buffer of its own kept
    // from batch to batch (their pages are brought in once): as many as the threads fill at once,
    // and at least as many as are handed to the disk at once.
    const unsigned threadCount = GenParallel::ThreadCount(threads);
    const size_t inFlight = std::max<size_t>(threadCount, Torvane::SaveTransaction::kWritersAtOnce);
    const int batch = std::max(1, std::min(across, static_cast<int>(inFlight)));
    std::vector<std::string> files(static_cast<size_t>(batch));
    std::vector<Torvane::SaveTransaction::WholeFile> written;
    for (int ry = 0; ry < down; ry++)
        for (int first = 0; first < across; first += batch)
        {
            const int count = std::min(batch, across - first);
            GenParallel::For(count, 1, threadCount,
                             [&](int begin, int end)
                             {
                                 for (int i = begin; i < end; i++)
                                     WriteRegionFile(first + i, ry, files[static_cast<size_t>(i)]);
                             });
            written.clear();
            for (int i = 0; i < count; i++)
                written.push_back({RegionStore::RegionPath(folder, (uint32_t)(first + i), (uint32_t)ry),
                                   files[static_cast<size_t>(i)]});
            size_t failed = 0;
            if (!Torvane::SaveFiles(save, written, std::cout, &failed))
            {
                std::cout << "Failed to write Region: " << written[failed].file.string() << std::endl;
                return false;
            }
        }
    return true;
}

void WorldGenerator::FillRegion(Region& region) const
{
    for (Chunk& chunk : region.chunks)
    {
        const int gx = (int)chunk.cx;
        const int gy = (int)chunk.cy;
        const ChunkGenInfo& info = chunkInfo[gy][gx];
        chunk.biome = info.biome;
        chunk.depthBand = info.depthBand;
        for (int l = 0; l < kLayers; l++)
        {
            Chunk::Layer& layer = chunk.layers[l];
            // Rows are appended straight from the grid: nothing is cleared first.
            layer.ids.clear();
            layer.data.clear();
            layer.ids.reserve(Chunk::kCells);
            layer.data.reserve(Chunk::kCells);
            for (int ly = 0; ly < Chunk::kSize; ly++)
            {
                const int y = gy * Chunk::kSize + ly;
                const int x = gx * Chunk::kSize;
                const uint16_t* ids = layers[l].ids[y].data() + x;
                layer.ids.insert(layer.ids.end(), ids, ids + Chunk::kSize);
                if (RowHoldsData(y, l))
                {
                    const uint8_t* data = layers[l].data[y].data() + x;
                    layer.data.insert(layer.data.end(), data, data + Chunk::kSize);
                }
                else
                    layer.data.insert(layer.data.end(), Chunk::kSize, 0);
            }
            for (int i = 0; i < Chunk::kCells; i++)
                if (IsLiquid(layer.ids[i]))
                    layer.data[i] = BlockLiquid::kFullLevel; // generated liquids start full
            layer.dirty = true;
        }
        chunk.generated = true;
        chunk.loaded = true;
        chunk.modified = true; // in memory only until the world's first save
        ++chunk.cellChanges;
    }
}
