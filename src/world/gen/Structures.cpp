// The structure stage of generation: the spawn camp, mine shafts, the sea complex and its ruins,
// the surface and hell warps, trees, the hell chains, the castle and the Creator's sky island,
// stamped into the grid in that order.
//
// Every choice is drawn from the generator's rng on this thread, in the order the code below
// makes them; a template's chest rolls are drawn while it is stamped, right after its blocks. So
// the same seed always gives the same structures, and changing the order of any draw here
// changes the worlds seeds give.
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "world/StructureStations.h"
#include "world/blocks/BlockId.h"
#include "world/gen/GenRandom.h"
#include "world/gen/WorldGenerator.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace
{
// Surface chunks are those of this chunk row; their biome stands for the column's surface.
constexpr int kSurfaceChunkRow = 7;

bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}
} // namespace

const StructureTemplate* WorldGenerator::Template(const std::string& name)
{
    // A world stamps some templates hundreds of times: each is read once. One that cannot be read
    // is not kept, so every stamp of it says why it placed nothing.
    auto it = templates.find(name);
    if (it != templates.end()) return &it->second;
    std::optional<StructureTemplate> loaded = StructureTemplate::Load(name);
    if (!loaded) return nullptr;
    return &templates.emplace(name, std::move(*loaded)).first->second;
}

