// The noise layer: decoding of encoded node trees, the values each of the world's trees computes,
// and the properties generation relies on (pointwise, identical on every kernel, reentrant).
#include "world/WorldSettings.h"
#include "world/noise/FastNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
using FastNoise::NewFromEncodedNodeTree;

// Pairs a short label with an encoded node tree. The label appears only in failure messages;
// neither pointer is owned, so both must point at text that outlives the test.
struct Tree
{
    const char* name;
    const char* encoded;
};

// Tests that loop over this table cover a new tree as soon as it is added here. The
// reference-value tests name their trees directly, so they need cases of their own.
const Tree kWorldTrees[] = {
    {"terrain", WorldSettings::kTerrainCurveTree},
    {"strata", WorldSettings::kStrataTree},
    {"cave", WorldSettings::kCaveTree},
    {"ore", WorldSettings::kOreTree},
    {"pocket", WorldSettings::kPocketTree},
};

// Turns each three bytes into four characters and pads a short last group with '='. The two bytes
// {6, 0} form the group 0x060000, whose six-bit digits are 1, 32, 0 and 0; the last gives way to
// padding, so the text is "BgA=".
std::string EncodeBase64(const std::vector<uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3)
    {
        // Bytes past the end stay zero in the group, so the unused bits under the padding are zero
        // as well. The decoder under test refuses text where they are not.
        uint32_t group = bytes[i] << 16;
        if (i + 1 < bytes.size()) group |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        out += alphabet[group >> 18 & 63];
        out += alphabet[group >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

// The inverse of EncodeBase64 for well-formed text only. It checks nothing: the length must be a
// multiple of four, because four characters are read per group, and every character must be in the
// alphabet or be '='.
std::vector<uint8_t> DecodeBase64(const std::string& text)
{
    auto value = [](char c) -> uint32_t
    {
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        return (uint32_t)alphabet.find(c);
    };
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); i += 4)
    {
        uint32_t group = 0;
        int digits = 0;
        for (int k = 0; k < 4; k++)
            if (text[i + k] != '=')
            {
                // The first digit lands in bits 18 to 23, the last in bits 0 to 5. For "BgA=" the
                // digits 1 and 32 give 0x040000 | 0x020000 = 0x060000, and three digits are
                // counted.
                group |= value(text[i + k]) << (18 - 6 * k);
                digits++;
            }
        out.push_back((uint8_t)(group >> 16));
        // Two digits carry one whole byte, three carry two and four carry three, so padding never
        // produces extra zero bytes.
        if (digits > 2) out.push_back((uint8_t)(group >> 8));
        if (digits > 3) out.push_back((uint8_t)group);
    }
    return out;
}

// Samples a w by h block row by row: the value for column x + i and row y + j is at index j * w +
// i. Positions are whole-number cells that the generator scales by `frequency`.
std::vector<float> Grid(const FastNoise::Generator& noise, int x, int y, int w, int h, float frequency,
                        int seed)
{
    std::vector<float> out(w * h);
    noise.GenUniformGrid2D(out.data(), x, y, w, h, frequency, seed);
    return out;
}

// Float values compared by their bits, so that NaN masks compare too.
bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // The size check must come first, since memcmp reads as many bytes from `b` as `a` holds.
    // Comparing bits also tells -0 from +0, which == would not.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Writes one character per sample. A set cell is a huge negative number and gives '1'; an unset
// one is NaN, for which every < comparison is false, and gives '0'.
std::string MaskOf(const std::vector<float>& values)
{
    std::string mask;
    for (float v : values)
        mask += v < 1.0f ? '1' : '0';
    return mask;
}

// Whole grids are compared at every kernel the processor has, so each check runs on all of them.
std::vector<unsigned> Levels()
{
    // Runs from the baseline to the best level, both included, so the baseline comes first and
    // serves as the reference in the comparisons. Where the best level is the baseline, there is
    // just one entry.
    std::vector<unsigned> levels;
    for (unsigned level = FastNoise::Baseline; level <= FastNoise::BestSimdLevel(); level++)
        levels.push_back(level);
    return levels;
}
} // namespace

