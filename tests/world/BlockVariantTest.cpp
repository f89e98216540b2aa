// How terrain, glass, liquids and props pick their frames.
#include "WorldTestKit.h"
#include "world/blocks/BlockConnected.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockTerrain.h"

#include <SFML/Graphics/Sprite.hpp>
#include <gtest/gtest.h>

#include <set>

using worldtest::RegistryScope;
using worldtest::SmallWorld;

TEST(BlockVariants, TerrainVariantFromItsSolidNeighbours)
{
    struct Case
    {
        const char* solid; // which of U, D, L, R, ul (up-left), ur (up-right) are solid
        uint8_t variant;
    };
    const Case cases[] = {
        {"", 0},           {"U", 15},       {"D", 13},        {"UD", 14},
        {"L", 12},         {"L ul", 17},    {"UL", 4},        {"UL ul", 4},
        {"DL", 2},         {"DL ul", 19},   {"UDL", 8},       {"R", 10},
        {"R ur", 16},      {"UR", 3},       {"DR", 1},        {"DR ur", 18},
        {"UDR", 7},        {"LR", 11},      {"LR ul ur", 23}, {"LR ul", 24},
        {"LR ur", 25},     {"ULR", 6},      {"ULR ul ur", 6}, {"DLR", 5},
        {"DLR ul ur", 20}, {"DLR ul", 21},  {"DLR ur", 22},   {"UDLR", 9},
        {"UDLR ul ur", 9}, {"D ul ur", 13}, // the diagonals matter only beside a solid side
    };
    for (const Case& c : cases)
    {
        const std::string s = c.solid;
        auto has = [&](const char* what) { return s.find(what) != std::string::npos; };
        EXPECT_EQ(BlockTerrain::Variant(true, has("U"), has("D"), has("L"), has("R"), has("ul"), has("ur")),
                  c.variant)
            << c.solid;
    }
    EXPECT_EQ(BlockTerrain::Variant(false, true, true, true, true, true, true), 0);
}

TEST(BlockVariants, TerrainFramesCoverTheAtlas)
{
    const std::pair<uint8_t, sf::Vector2i> frames[] = {
        {0, {192, 0}},    {1, {0, 0}},      {2, {128, 0}},    {3, {0, 128}},    {4, {128, 128}},
        {5, {64, 0}},     {6, {64, 128}},   {7, {0, 64}},     {8, {128, 64}},   {9, {64, 64}},
        {10, {256, 0}},   {11, {320, 0}},   {12, {384, 0}},   {13, {192, 64}},  {14, {192, 128}},
        {15, {192, 192}}, {16, {256, 64}},  {17, {320, 64}},  {18, {256, 128}}, {19, {320, 128}},
        {20, {384, 64}},  {21, {256, 192}}, {22, {320, 192}}, {23, {0, 192}},   {24, {64, 192}},
        {25, {128, 192}},
    };
    std::set<std::pair<int, int>> used;
    for (const auto& [variant, corner] : frames)
    {
        const auto frame = BlockTerrain::Frame(variant);
        ASSERT_TRUE(frame) << int(variant);
        EXPECT_EQ(*frame, sf::IntRect(corner.x, corner.y, 64, 64)) << int(variant);
        EXPECT_TRUE(used.insert({corner.x, corner.y}).second) << "two variants share a frame";
    }
    EXPECT_FALSE(BlockTerrain::Frame(26));

    // A variant past the table leaves the sprite's frame as it was.
    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    BlockTerrain terrain;
    sf::Sprite sprite;
    sprite.setTextureRect({1, 2, 3, 4});
    terrain.ApplyTextureRect(small.world, chunk, sprite, {0, 0}, {0, 0}, 0, 26);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(1, 2, 3, 4));
    terrain.ApplyTextureRect(small.world, chunk, sprite, {0, 0}, {0, 0}, 0, 18);
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(256, 128, 64, 64));
}

TEST(BlockVariants, TerrainReadsItsNeighboursInTheWorld)
{
    RegistryScope registry;
    SmallWorld small(512);
    World& world = small.world;
    Chunk& chunk = small.Load(0, 0);
    small.Load(1, 0);
    auto variantAt = [&](uint16_t x, uint16_t y)
    {
        Chunk& c = *world.GetChunk(x >> 5, y >> 5);
        return world.GetBlock(x, y, 0).ComputeVariant(world, c, {x, y}, {x & 31, y & 31}, 0);
    };
    // A stone surrounded on all eight sides.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            small.Set(static_cast<uint16_t>(10 + dx), static_cast<uint16_t>(10 + dy), 0, BlockId::Stone);
    EXPECT_EQ(variantAt(10, 10), 9);
    // Only the cell below and the one to the right are solid (an Air cell elsewhere).
    small.Set(20, 20, 0, BlockId::Dirt);
    small.Set(20, 21, 0, BlockId::Stone);
    small.Set(21, 20, 0, BlockId::Stone);
    EXPECT_EQ(variantAt(20, 20), 1);
    small.Set(21, 19, 0, BlockId::Sand);
    EXPECT_EQ(variantAt(20, 20), 18);
    // Water is not solid, the neighbour in the next chunk counts.
    small.Set(31, 5, 0, BlockId::Stone);
    small.Set(32, 5, 0, BlockId::Stone);
    small.Set(30, 5, 0, BlockId::Water);
    EXPECT_EQ(variantAt(31, 5), 10);
    // Column 0: its left side (and upper left) lie outside the world, which counts as solid.
    small.Set(0, 5, 0, BlockId::Grass);
    EXPECT_EQ(variantAt(0, 5), 17);
    // A cell that is not solid is variant 0 whatever surrounds it.
    small.Set(11, 10, 0, BlockId::Air);
    EXPECT_EQ(BlockTerrain().ComputeVariant(world, chunk, {11, 10}, {11, 10}, 0), 0);
}