bool WorldGenerator::PlaceStructure(int32_t x, int32_t y, const std::string& name)
{
    const StructureTemplate* structure = Template(name);
    if (!structure) return false;
    const std::optional<StructurePlacement> placement = StructurePlacement::Fit(
        *structure, x, y, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    if (!placement)
    {
        std::cout << "echec layer : 0" << std::endl;
        return false;
    }
    placement->ForEachBlock(*structure, [this](int layer, StructureCell cell, uint16_t id, uint8_t data)
                            { SetCell(cell.x, cell.y, layer, id, data); });

    StructureStationRules rules;
    rules.roll = [this] { return GenRandom::Int(rng, 0, 100); };
    // Generation starts from empty chests: an entry without an item has nothing to take away.
    rules.emptySlotsWithoutItem = false;
    AddStructureStations(interactables, inventory, *structure, *placement, rules);
    return true;
}

int WorldGenerator::GroundRow(int x) const
{
    if (x < 0 || x >= width) return -1;
    for (int y = 0; y < height; y++)
    {
        const uint16_t id = layers[0].ids[y][x];
        if (id != BlockId::Air && id != BlockId::Water) return y;
    }
    return -1;
}

void WorldGenerator::PlaceStructures()
{
    templates.clear();
    if ((int)chunkInfo.size() <= kSurfaceChunkRow) return;

    PlaceSpawn();
    PlaceMineShafts();
    PlaceSeaStructures();
    PlaceWarps();
    PlaceTrees();
    PlaceHellStructures();
    PlaceCastle();

    const int islandX = 90 + GenRandom::Int(rng, 0, width - 180);
    PlaceStructure(islandX, 200, "Creator/CreatorIsland");
    settings->creatorIslandCell = {islandX, 200};

    templates.clear();
}

namespace
{
// The camp is dug into whatever ground its column has. Where the ground beside it stands higher
// than the camp's floor, the player would have to climb out from under the shelter's low roof or
// face a wall: on each side the ground is cut back to a stair of one-cell steps that starts level
// with the floor, until it meets ground that is low enough by itself. Liquids are left as they are.
void OpenCampSides(WorldGenerator& g, int left, int right, int floorRow)
{
    constexpr int kMaxReach = 48;
    for (const int side : {-1, 1})
    {
        const int edge = side < 0 ? left : right;
        for (int k = 1; k <= kMaxReach; k++)
        {
            const int x = edge + side * k;
            if (x < 0 || x >= g.width) break;
            // The ground may stand k - 1 cells above the floor: every row above that is cleared.
            bool cut = false;
            for (int y = std::min(floorRow - k, g.height - 1); y >= 0; y--)
            {
                const uint16_t id = g.GetId(x, y, 0);
                if (id == BlockId::Air || IsLiquid(id)) continue;
                g.SetCell(x, y, 0, BlockId::Air);
                g.SetCell(x, y, 1, BlockId::Air);
                cut = true;
            }
            if (!cut) break;
        }
    }
}
} // namespace

void WorldGenerator::PlaceSpawn()
{
    const std::vector<ChunkGenInfo>& surface = chunkInfo[kSurfaceChunkRow];
    const int chunks = (int)surface.size();
    auto biome = [&](int c) { return static_cast<BiomeId>(surface[c].biome); };
    auto firstSolidRow = [this](int x)
    {
        for (int y = 0; y < height; y++)
            if (layers[0].ids[y][x] != BlockId::Air) return y;
        return -1;
    };

    // The first plains chunk beside a forest: the camp stands on its first column with ground
    // (water counts), or five columns left of it when the forest is on the right.
    bool found = false;
    int spawnX = 0, spawnY = 0;
    for (int c = 0; c < chunks && !found; c++)
    {
        if (biome(c) != BiomeId::Plains) continue;
        int shift;
        if (c >= 1 && biome(c - 1) == BiomeId::Forest)
            shift = 0;
        else if (c + 1 < chunks && biome(c + 1) == BiomeId::Forest)
            shift = -5;
        else
            continue;
        for (int x = 32 * c; x < 32 * (c + 1) && !found; x++)
        {
            const int y = firstSolidRow(x);
            if (y < 0) continue;
            spawnX = x + shift;
            spawnY = y;
            found = true;
        }
    }
    if (!found)
    {
        const int x = width / 2;
        const int y = firstSolidRow(x);
        if (y >= 0)
        {
            spawnX = x + 2;
            spawnY = y;
        }
    }

    const std::string camp = settings->bonusChest ? "Spawn/SpawnChest" : "Spawn/Spawn";
    if (PlaceStructure(spawnX, spawnY, camp))
        if (const StructureTemplate* structure = Template(camp))
        {
            const int left = spawnX - structure->anchorX;
            OpenCampSides(*this, left, left + structure->sizeX - 1, spawnY);
        }
    spawnPoint = {static_cast<float>(spawnX) + 2.5f, -(static_cast<float>(spawnY) - 2.5f)};
}

void WorldGenerator::PlaceWarps()
{
    auto addWarp = [this](int x, int y, const std::string& name)
    {
        SetCell(x, y, 0, BlockId::Warp, 0);
        if (!interactables) return;
        interactables->AddWarp(x, y);
        Warp* warp = interactables->FindAs<Warp>(x, y);
        warp->cell = {x, y};
        warp->name = name;
        warp->placed = true;
        warp->discover = false;
    };

    // Surface warps sit in the first solid cell of their column. A column without one places
    // nothing but still uses up its number.
    int n = 0;
    for (int x = 800 + GenRandom::Int(rng, 0, 400); x < width; x += 800 + GenRandom::Int(rng, 0, 400), n++)
    {
        for (int y = 0; y < height; y++)
        {
            const uint16_t id = layers[0].ids[y][x];
            if (id == BlockId::Air || IsLiquid(id)) continue;
            addWarp(x, y, "surface " + std::to_string(n));
            break;
        }
    }

    // Hell warps sit in the first demon stone of their column that has air above it.
    n = 0;
    for (int x = 500 + GenRandom::Int(rng, 0, 200); x < width; x += 800 + GenRandom::Int(rng, 0, 400), n++)
    {
        for (int y = 1; y < height; y++)
        {
            if (layers[0].ids[y][x] != BlockId::Demon_Stone || layers[0].ids[y - 1][x] != BlockId::Air)
                continue;
            addWarp(x, y, "Hell " + std::to_string(n));
            break;
        }
    }
}

void WorldGenerator::PlaceTrees()
{
    const std::vector<ChunkGenInfo>& surface = chunkInfo[kSurfaceChunkRow];
    // The first cell of column x from the top that `takes`, passing over other blocks; -1 when
    // water comes first or nothing takes.
    auto treeGround = [this](int x, auto takes)
    {
        for (int y = 0; y < height; y++)
        {
            const uint16_t id = layers[0].ids[y][x];
            if (id == BlockId::Water) return -1;
            if (takes(id)) return y;
        }
        return -1;
    };
    auto grass = [](uint16_t id) { return id == BlockId::Grass; };
    auto softGround = [](uint16_t id)
    { return id == BlockId::Grass || id == BlockId::Sand || id == BlockId::Snow; };

    for (int c = 0; c < (int)surface.size(); c++)
    {
        const BiomeId biome = static_cast<BiomeId>(surface[c].biome);
        if (biome == BiomeId::Forest)
        {
            for (int i = 0; i < 6; i++)
            {
                const int x = 32 * c + 5 * i + 2;
                const int g = treeGround(x, grass);
                if (g < 0) continue;
                PlaceStructure(x, g - 1, "Trees/Oak/Oak_" + std::to_string(GenRandom::Int(rng, 0, 5)));
            }
            continue;
        }

        const char* kind = biome == BiomeId::SnowyPeaks  ? "Trees/SnowySpruce/SnowySpruce_"
                           : biome == BiomeId::Mountains ? "Trees/Spruce/Spruce_"
                           : biome == BiomeId::Beach     ? "Trees/Palm/Palm_"
                                                         : nullptr;
        if (!kind) continue;
        // Two chunks in three of these biomes are wooded.
        if (GenRandom::Int(rng, 0, 2) > 1) continue;
        for (int i = 0; i < 6; i++)
        {
            const int x = 32 * c + 5 * i + 2;
            const int g = treeGround(x, softGround);
            if (g < 0) continue;
            const int n = GenRandom::Int(rng, 0, 5);
            PlaceStructure(x, g - 1, kind + std::to_string(n));
        }
    }
}

void WorldGenerator::PlaceHellStructures()
{
    // Chains of ruins along the hell floor, a few per world: each group's chain starts somewhere
    // in the next segment of the width and grows less likely to go on as it gets longer.
    const int groups = std::max(width * 6 / 8192, 1);
    const int segment = width / groups;
    static constexpr int kAdvance[3] = {32, 22, 17};
    int start = 0;
    for (int group = 0; group < groups; group++)
    {
        start += GenRandom::Int(rng, segment / 2, segment);
        if (start >= width) break;
        int x = start;
        for (int i = 0; i < 20 && x < width; i++)
        {
            const int threshold = i < 3 ? 0 : i <= 5 ? 1 : i / 5;
            const int v = GenRandom::Int(rng, 0, threshold + 1);
            const int k = GenRandom::Int(rng, 0, 2);
            const int floor = hellRows[x];
            // Only where the floor is dry: below the lava level it lies under the lava lake.
            if (floor < settings->lavaLevel)
            {
                PlaceStructure(x, floor, "Hell/Hell_" + std::to_string(k));
                x += kAdvance[k];
            }
            else
                x += 32;
            if (v < threshold) break;
        }
    }
}

void WorldGenerator::PlaceCastle()
{
    const int x = 120 + GenRandom::Int(rng, 0, width - 360);
    const int floor = settings->GetHellFloor(x);
    const int y = floor + GenRandom::Int(rng, 0, (height - 50) - floor);
    PlaceStructure(x, y, "AidoneusCastle/AidoneusCastle");
    // Recorded even if the castle did not fit: the door and the boss go by this cell.
    settings->castleCell = {x, y};
}