TEST(Noise, WorldTreesDecode)
{
    // A failed decode gives an empty handle, so the handle's truth value is the whole check.
    // EXPECT lets the loop go on and report each tree that fails.
    for (const Tree& tree : kWorldTrees)
        EXPECT_TRUE(NewFromEncodedNodeTree(tree.encoded)) << tree.name;
}

TEST(Noise, CoherentNoiseMatchesReferenceSamples)
{
    struct Case
    {
        const char* name;
        // The raw bytes of a single node: its id in two bytes, low byte first, with no fields
        // after it.
        std::vector<uint8_t> record;
        float expected[4];
    };
    const Case cases[] = {
        {"Value", {6, 0}, {-0.481119f, -0.584361f, 0.103507f, 0.109415f}},
        {"Perlin", {7, 0}, {0.667368f, 0.097946f, -0.188734f, 0.023788f}},
        {"Simplex", {8, 0}, {0.723708f, -0.158405f, 0.633984f, -0.550999f}},
        {"OpenSimplex2S", {41, 0}, {0.014905f, 0.383701f, -0.406591f, -0.581307f}},
    };
    // The points include fractions, negative coordinates and values far from the origin, so
    // rounding towards zero in place of rounding down would show up as a wrong lattice cell.
    const float points[4][2] = {{0.3f, 0.7f}, {-12.25f, 3.5f}, {100.1f, -7.9f}, {1234.5f, -987.25f}};
    for (const Case& c : cases)
        for (unsigned level : Levels())
        {
            // The encoded text is a temporary that is gone after this statement, so the node must
            // not keep a pointer into it.
            FastNoise::SmartNode<> node = NewFromEncodedNodeTree(EncodeBase64(c.record).c_str(), level);
            ASSERT_TRUE(node) << c.name;
            for (int p = 0; p < 4; p++)
                EXPECT_NEAR(node->GenSingle2D(points[p][0], points[p][1], 1337), c.expected[p], 1e-5f)
                    << c.name << " at point " << p << ", level " << level;
        }
}

TEST(Noise, TerrainAndStrataMatchReferenceGrids)
{
    struct Case
    {
        const char* tree;
        int x, y, w, h;
        float frequency;
        int seed;
        // Must hold w * h values in row order, because the check loop runs over the computed grid
        // and indexes this list with the same counter.
        std::vector<float> expected;
    };
    // Terrain is sampled along a row (h is 1) and strata down a column (w is 1). The terrain case
    // at x 1000 covers a stretch where the curve is flat at zero.
    const Case cases[] = {
        {WorldSettings::kTerrainCurveTree,
         0,
         0,
         8,
         1,
         0.0018f,
         1337,
         {-0.277694f, -0.268982f, -0.260785f, -0.264221f, -0.267759f, -0.263172f, -0.254422f, -0.250000f}},
        {WorldSettings::kTerrainCurveTree, 1000, 0, 8, 1, 0.0018f, 1337, {0, 0, 0, 0, 0, 0, 0, 0}},
        {WorldSettings::kTerrainCurveTree,
         0,
         0,
         8,
         1,
         0.015f,
         1338,
         {-0.429167f, -0.413177f, -0.388229f, -0.354257f, -0.321303f, -0.290474f, -0.260435f, -0.250000f}},
        {WorldSettings::kStrataTree,
         5,
         -100,
         1,
         8,
         0.02f,
         1337,
         {-1.205829f, -1.158459f, -1.146520f, -1.301127f, -1.441654f, -1.674960f, -0.696910f, -0.292681f}},
        {WorldSettings::kStrataTree,
         5,
         0,
         1,
         8,
         0.02f,
         1337,
         {0.975540f, 0.891638f, 0.878066f, 1.072213f, 1.175463f, 1.306622f, 1.627213f, 1.712472f}},
    };
    for (const Case& c : cases)
    {
        FastNoise::SmartNode<> node = NewFromEncodedNodeTree(c.tree);
        ASSERT_TRUE(node);
        // No level is passed when decoding here, so only the default kernel meets the reference
        // values. The tests that compare kernels bit for bit carry the result over to the others.
        std::vector<float> values = Grid(*node, c.x, c.y, c.w, c.h, c.frequency, c.seed);
        for (size_t i = 0; i < values.size(); i++)
            EXPECT_NEAR(values[i], c.expected[i], 1e-4f) << "grid at " << c.x << "," << c.y << " entry " << i;
    }
}