TEST(BlockVariants, GlassJoinsPanesOfItsOwnKind)
{
    const std::pair<const char*, uint8_t> cases[] = {
        {"", 0},    {"DR", 1},   {"DL", 2}, {"UR", 3},  {"UL", 4}, {"DLR", 5}, {"ULR", 6}, {"UDR", 7},
        {"UDL", 8}, {"UDLR", 9}, {"L", 10}, {"LR", 11}, {"R", 12}, {"D", 13},  {"UD", 14}, {"U", 15},
    };
    for (const auto& [same, variant] : cases)
    {
        const std::string s = same;
        auto has = [&](char c) { return s.find(c) != std::string::npos; };
        EXPECT_EQ(BlockConnected::Variant(has('U'), has('D'), has('L'), has('R')), variant) << same;
    }
    const std::pair<uint8_t, sf::Vector2i> frames[] = {
        {0, {192, 0}},  {9, {64, 64}},   {10, {128, 192}}, {11, {64, 192}},
        {12, {0, 192}}, {13, {192, 64}}, {14, {192, 128}}, {15, {192, 192}},
    };
    for (const auto& [variant, corner] : frames)
        EXPECT_EQ(*BlockConnected::Frame(variant), sf::IntRect(corner.x, corner.y, 64, 64)) << int(variant);
    EXPECT_FALSE(BlockConnected::Frame(16));

    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    Block& glass = registry.Registry().GetBlock(BlockId::Glass);
    small.Set(2, 2, 0, BlockId::Glass);
    small.Set(3, 2, 0, BlockId::Stone); // another block does not join
    EXPECT_EQ(glass.ComputeVariant(small.world, chunk, {2, 2}, {2, 2}, 0), 0);
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 13; ++x)
            small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, BlockId::Glass);
    EXPECT_EQ(glass.ComputeVariant(small.world, chunk, {11, 11}, {11, 11}, 0), 9);
    EXPECT_EQ(glass.ComputeVariant(small.world, chunk, {10, 10}, {10, 10}, 0), 1);
    // The same glass on another layer does not join.
    EXPECT_EQ(glass.ComputeVariant(small.world, chunk, {11, 11}, {11, 11}, 1), 0);
}

TEST(BlockVariants, LiquidFramesShowTheLevelOfTheSurfaceOnly)
{
    const std::pair<uint8_t, sf::Vector2i> frames[] = {
        {15, {0, 0}},  {9, {384, 0}},  {8, {0, 64}}, {6, {128, 64}}, {2, {384, 64}},
        {1, {0, 128}}, {0, {64, 128}}, {16, {0, 0}}, {255, {0, 0}},
    };
    for (const auto& [level, corner] : frames)
        EXPECT_EQ(BlockLiquid::LevelFrame(level), sf::IntRect(corner.x, corner.y, 64, 64)) << int(level);

    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    Chunk& top = small.Load(0, 0);
    Chunk& bottom = small.Load(0, 63);
    Block& water = registry.Registry().GetBlock(BlockId::Water);
    auto frameAt = [&](Chunk& chunk, uint16_t x, uint16_t y)
    {
        sf::Sprite sprite;
        sprite.setTextureRect({7, 7, 7, 7});
        water.ApplyTextureRect(world, chunk, sprite, {x, y}, {x & 31, y & 31}, 0,
                               world.GetBlockData(x, y, 0));
        return sprite.getTextureRect();
    };
    // A pool: level 6 on top of full water on a stone floor.
    small.Set(5, 10, 0, BlockId::Water, 6);
    small.Set(5, 11, 0, BlockId::Water, 15);
    small.Set(5, 12, 0, BlockId::Stone);
    EXPECT_EQ(frameAt(top, 5, 10), sf::IntRect(128, 64, 64, 64));
    EXPECT_EQ(frameAt(top, 5, 11), sf::IntRect(0, 0, 64, 64));
    // Water under water is drawn full whatever its level.
    small.Set(5, 11, 0, BlockId::Water, 3);
    EXPECT_EQ(frameAt(top, 5, 11), sf::IntRect(0, 0, 64, 64));
    // Falling water (air below) is drawn full.
    small.Set(8, 10, 0, BlockId::Water, 4);
    EXPECT_EQ(frameAt(top, 8, 10), sf::IntRect(0, 0, 64, 64));
    // Lava above water does not make the water a lower cell.
    small.Set(9, 10, 0, BlockId::Lava, 15);
    small.Set(9, 11, 0, BlockId::Water, 2);
    small.Set(9, 12, 0, BlockId::Stone);
    EXPECT_EQ(frameAt(top, 9, 11), sf::IntRect(384, 64, 64, 64));
    // The bottom row of the world keeps whatever frame the sprite had.
    small.Set(5, 2047, 0, BlockId::Water, 6);
    EXPECT_EQ(frameAt(bottom, 5, 2047), sf::IntRect(7, 7, 7, 7));
}

TEST(BlockVariants, PropsFramesSixToARow)
{
    const std::pair<uint8_t, sf::Vector2i> frames[] = {
        {0, {0, 0}}, {5, {320, 0}}, {6, {0, 64}}, {7, {64, 64}}, {18, {0, 192}}};
    for (const auto& [variant, corner] : frames)
        EXPECT_EQ(BlockProps::Frame(variant), sf::IntRect(corner.x, corner.y, 64, 64)) << int(variant);
}
