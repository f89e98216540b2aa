// The cave stage: air caves in stone, liquid pockets and ore veins, row by row over layer 0.
// The three noise fields are sampled on several threads first; the carving itself runs in order
// on the calling thread, since each row continues the veins and pockets of the row above and
// every pocket and ore cell draws from the random generator.
#include "world/LoadingStatus.h"
#include "world/blocks/BlockId.h"
#include "world/gen/CaveMasks.h"
#include "world/gen/GenRandom.h"
#include "world/gen/ParallelFor.h"
#include "world/gen/WorldGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
bool IsLiquid(uint16_t id)
{
    return id == BlockId::Water || id == BlockId::Lava;
}

bool IsOre(uint16_t id)
{
    return id >= BlockId::Coal_Ore && id <= BlockId::Demon_Uranium_Ore;
}

bool IsStoneLike(uint16_t id)
{
    return id == BlockId::Stone || id == BlockId::Deep_Stone || id == BlockId::Demon_Stone;
}

// Sets the bits of `row` where values are below 1.0 (a NaN is not below).
void PackRow(const float* values, int width, uint64_t* row)
{
    for (int w = 0; w < (width + 63) / 64; w++)
    {
        uint64_t word = 0;
        const int end = std::min(64, width - w * 64);
        for (int i = 0; i < end; i++)
            word |= uint64_t(values[w * 64 + i] < 1.0f) << i;
        row[w] = word;
    }
}
} // namespace

void WorldGenerator::GenerateCaves()
{
    ReportLoading(loading, "loading.gen.caves");
    // The carving reads a row's masks only with that row: they are sampled and carved a band of
    // rows at a time, in a few hundred kilobytes used again and again rather than a whole world's.
    constexpr int kBand = 64;
    CaveMasks masks(width, 0, std::min(kBand, height));
    for (int y = 0; y < height; y += kBand)
    {
        masks.Cover(y, std::min(kBand, height - y));
        SampleCaveMasks(masks);
        CarveCaves(masks);
    }
}

void WorldGenerator::SampleCaveMasks(CaveMasks& masks) const
{
    // Above every column's ground and hell floor there is no stone and no pocket can lie, so the
    // noise of those rows would never be looked at.
    int firstRow = height;
    for (int x = 0; x < width; x++)
        firstRow = std::min({firstRow, (int)surfaceRows[x], (int)hellRows[x]});
    firstRow = std::max(masks.FirstRow(), firstRow);
    if (firstRow >= masks.EndRow()) return;

    // Nor is a cell's noise looked at unless the carving reads one of its bits: those of stone
    // (whether a cave opens, or an ore vein runs), those where a pocket may lie, and the pocket
    // bit right of stone (a cave keeps clear of a pocket to come). The noise is sampled over the
    // runs of such cells only, every sample the same as in a whole row; the other bits stay clear.
    // Runs a few cells apart are sampled as one, since a call has a cost of its own.
    constexpr int kJoinGap = 32;
    const WorldSettings& s = *settings;
    GenParallel::For(
        masks.EndRow() - firstRow, 8, GenParallel::ThreadCount(threads),
        [&](int first, int end)
        {
            std::vector<float> values(width);
            std::vector<std::pair<int, int>> runs; // [begin, end) of the cells to sample
            for (int y = firstRow + first; y < firstRow + end; y++)
            {
                const uint16_t* row = layers[0].ids[y].data();
                auto pocketMayLie = [&](int x) {
                    return y > s.cavesTop &&
                           (((int)surfaceRows[x] < y && y < (int)demonRows[x]) || y > (int)hellRows[x]);
                };
                runs.clear();
                for (int x = 0; x < width; x++)
                {
                    if (!IsStoneLike(row[x]) && !(x > 0 && IsStoneLike(row[x - 1])) && !pocketMayLie(x))
                        continue;
                    if (!runs.empty() && x - runs.back().second <= kJoinGap)
                        runs.back().second = x + 1;
                    else
                        runs.emplace_back(x, x + 1);
                }
                // Values of 1.0 leave their bits clear.
                auto sample = [&](const FastNoise::SmartNode<>& noise, CaveMasks::Kind kind)
                {
                    int done = 0;
                    for (const auto& [begin, runEnd] : runs)
                    {
                        std::fill(values.begin() + done, values.begin() + begin, 1.0f);
                        noise->FillUniformGrid2D(values.data() + begin, begin, y, runEnd - begin, 1,
                                                 kCaveFrequency, seed);
                        done = runEnd;
                    }
                    std::fill(values.begin() + done, values.end(), 1.0f);
                    PackRow(values.data(), width, masks.Row(kind, y));
                };
                sample(s.caveNoise, CaveMasks::Air);
                sample(s.oreNoise, CaveMasks::Ore);
                sample(s.pocketNoise, CaveMasks::Pocket);
            }
        });
}