TEST(Noise, MaskTreesMatchReferenceRows)
{
    struct Case
    {
        const char* name;
        const char* tree;
        // The y of the sampled row; x always runs from 0 to 127.
        int row;
        std::string mask;
    };
    // The expected mask of a row in which no cell is set, so every sample there must be NaN.
    const std::string none(128, '0');
    const Case cases[] = {
        {"cave", WorldSettings::kCaveTree, 1000,
         "00001100000000000000000000000000"
         "00000000000000000000000000000000"
         "00000000000000011100000000000000"
         "00000000000000000000000000011111"},
        {"cave", WorldSettings::kCaveTree, 1500,
         "11000111111111111111111111000000"
         "00000000000000000001111111000000"
         "00001111100011100000000000000000"
         "00000111110000000000000000000000"},
        {"ore", WorldSettings::kOreTree, 1000,
         "00000000000000000000000000000000"
         "00000000000000000000000000000000"
         "00000000000000000000000000000000"
         "00000111000000000000000000000000"},
        {"ore", WorldSettings::kOreTree, 1500,
         "00000000000000000000000000001111"
         "01100000000000000000000000000000"
         "01100000000000000000000000000000"
         "00000000000000000110000000000000"},
        {"pocket", WorldSettings::kPocketTree, 1000, none},
        {"pocket", WorldSettings::kPocketTree, 1500,
         "00000000000000000000001111110000"
         "00000000000000000000000000000000"
         "00001111111111111111111111111111"
         "11111110000000000000000000000000"},
    };
    for (const Case& c : cases)
    {
        // Each mask is four joined literals of 32 characters. Checking the length first makes a
        // miscounted literal fail as such, and not as a noise mismatch.
        ASSERT_EQ(c.mask.size(), 128u) << c.name << " row " << c.row;
        FastNoise::SmartNode<> node = NewFromEncodedNodeTree(c.tree);
        ASSERT_TRUE(node);
        std::vector<float> values = Grid(*node, 0, c.row, 128, 1, 0.02f, 1337);
        EXPECT_EQ(MaskOf(values), c.mask) << c.name << " row " << c.row;
        // A mask value is an opaque grey pixel packed into a float: huge negative when set,
        // NaN when not.
        for (float v : values)
        {
            // A top byte of 0xFF sets the sign and seven of the eight exponent bits; the next bit
            // decides the rest. Grey 0x00 gives 0xFF000000, which is -2^127 and counts as set,
            // while grey 0xFF gives 0xFFFFFFFF, a NaN.
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            EXPECT_EQ(bits >> 24, 0xFFu);
            EXPECT_EQ(bits & 0xFF, bits >> 8 & 0xFF);
        }
    }
}

