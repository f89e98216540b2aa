#pragma once
// Turns fresh WorldSettings into the cells of a new world. The generator holds the whole world as
// a grid of its own (three layers of block ids and data bytes, one biome record per chunk), runs
// its stages over it in a fixed order, paints the world map and "world.png", and finally cuts the
// grid into regions of chunks for the world to keep and save.
//
// Every random choice comes from one Mersenne Twister seeded with the world seed and is drawn on
// the calling thread in stage order, so a seed always gives the same world. Noise sampling and
// painting may run on several threads; their results do not depend on it.
#include "world/Region.h"
#include "world/StructureTemplate.h"
#include "world/WorldSettings.h"
#include "world/gen/GenCells.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class Inventory;
class InteractableStore;
class CaveMasks;
class LoadingStatus;
namespace Torvane
{
class SaveTransaction;
}
namespace sf
{
class Image;
}

// One layer of the generation grid: `ids[y][x]` and `data[y][x]`, views into the generator's cells.
// Data are written through WorldGenerator::SetData (or SetCell) only.
struct GenLayer
{
    GenPlane<uint16_t> ids;
    GenPlane<const uint8_t> data;
};

// What generation decides for a chunk: its depth band (0 sky, 1 surface, 2 caves, 3 deep caves,
// 4 hell) and its BiomeId.
struct ChunkGenInfo
{
    int32_t depthBand = 0;
    int32_t biome = 0;
};

// An ore and how likely it is at some row.
struct OreWeight
{
    uint16_t id;
    double weight;
};

class WorldGenerator
{
public:
    explicit WorldGenerator(Inventory* inventory = nullptr, InteractableStore* interactables = nullptr);

    // Runs the whole pipeline and prints the time of each stage. Afterwards the grid holds the
    // world and "world.png" is in the working folder. Returns false, with one line printed and
    // nothing generated, when the settings cannot make a world (a noise tree missing, curves not
    // sampled, a bad size).
    bool Generate(WorldSettings& settings);
    // The same, and `worldImage` is the world's map afterwards (remade at the world's size when it
    // was not). A map of the whole world is four bytes a cell: the game does not keep one.
    bool Generate(WorldSettings& settings, sf::Image& worldImage);

    // Appends the world's regions to `regions`, row of regions by row of regions, and gives the
    // grid's memory back as it goes; `layers` is empty afterwards. Liquid cells get the full level
    // (data 15) whatever the grid held.
    void BuildRegions(std::vector<Region>& regions);
    // The bytes of region (rx, ry)'s file, straight from the grid, as the region's chunks would
    // write them once built (every slot generated, liquid cells at the full level): `file` is
    // made Region::kFileBytes long and every byte of it is written, none cleared first. The grid
    // is left as it is.
    void WriteRegionFile(int rx, int ry, std::string& file) const;
    // Writes the file of every region into `folder` through `save` (see Torvane::SaveFile), the
    // bytes of as many regions of a row at once as there are threads. False, with a line printed,
    // when one could not be written. The grid is left as it is.
    bool SaveRegionFiles(const std::filesystem::path& folder, Torvane::SaveTransaction* save) const;

    // The stages, in pipeline order. Prepare takes the settings, reseeds the random generator and
    // makes the empty grid (every cell 0, in memory kept from an earlier world when it fits); the others work
    // on the grid. They are public so that a stage can be run on its own.
    bool Prepare(WorldSettings& settings);
    void GenerateBiomes();
    void GenerateTerrain();
    void GenerateCaves();
    void UnifyLiquids(int w, int h);
    void PlaceStructures();
    void PlaceProps();

    // The structure stage's steps, in the order PlaceStructures runs them (the sky island comes
    // last, placed by PlaceStructures itself).
    void PlaceSpawn();
    void PlaceMineShafts();
    void PlaceSeaStructures();
    void PlaceWarps();
    void PlaceTrees();
    void PlaceHellStructures();
    void PlaceCastle();

    // Stamps the structure template `name` into the grid with its anchor on (x, y): its blocks
    // replace the cells under them (no block hooks run) and its stations go to `interactables`,
    // its chests rolled with U[0, 100]. False, with one line, when the template cannot be read or
    // does not fit in the world ("echec layer : 0"); nothing is placed then.
    bool PlaceStructure(int32_t x, int32_t y, const std::string& name);
    // The first row of column x whose layer-0 cell is neither air nor water; -1 when none is.
    int GroundRow(int x) const;