void WorldGenerator::CarveCaves(const CaveMasks& masks)
{
    const WorldSettings& s = *settings;
    const int words = masks.WordsPerRow();
    std::vector<OreWeight> oreWeights;
    int oreWeightsRow = -1;

    for (int y = std::max(0, masks.FirstRow()); y < std::min(height, masks.EndRow()); y++)
    {
        uint16_t* row = layers[0].ids[y].data();
        const uint16_t* above = y > 0 ? layers[0].ids[y - 1].data() : nullptr;
        const uint64_t* airBits = masks.Row(CaveMasks::Air, y);
        const uint64_t* oreBits = masks.Row(CaveMasks::Ore, y);
        const uint64_t* pocketBits = masks.Row(CaveMasks::Pocket, y);
        auto pocketAt = [pocketBits](int x) { return (pocketBits[x >> 6] >> (x & 63)) & 1u; };

        // The first liquid (or ore) among the cells above-left, above and above-right, then the
        // cell to the left: what a pocket (or vein) continues from.
        auto continued = [&](int x, bool (*kind)(uint16_t)) -> uint16_t
        {
            if (above)
            {
                for (int dx = -1; dx <= 1; dx++)
                {
                    const int ax = x + dx;
                    if (ax >= 0 && ax < width && kind(above[ax])) return above[ax];
                }
            }
            if (x > 0 && kind(row[x - 1])) return row[x - 1];
            return 0;
        };

        for (int w = 0; w < words; w++)
        {
            // A cell changes only where one of its own masks is set.
            if ((airBits[w] | oreBits[w] | pocketBits[w]) == 0) continue;
            const int end = std::min(width, (w + 1) * 64);
            for (int x = w * 64; x < end; x++)
            {
                const int bit = x & 63;
                const uint16_t b = row[x];
                const int surface = surfaceRows[x];
                const int demonLine = demonRows[x];
                const int hellFloor = hellRows[x];

                if (((pocketBits[w] >> bit) & 1u) && y > s.cavesTop &&
                    ((surface < y && y < demonLine) || y > hellFloor))
                {
                    // Shallow pockets hold water, deeper ones mostly lava, those under the hell
                    // floor only lava.
                    uint16_t drawn;
                    const double u = GenRandom::Unit(rng);
                    if (y < s.deepStoneTop)
                        drawn = BlockId::Water;
                    else if (y <= hellFloor)
                        drawn = u * 3.0 < 2.0 ? BlockId::Lava : BlockId::Water;
                    else
                        drawn = BlockId::Lava;
                    const uint16_t neighbour = continued(x, IsLiquid);
                    row[x] = neighbour ? neighbour : drawn;
                }
                else if (IsStoneLike(b))
                {
                    // Caves keep one solid cell between themselves and any liquid, pockets to
                    // come on the right included.
                    const bool open = ((airBits[w] >> bit) & 1u) && !(above && IsLiquid(above[x])) &&
                                      !(x > 0 && IsLiquid(row[x - 1])) &&
                                      !(x < width - 1 && (IsLiquid(row[x + 1]) || pocketAt(x + 1)));
                    if (open)
                        row[x] = BlockId::Air;
                    else if ((oreBits[w] >> bit) & 1u)
                    {
                        if (oreWeightsRow != y)
                        {
                            oreWeights = OreWeights(y);
                            oreWeightsRow = y;
                        }
                        const uint16_t drawn = PickOre(oreWeights);
                        const uint16_t neighbour = continued(x, IsOre);
                        row[x] = neighbour ? neighbour : drawn;
                    }
                }
            }
        }
    }
}

uint16_t WorldGenerator::ChooseOre(int y)
{
    return PickOre(OreWeights(y));
}

