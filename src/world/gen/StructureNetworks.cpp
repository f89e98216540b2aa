// Structures that grow piece by piece from a first one: the mine shafts under the mountains and
// the sea complex under the first abyss.
//
// A network keeps its pieces in a map from anchor cell to piece type, ordered by x, then y. It
// grows in one walk over that map from its smallest cell: a piece added during the walk is
// visited later in the same walk when its cell sorts after the one being visited (pieces added
// to the left never are), so networks spread downward and to the right. Each direction a piece may
// grow in draws its next piece's type, with a weight for stopping that rises as the network grows.
#include "world/gen/GenRandom.h"
#include "world/gen/WorldGenerator.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kSurfaceChunkRow = 7;

struct Cell
{
    int32_t x = 0;
    int32_t y = 0;
    // As unsigned 16-bit coordinates, x first: the order a network is walked in.
    bool operator<(const Cell& other) const
    {
        const uint16_t ax = static_cast<uint16_t>(x), bx = static_cast<uint16_t>(other.x);
        if (ax != bx) return ax < bx;
        return static_cast<uint16_t>(y) < static_cast<uint16_t>(other.y);
    }
};

using Network = std::map<Cell, int32_t>;

// Every mine piece of the world, bucketed by 8 x 8 cells, to tell whether a cell is free: no
// piece within 5 cells of it on both axes.
class PieceIndex
{
public:
    void Add(Cell c) { buckets[Key(c.x >> 3, c.y >> 3)].push_back(c); }

    bool Free(Cell c) const
    {
        for (int bx = (c.x >> 3) - 1; bx <= (c.x >> 3) + 1; bx++)
            for (int by = (c.y >> 3) - 1; by <= (c.y >> 3) + 1; by++)
            {
                const auto it = buckets.find(Key(bx, by));
                if (it == buckets.end()) continue;
                for (const Cell& p : it->second)
                    if (std::abs(p.x - c.x) < 5 && std::abs(p.y - c.y) < 5) return false;
            }
        return true;
    }

private:
    static int64_t Key(int64_t bx, int64_t by) { return bx * 1000003 + by; }
    std::unordered_map<int64_t, std::vector<Cell>> buckets;
};

// Draws the type of the piece grown in one direction: -1 (none) with weight `stop`, else one of
// `types`, all equally likely.
int DrawPiece(std::mt19937& rng, std::span<const int> types, int stop)
{
    const int i = GenRandom::Int(rng, 0, (int)types.size() - 1 + stop) - stop;
    return i < 0 ? -1 : types[i];
}

// One 32-bit draw, read as a coin: 1 when its sign bit is set.
int DrawSign(std::mt19937& rng)
{
    return static_cast<int32_t>(static_cast<uint32_t>(rng())) < 0 ? 1 : 0;
}

bool OneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value) return true;
    return false;
}
} // namespace

void WorldGenerator::PlaceMineShafts()
{
    const std::vector<ChunkGenInfo>& surface = chunkInfo[kSurfaceChunkRow];
    std::vector<Network> mines;
    PieceIndex pieces;

    // Every mountain and snowy peak chunk gets a mine: an entrance on the ground at its middle
    // column and a well under it, where the mine starts growing.
    for (int c = 0; c < (int)surface.size(); c++)
    {
        const BiomeId biome = static_cast<BiomeId>(surface[c].biome);
        if (biome != BiomeId::SnowyPeaks && biome != BiomeId::Mountains) continue;
        // A draw per mine that decides nothing; kept so that seeds keep their worlds.
        rng();
        const int x = 32 * c + 16;
        const int g = GroundRow(x);
        if (g < 0) continue;
        PlaceStructure(x, g - 1, "MineShaft/Mine_Entrance");
        PlaceStructure(x, g + 10, "MineShaft/Mine_Well");
        const Cell well{x, g + 10};
        mines.push_back(Network{{well, 0}});
        pieces.Add(well);
    }

    static constexpr std::array<int, 2> kDown = {1, 6};
    static constexpr std::array<int, 4> kLeft = {2, 3, 5, 6};
    static constexpr std::array<int, 4> kRight = {2, 4, 5, 6};
    for (Network& mine : mines)
    {
        for (auto it = mine.begin(); it != mine.end(); ++it)
        {
            const Cell at = it->first;
            const int type = it->second;
            const int count = (int)mine.size();
            const int stop = count < 10 ? 0 : count < 101 ? 1 : count / 50;
            auto grow = [&](Cell target, std::span<const int> types)
            {
                const int t = DrawPiece(rng, types, stop);
                if (t < 0) return;
                const int variant = DrawSign(rng);
                PlaceStructure(target.x, target.y,
                               "MineShaft/Mine_Part" + std::to_string(t) + "_" + std::to_string(variant));
                mine.emplace(target, t);
                pieces.Add(target);
            };

            if (OneOf(type, {0, 1, 3, 4, 5, 6}))
            {
                const Cell down{at.x, at.y + 11};
                if (at.y + 22 < height && pieces.Free(down) && at.y > surfaceRows[at.x]) grow(down, kDown);
            }
            if (OneOf(type, {1, 2, 5, 6}))
            {
                const Cell left{at.x - 11, at.y};
                if (at.x - 22 > 0 && pieces.Free(left) && at.y > surfaceRows[left.x] + 11) grow(left, kLeft);
                const Cell right{at.x + 11, at.y};
                if (at.x + 22 < width && pieces.Free(right) && at.y > surfaceRows[right.x] + 11)
                    grow(right, kRight);
            }
        }
    }
}