TEST(Noise, SamplesDoNotDependOnTheGridAroundThem)
{
    for (const Tree& tree : kWorldTrees)
    {
        FastNoise::SmartNode<> node = NewFromEncodedNodeTree(tree.encoded);
        ASSERT_TRUE(node);
        // Covers x -40 to 36 and y 980 to 1002. Every part below must lie inside these bounds, or
        // the slice would read the wrong cells or run off the vector.
        const std::vector<float> big = Grid(*node, -40, 980, 77, 23, 0.02f, 99);
        // A block inside it, a single column and a single row, at odd sizes that leave kernel
        // lanes unfilled.
        const struct
        {
            int x, y, w, h;
        } parts[] = {{-3, 985, 13, 5}, {10, 980, 1, 23}, {-40, 1002, 77, 1}, {0, 990, 1, 1}};
        for (const auto& part : parts)
        {
            std::vector<float> slice;
            // Copies the part out of the big grid in the order Grid writes it. Cell (-3, 985) is
            // at (985 - 980) * 77 + (-3 + 40) = 422.
            for (int row = part.y; row < part.y + part.h; row++)
                for (int col = part.x; col < part.x + part.w; col++)
                    slice.push_back(big[(row - 980) * 77 + (col + 40)]);
            EXPECT_TRUE(SameBits(Grid(*node, part.x, part.y, part.w, part.h, 0.02f, 99), slice))
                << tree.name << " part at " << part.x << "," << part.y;
        }
        // GenSingle2D takes positions already scaled, hence the multiplication here. This is cell
        // (-3, 985) again, index 5 * 77 + 37 = 422 of the big grid, and it must match to the last
        // bit.
        const float single = node->GenSingle2D(-3 * 0.02f, 985 * 0.02f, 99);
        EXPECT_EQ(std::bit_cast<uint32_t>(single), std::bit_cast<uint32_t>(big[5 * 77 + 37])) << tree.name;
    }
}

TEST(Noise, EveryKernelGivesTheSameBits)
{
    for (const Tree& tree : kWorldTrees)
    {
        // Filled by the first level, the baseline, and kept for the rest. It starts empty for each
        // tree, since different trees have different values.
        std::vector<float> reference;
        for (unsigned level : Levels())
        {
            FastNoise::SmartNode<> node = NewFromEncodedNodeTree(tree.encoded, level);
            ASSERT_TRUE(node);
            // Confirms that the requested kernel was really chosen; if a level fell back to
            // another one, the comparison would match a kernel with itself.
            EXPECT_EQ(node->GetSimdLevel(), level);
            // Both 301 and 37 are odd, so rows do not divide evenly into vectors, and the seed is
            // negative to cover its sign as well.
            std::vector<float> values = Grid(*node, -1000, 1200, 301, 37, 0.02f, -7);
            if (reference.empty())
                reference = values;
            else
                EXPECT_TRUE(SameBits(values, reference)) << tree.name << " at level " << level;
        }
    }
}

TEST(Noise, EveryKernelGivesTheSameBitsOnUnusualGrids)
{
    // Grids that take the kernels off their usual paths: one column, positions walking backwards,
    // lattice points far apart or crowded together, positions beyond the int range (where native
    // rounding must give way), and a row length that splits vectors.
    const struct
    {
        const char* what;
        int x, y, w, h;
        // With 3.0e8 the position passes the int limit from x = 8 on, where it is 2.4e9. With
        // -0.02 the cell at index 0 gets the position 0 * -0.02 = -0, which must not be treated
        // differently by any kernel.
        float frequency;
    } grids[] = {
        {"one column", 7, -150, 1, 300, 0.02f},      {"backwards", -40, 990, 53, 3, -0.02f},
        {"sparse lattice", -300, 1400, 70, 5, 3.7f}, {"crowded lattice", 0, 1000, 90, 4, 0.0005f},
        {"beyond int range", 0, 3, 40, 3, 3.0e8f},   {"odd row length", 1000, -7, 17, 9, 0.05f},
        {"huge frequency", -20, -20, 41, 2, 1e30f},  {"through (-0, -0)", -5, -5, 11, 11, -0.02f},
    };
    for (const Tree& tree : kWorldTrees)
        for (const auto& grid : grids)
        {
            // A fresh reference for each pair of tree and grid; only the level may vary while it
            // is in use.
            std::vector<float> reference;
            for (unsigned level : Levels())
            {
                FastNoise::SmartNode<> node = NewFromEncodedNodeTree(tree.encoded, level);
                ASSERT_TRUE(node);
                std::vector<float> values = Grid(*node, grid.x, grid.y, grid.w, grid.h, grid.frequency, 1337);
                if (reference.empty())
                    reference = values;
                else
                    EXPECT_TRUE(SameBits(values, reference))
                        << tree.name << ", " << grid.what << ", level " << level;
            }
        }
}