uint16_t WorldGenerator::PickOre(const std::vector<OreWeight>& weights)
{
    double total = 0.0;
    for (const OreWeight& w : weights)
        total += w.weight;
    const double r = GenRandom::Unit(rng) * total;
    double running = 0.0;
    for (const OreWeight& w : weights)
    {
        running += w.weight;
        if (running >= r) return w.id;
    }
    return BlockId::Coal_Ore;
}

std::vector<OreWeight> WorldGenerator::OreWeights(int y) const
{
    const WorldSettings& s = *settings;
    const double row = y;
    auto g = [row](double centre, double spread)
    { return std::exp(-(row - centre) * (row - centre) / spread); };
    // Jade and tourmaline only around the demon line; the integer division makes the factor 1
    // across nearly all of each window.
    const int L = s.demonLineBase + s.demonLineAmplitude;
    const double jade = (y >= L - 300 && y <= L + 100) ? std::exp((double)(y / (L + 100)) * 0.1) : 0.0;
    const double tourmaline = (y >= L - 150 && y <= L + 400) ? std::exp((double)(y / (L + 400)) * 0.1) : 0.0;

    std::vector<OreWeight> table;
    if (y < s.deepStoneTop + 2 * s.demonLineAmplitude)
    {
        table = {{BlockId::Coal_Ore, 0.9 * g(100, 980000)},
                 {BlockId::Iron_Ore, 0.7 * g(1200, 320000)},
                 {BlockId::Gold_Ore, 0.2 * g(1200, 180000)},
                 {BlockId::Diamond_Ore, 0.1 * g(900, 180000)},
                 {BlockId::Copper_Ore, 0.5 * g(1000, 500000)},
                 {BlockId::Sugilite_Ore, 0.0 * 0.0},
                 {BlockId::Jade_Ore, 0.1 * jade},
                 {BlockId::Amber_Ore, 0.3 * g(1200, 80000)},
                 {BlockId::Vanadium_Ore, 0.3 * g(1250, 5000)},
                 {BlockId::Tourmaline_Ore, 0.05 * tourmaline},
                 {BlockId::Uranium_Ore, 0.4 * g(1300, 12800)}};
    }
    else if (y < L)
    {
        table = {{BlockId::Deep_Coal_Ore, 0.9 * g(100, 980000)},
                 {BlockId::Deep_Iron_Ore, 0.7 * g(800, 180000)},
                 {BlockId::Deep_Gold_Ore, 0.2 * g(1200, 180000)},
                 {BlockId::Deep_Diamond_Ore, 0.1 * g(900, 180000)},
                 {BlockId::Deep_Copper_Ore, 0.4 * g(1400, 320000)},
                 {BlockId::Deep_Sugilite_Ore, 0.0 * 0.0},
                 {BlockId::Deep_Jade_Ore, 0.1 * jade},
                 {BlockId::Deep_Amber_Ore, 0.3 * g(1200, 80000)},
                 {BlockId::Deep_Vanadium_Ore, 0.3 * g(1250, 5000)},
                 {BlockId::Deep_Tourmaline_Ore, 0.05 * tourmaline},
                 {BlockId::Deep_Uranium_Ore, 0.4 * g(1300, 12800)}};
    }
    else
    {
        const int d = y + s.hellFloorAmplitude - s.hellFloorBase;
        const double dd = d;
        auto gd = [dd](double centre, double spread)
        { return std::exp(-(dd - centre) * (dd - centre) / spread); };
        const double rare = (d >= 0 && d <= s.height) ? std::exp((double)(d / s.height) * 0.1) : 0.0;
        table = {{BlockId::Demon_Coal_Ore, 1.1 * gd(100, 980000)},
                 {BlockId::Demon_Sugilite_Ore, 0.005 * rare},
                 {BlockId::Demon_Vanadium_Ore, 0.2 * gd(400, 500000)},
                 {BlockId::Demon_Tourmaline_Ore, 0.1 * rare},
                 {BlockId::Demon_Uranium_Ore, 0.3 * gd(100, 320000)}};
    }
    table.erase(
        std::remove_if(table.begin(), table.end(), [](const OreWeight& w) { return !(w.weight > 0.0); }),
        table.end());
    return table;
}