    // The terrain of column x from its strata values: strata[i * stride] is the strata noise at row
    // i - 100 of that column.
    void FillTerrainColumn(int x, const float* strata, size_t stride);
    // The same for columns x0 .. x0+columns-1: strata[i * stride + c] is the strata noise at row
    // i - 100 of column x0 + c.
    void FillTerrainColumns(int x0, int columns, const float* strata, size_t stride);
    // The cave stage over the rows of the grid the given noise masks cover.
    void CarveCaves(const CaveMasks& masks);
    // The ore for a new vein cell at row y (one draw).
    uint16_t ChooseOre(int y);
    // The ores that may start a vein at row y, with their weights, in draw order.
    std::vector<OreWeight> OreWeights(int y) const;

    // The colour of a block id in the world picture.
    static sf::Color PictureColour(uint16_t id);
    // Paints layer 0 into the world map, one pixel per cell.
    void PaintWorldImage(sf::Image& worldImage) const;
    // Writes layer 0 as a colour picture. False (with a line printed) when the file could not be
    // written.
    bool SaveWorldPicture(const std::filesystem::path& file) const;

    uint16_t GetId(int x, int y, int layer) const { return layers[layer].ids[y][x]; }
    uint8_t GetData(int x, int y, int layer) const { return layers[layer].data[y][x]; }
    void SetCell(int x, int y, int layer, uint16_t id, uint8_t data = 0)
    {
        layers[layer].ids[y][x] = id;
        SetData(x, y, layer, data);
    }
    // Data are written here only, so that the rows of a layer that hold none are known: most
    // blocks have none, and outside layer 2 nearly every row stays without. Those rows are never
    // brought into memory nor read; they read as zero.
    void SetData(int x, int y, int layer, uint8_t data)
    {
        uint8_t& holds = rowHoldsData[static_cast<size_t>(layer) * height + y];
        if (data == 0 && !holds) return; // a zero is there already
        holds = 1;
        dataPlanes[layer][y][x] = data;
    }
    // Whether a data of row y of a layer may be other than zero.
    bool RowHoldsData(int y, int layer) const
    {
        return rowHoldsData[static_cast<size_t>(layer) * height + y] != 0;
    }
    const ChunkGenInfo& ChunkInfoAt(int x, int y) const { return chunkInfo[y >> 5][x >> 5]; }

    // The spawn in physics coordinates (cell x + 2.5, -(cell y - 2.5)); set by the structure stage.
    sf::Vector2f spawnPoint{0.0f, 0.0f};
    // Handed to the chests and stations that structures create.
    Inventory* inventory = nullptr;
    InteractableStore* interactables = nullptr;
    // Where the stages report their progress (the loading screen); may be null.
    LoadingStatus* loading = nullptr;
    WorldSettings* settings = nullptr;
    int32_t seed = 1337;
    std::mt19937 rng; // reseeded with the world seed by Prepare
    int32_t width = 0;
    int32_t height = 0;
    std::vector<GenLayer> layers;                     // 0 main, 1 background wall, 2 props; views of `cells`
    std::vector<std::vector<ChunkGenInfo>> chunkInfo; // [chunk row][chunk column]
    // Threads for noise sampling, painting and region files; 0 uses one per processor the game
    // may run on. The world made does not depend on it.
    unsigned threads = 0;

    static constexpr int kLayers = 3;
    static constexpr float kCaveFrequency = 0.02f;
    static constexpr float kStrataFrequency = 0.02f;

private:
    uint16_t PickOre(const std::vector<OreWeight>& weights);
    void PlaceSeaPlant(int x, int floorRow);
    void SampleCaveMasks(CaveMasks& masks) const;
    void FillRegion(Region& region) const;

    GenCells cells; // the grid's memory, kept for the next world
    std::vector<GenPlane<uint8_t>> dataPlanes; // the data of each layer, written by SetData
    std::vector<uint8_t> rowHoldsData;         // [layer * height + y]: SetData wrote that row

    // The template of that name, read on first use; null (with its message) when it cannot be read.
    const StructureTemplate* Template(const std::string& name);
    std::map<std::string, StructureTemplate> templates;

    // Rows of each column's surface, demon line and hell floor, as the grid compares them.
    std::vector<uint16_t> surfaceRows, demonRows, hellRows;
};