TEST(Noise, RowsSampledInParallelEqualOneGrid)
{
    for (const Tree& tree : kWorldTrees)
    {
        FastNoise::SmartNode<> node = NewFromEncodedNodeTree(tree.encoded);
        ASSERT_TRUE(node);
        // The row count is a multiple of the thread count, so each of the 8 threads computes 8
        // rows: thread 0 takes rows 0, 8, 16 and so on to 56.
        constexpr int kWidth = 500, kRows = 64, kThreads = 8;
        const std::vector<float> serial = Grid(*node, 0, 700, kWidth, kRows, 0.02f, 1337);
        // Sized in full before any thread starts, because the threads write through pointers into
        // it and it must not be reallocated.
        std::vector<float> parallel(serial.size());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; t++)
            threads.emplace_back(
                [&, t]
                {
                    // Threads share the node without a lock but write to separate rows, so the
                    // output needs none either. `t` is captured by value since the loop variable
                    // changes while the threads run.
                    for (int row = t; row < kRows; row += kThreads)
                        node->GenUniformGrid2D(&parallel[row * kWidth], 0, 700 + row, kWidth, 1, 0.02f, 1337);
                });
        // The threads use the node and both vectors by reference, so all must be joined before the
        // comparison and before those go out of scope.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_TRUE(SameBits(parallel, serial)) << tree.name;
    }
}

TEST(Noise, EmptyOrNullGridWritesNothing)
{
    FastNoise::SmartNode<> node = NewFromEncodedNodeTree(WorldSettings::kOreTree);
    ASSERT_TRUE(node);
    // One float is room enough because nothing may be written; a stray write to the first cell
    // would change it.
    float sentinel = 42.0f;
    // Zero width, then negative height, then a null output with a valid size. The last passes
    // simply by returning.
    node->GenUniformGrid2D(&sentinel, 0, 0, 0, 5, 0.02f, 1);
    node->GenUniformGrid2D(&sentinel, 0, 0, 5, -1, 0.02f, 1);
    node->GenUniformGrid2D(nullptr, 0, 0, 5, 5, 0.02f, 1);
    EXPECT_EQ(sentinel, 42.0f);
}