void WorldGenerator::PlaceSeaStructures()
{
    const std::vector<ChunkGenInfo>& surface = chunkInfo[kSurfaceChunkRow];
    const int chunks = (int)surface.size();
    auto abyss = [&](int c) { return static_cast<BiomeId>(surface[c].biome) == BiomeId::Abyss; };

    int first = 0;
    while (first < chunks && !abyss(first))
        first++;
    if (first == chunks) return;

    // The complex goes under the deepest column of the first run of abyss chunks (the first such
    // column on a tie), in the middle of that column's chunk.
    int last = first;
    while (last + 1 < chunks && abyss(last + 1))
        last++;
    int deepest = 32 * first;
    for (int x = 32 * first; x < 32 * (last + 1); x++)
        if (surfaceRows[x] > surfaceRows[deepest]) deepest = x;
    const int complexChunk = deepest / 32;

    const int entryX = 32 * complexChunk + 16;
    const int entryGround = GroundRow(entryX);
    if (entryGround >= 0)
    {
        const Cell entry{entryX, entryGround - 1};
        PlaceStructure(entry.x, entry.y, "Marine/Marine_Entry");
        Network complex{{entry, 0}};
        Cell lastPiece = entry;

        static constexpr std::array<int, 1> kDown = {1};
        static constexpr std::array<int, 3> kLeft = {2, 3, 5};
        static constexpr std::array<int, 3> kRight = {2, 4, 5};
        for (auto it = complex.begin(); it != complex.end(); ++it)
        {
            const Cell at = it->first;
            const int type = it->second;
            if (type >= 6) continue;
            const int count = (int)complex.size();
            const int stop = count < 10 ? 0 : count < 101 ? 1 : 5 * (count / 100);
            auto grow = [&](Cell target, std::span<const int> types)
            {
                if (complex.count(target)) return;
                const int t = DrawPiece(rng, types, stop);
                if (t < 0) return;
                PlaceStructure(target.x, target.y, "Marine/Marine_" + std::to_string(t));
                complex.emplace(target, t);
                lastPiece = target;
            };

            if (OneOf(type, {0, 1, 3, 4, 5}) && at.y + 31 < height) grow({at.x, at.y + 21}, kDown);
            if (OneOf(type, {1, 2, 5}))
            {
                if (at.x - 31 > 0) grow({at.x - 21, at.y}, kLeft);
                if (at.x + 31 < width) grow({at.x + 21, at.y}, kRight);
            }
        }
        // The boss hall takes the place of the last piece; with no piece beyond the entrance,
        // of the entrance.
        PlaceStructure(lastPiece.x, lastPiece.y, "Marine/Marine_Boss");
    }

    // Smaller ruins in every other abyss chunk right of the first one.
    for (int c = first + 1; c < chunks; c++)
    {
        if (!abyss(c) || c == complexChunk) continue;
        const int kind = DrawSign(rng);
        const int x = 32 * c + 16;
        const int g = GroundRow(x);
        if (g < 0) continue;
        PlaceStructure(x, g - 1, "Marine/MarineStructs_" + std::to_string(kind));
    }
}