TEST(Noise, RangeCoversTheValuesWrittenAndFillWritesTheSame)
{
    // Rows a multiple of every kernel's lanes, rows that leave lanes over, rows shorter than a
    // vector, a grid smaller than one vector, and one reaching past the int range.
    const struct
    {
        const char* what;
        // In the last grid x starts at 2147483600, so the columns from offset 48 on lie past
        // 2147483647. Adding the offset in plain int arithmetic would overflow there.
        int x, y, w, h;
        float frequency;
    } grids[] = {
        {"whole vectors", 0, 990, 64, 5, 0.02f},
        {"lanes over", -13, 1003, 37, 7, 0.02f},
        {"short rows", 4, -20, 3, 41, 0.02f},
        {"under one vector", 100, 1500, 5, 1, 0.02f},
        {"past the int range", 2147483600, 1000, 90, 2, 0.02f},
    };
    for (const Tree& tree : kWorldTrees)
        for (unsigned level : Levels())
        {
            FastNoise::SmartNode<> node = NewFromEncodedNodeTree(tree.encoded, level);
            ASSERT_TRUE(node);
            for (const auto& grid : grids)
            {
                // The second buffer starts at 42, so a cell that FillUniformGrid2D skips shows up
                // as a mismatch.
                std::vector<float> values(grid.w * grid.h), filled(values.size(), 42.0f);
                const FastNoise::OutputMinMax range = node->GenUniformGrid2D(
                    values.data(), grid.x, grid.y, grid.w, grid.h, grid.frequency, 1337);
                node->FillUniformGrid2D(filled.data(), grid.x, grid.y, grid.w, grid.h, grid.frequency, 1337);
                EXPECT_TRUE(SameBits(filled, values))
                    << tree.name << ", " << grid.what << ", level " << level;

                // Recomputes the range from the written values. NaN is left out, as the mask trees
                // give NaN for every unset cell.
                float low = INFINITY, high = -INFINITY;
                for (float v : values)
                    if (!std::isnan(v))
                    {
                        low = std::min(low, v);
                        high = std::max(high, v);
                    }
                // The infinities stay crossed only if no number was seen. The generator is
                // expected to report 0 to 0 for such a grid.
                if (low > high) low = high = 0.0f; // every value NaN
                EXPECT_EQ(range.min, low) << tree.name << ", " << grid.what << ", level " << level;
                EXPECT_EQ(range.max, high) << tree.name << ", " << grid.what << ", level " << level;
            }
        }
}

TEST(Noise, MalformedStringsGiveAnEmptyHandle)
{
    // Add (25) of Value (6) and a hybrid: flag 0 then a float, or flag 1 then a node.
    const std::vector<uint8_t> addOfValue = {25, 0, 6, 0, 0, 0, 0, 128, 63};
    struct Case
    {
        const char* why;
        // An owning string, because many of the texts are temporaries built while the table is
        // filled.
        std::string text;
    };
    // Many entries are one change away from a valid record. "BgA=" is a plain Value node; "BgB="
    // differs only in the two low bits of its last digit, which belong to no byte and must be
    // zero.
    std::vector<Case> cases = {
        {"empty", ""},
        {"length not a multiple of four", "BgA"},
        {"character outside the alphabet", "Bg!="},
        {"padding in the middle", "Bg==BgA="},
        {"stray bits under the padding", "BgB="},
        {"record cut short", EncodeBase64({6})},
        {"node id past the table", EncodeBase64({42, 0})},
        {"back-reference with nothing decoded", EncodeBase64({0xFF, 0xFF, 0, 0})},
        {"back-reference to a node not yet complete", EncodeBase64({25, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0})},
        {"hybrid flag above 1", EncodeBase64({25, 0, 6, 0, 2, 0, 0, 128, 63})},
        {"hybrid constant cut short", EncodeBase64({25, 0, 6, 0, 0, 0, 0})},
        {"bytes after the root", EncodeBase64({6, 0, 0})},
        {"node kind we do not evaluate (Constant)", EncodeBase64({0, 0, 0, 0, 128, 63})},
        {"unknown distance function", EncodeBase64({12, 0, 9, 0, 0, 0, 0, 0, 0, 0, 41, 0, 0, 0, 0, 128, 63})},
    };
    // The unbroken record has to decode, otherwise the hybrid cases cut from it could be refused
    // for some other reason. Its last four bytes are the float 1.0, low byte first.
    ASSERT_TRUE(NewFromEncodedNodeTree(EncodeBase64(addOfValue).c_str()));
    for (const Tree& tree : kWorldTrees)
    {
        const std::string text = tree.encoded;
        // Dropping a whole group keeps the length a multiple of four, so the refusal has to come
        // from reading the records. Dropping one character, as in the next case, already breaks
        // the length rule.
        cases.push_back({"world tree missing its last group", text.substr(0, text.size() - 4)});
        cases.push_back({"world tree missing one character", text.substr(0, text.size() - 1)});
        // Decoding, adding a byte and encoding again gives well-formed Base64, so only the
        // leftover byte after the root can be the cause of refusal.
        cases.push_back({"world tree with a byte appended", EncodeBase64(
                                                                [&]
                                                                {
                                                                    std::vector<uint8_t> bytes =
                                                                        DecodeBase64(text);
                                                                    bytes.push_back(0);
                                                                    return bytes;
                                                                }())});
    }
    // Checked apart from the table, since a std::string cannot be built from a null pointer.
    EXPECT_FALSE(NewFromEncodedNodeTree(nullptr));
    for (const Case& c : cases)
        EXPECT_FALSE(NewFromEncodedNodeTree(c.text.c_str())) << c.why;
}

TEST(Noise, TreesTooDeepOrTooCostlyAreRefused)
{
    // DomainScale (19, scale 1) nested n times around Value.
    auto nested = [](int depth)
    {
        // The scale is stored before the source, so nesting is plain repetition: six bytes per
        // DomainScale, then the two of Value. A depth of 100 gives 602 bytes.
        std::vector<uint8_t> bytes;
        for (int i = 0; i < depth; i++)
            bytes.insert(bytes.end(), {19, 0, 0, 0, 128, 63});
        bytes.insert(bytes.end(), {6, 0});
        return EncodeBase64(bytes);
    };
    EXPECT_TRUE(NewFromEncodedNodeTree(nested(100).c_str()));
    // Decoding must stop at a depth limit and return an empty handle; recursion that followed all
    // 100000 levels could exhaust the stack.
    EXPECT_FALSE(NewFromEncodedNodeTree(nested(100000).c_str()));

    // Each Add feeds the node below it to both sides: the work doubles with every level.
    auto doubling = [](int levels)
    {
        // The Add ids come first, outermost to innermost, then Value. The right-hand sides follow
        // from the inside out: flag 1, the marker 0xFFFF and the index of a finished node. Value
        // is node 0, the innermost Add node 1, so step i refers to the node just completed.
        std::vector<uint8_t> bytes;
        for (int i = 0; i < levels; i++)
            bytes.insert(bytes.end(), {25, 0});
        bytes.insert(bytes.end(), {6, 0});
        for (int i = 0; i < levels; i++)
            bytes.insert(bytes.end(), {1, 0xFF, 0xFF, (uint8_t)i, 0});
        return EncodeBase64(bytes);
    };
    // Four levels evaluate Value 2^4 = 16 times per sample. Forty would need 2^40, about a
    // trillion, from a text of only a few hundred bytes, so size and depth alone cannot catch it.
    EXPECT_TRUE(NewFromEncodedNodeTree(doubling(4).c_str()));
    EXPECT_FALSE(NewFromEncodedNodeTree(doubling(40).c_str()));

    // FBm (13): octaves 3, lacunarity 2, source Perlin (7), gain 0.5, weighted strength 0.
    const std::vector<uint8_t> fbm = {13, 0, 3, 0, 0, 0, 0, 0, 0, 64, 7, 0, 0, 0, 0, 0, 63, 0, 0, 0, 0, 0};
    std::vector<uint8_t> many = fbm;
    // Bytes 2 to 5 hold the octave count, low byte first: 0x3B9ACA00 is 1000000000. Everything
    // else stays as in the accepted record.
    many[2] = 0x00, many[3] = 0xCA, many[4] = 0x9A, many[5] = 0x3B;
    EXPECT_TRUE(NewFromEncodedNodeTree(EncodeBase64(fbm).c_str()));
    EXPECT_FALSE(NewFromEncodedNodeTree(EncodeBase64(many).c_str())) << "a billion octaves";
}

TEST(Noise, MutatedWorldTreesNeverCrashAndAgreeOnEveryKernel)
{
    // The fixed seed makes each run try the same mutations, so a failure can be repeated.
    std::mt19937 rng(2024);
    int built = 0, refused = 0;
    for (const Tree& tree : kWorldTrees)
    {
        const std::string text = tree.encoded;
        const std::vector<uint8_t> bytes = DecodeBase64(text);
        for (int round = 0; round < 1000; round++)
        {
            std::string mutated;
            switch (round % 3)
            {
            case 0: // a few bytes changed, still valid Base64
            {
                std::vector<uint8_t> b = bytes;
                // One to three changes, which may hit the same byte twice or write the value
                // already there, so the tree can come out unchanged.
                for (int n = 1 + rng() % 3; n > 0; n--)
                    b[rng() % b.size()] = (uint8_t)rng();
                mutated = EncodeBase64(b);
                break;
            }
            case 1: // cut at any byte
            {
                // The cut keeps between 0 and size - 1 bytes, so it is never the whole tree, and a
                // cut at 0 gives the empty string.
                std::vector<uint8_t> b(bytes.begin(), bytes.begin() + rng() % bytes.size());
                mutated = EncodeBase64(b);
                break;
            }
            default: // characters replaced by anything printable
                mutated = text;
                // Codes 32 to 126 reach outside the Base64 alphabet, so this branch also tests the
                // character and padding checks that the re-encoded branches cannot fail.
                for (int n = 1 + rng() % 3; n > 0; n--)
                    mutated[rng() % mutated.size()] = (char)(32 + rng() % 95);
                break;
            }
            FastNoise::SmartNode<> node = NewFromEncodedNodeTree(mutated.c_str());
            if (!node)
            {
                // A refusal is a valid outcome for a damaged tree; only a crash or a disagreement
                // between kernels is a failure.
                refused++;
                continue;
            }
            built++;
            std::vector<float> out(16 * 2);
            node->GenUniformGrid2D(out.data(), -5, 1000, 16, 2, 0.02f, 1337);
            // Copied, because the same buffer is reused for the extreme grid and again for every
            // kernel below.
            const std::vector<float> ordinary = out;
            // The product 2147483600 * 1e30 is about 2e39, beyond the largest float, so the
            // positions become infinite. Adding the 15 further columns still stays within int.
            node->GenUniformGrid2D(out.data(), 2147483600, -2147483600, 16, 2, 1e30f, -1);
            const std::vector<float> extreme = out;

            // Every kernel agrees on what the tree gives, NaN included (NaN payloads aside).
            for (unsigned level : Levels())
            {
                FastNoise::SmartNode<> other = NewFromEncodedNodeTree(mutated.c_str(), level);
                // Whether a text is accepted must not depend on the kernel: what decoded at the
                // default level has to decode at each one.
                ASSERT_TRUE(other);
                auto agree = [&](const std::vector<float>& expected, const std::vector<float>& got)
                {
                    for (size_t i = 0; i < got.size(); i++)
                    {
                        // Changed constants can lead to NaN, whose bits may differ between
                        // kernels, so there only its presence is compared. All other samples must
                        // match bit for bit.
                        if (std::isnan(expected[i]) || std::isnan(got[i]))
                            EXPECT_EQ(std::isnan(expected[i]), std::isnan(got[i]))
                                << mutated << " level " << level;
                        else
                            EXPECT_EQ(std::bit_cast<uint32_t>(expected[i]), std::bit_cast<uint32_t>(got[i]))
                                << mutated << " level " << level << " sample " << i;
                    }
                };
                // This call and the next must repeat the arguments used for `ordinary` and
                // `extreme` exactly, or the comparison means nothing.
                other->GenUniformGrid2D(out.data(), -5, 1000, 16, 2, 0.02f, 1337);
                agree(ordinary, out);
                other->GenUniformGrid2D(out.data(), 2147483600, -2147483600, 16, 2, 1e30f, -1);
                agree(extreme, out);
            }
        }
    }
    // Both outcomes must have been exercised for the run to mean anything.
    EXPECT_GT(built, 0);
    EXPECT_GT(refused, 0);
}
