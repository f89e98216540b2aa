// Every picture and sound the blocks ask for exists in the generated asset tree, at the size its
// kind's frames need.
#include "WorldTestKit.h"
#include "world/blocks/BlockBed.h"
#include "world/blocks/BlockConnected.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockDoor.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockSign.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockStair.h"
#include "world/blocks/BlockTerrain.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using worldtest::RegistryScope;

namespace
{
// The frames a props block must have: the data values the world writes into its cells.
const std::map<std::string, int> kPropsFrames = {
    {"Props_Plain", 12}, {"Props_Mountain", 12}, {"Props_Ocean", 19},
    {"Props_Cave", 5},   {"Props_DeepCave", 8},  {"Props_Hell", 6},
};

struct Expected
{
    unsigned width, height;
    bool atLeast; // the width may hold more frames than required
};

Expected ExpectedSize(Block& block)
{
    if (dynamic_cast<BlockTerrain*>(&block)) return {448, 256, false};
    if (dynamic_cast<BlockLiquid*>(&block)) return {448, 192, false};
    if (dynamic_cast<BlockConnected*>(&block)) return {256, 256, false};
    if (dynamic_cast<BlockProps*>(&block))
    {
        auto it = kPropsFrames.find(block.name);
        const int frames = it == kPropsFrames.end() ? 1 : it->second;
        return {384, 64u * ((frames + 5) / 6), false};
    }
    if (dynamic_cast<BlockSlab*>(&block) || dynamic_cast<BlockStair*>(&block) ||
        dynamic_cast<BlockCorner*>(&block) || dynamic_cast<BlockDoor*>(&block))
        return {256, 64, false};
    if (dynamic_cast<BlockBed*>(&block) || dynamic_cast<BlockSign*>(&block)) return {128, 64, false};
    return {64, 64, true};
}
} // namespace

TEST(BlockAssets, EveryVisibleBlockHasItsAtlas)
{
    RegistryScope scope;
    const std::filesystem::path assets = testsupport::AssetsDir();
    int checked = 0;
    for (const auto& [id, block] : scope.Registry().Blocks())
    {
        if (!block->visible) continue;
        const std::filesystem::path file = assets / block->GetTexturePath();
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(file.string())) << file;
        const Expected size = ExpectedSize(*block);
        if (size.atLeast)
        {
            EXPECT_GE(image.getSize().x, size.width) << block->name;
            EXPECT_EQ(image.getSize().x % 64, 0u) << block->name;
        }
        else
            EXPECT_EQ(image.getSize().x, size.width) << block->name;
        EXPECT_EQ(image.getSize().y, size.height) << block->name;
        ++checked;
    }
    EXPECT_EQ(checked, 130); // every block but Air

    sf::Image lava;
    ASSERT_TRUE(lava.loadFromFile((assets / "Tileset/Lava.png").string()));
    EXPECT_GE(lava.getSize().x, 48u);
    EXPECT_GE(lava.getSize().y, 48u);
}

TEST(BlockAssets, TerrainFramesAreFilledWhereTheAtlasIsUsed)
{
    // Each variant's frame must hold a picture: a transparent frame would leave a hole in the ground.
    RegistryScope scope;
    sf::Image stone;
    ASSERT_TRUE(stone.loadFromFile((testsupport::AssetsDir() / "TileSet/Stone.png").string()));
    for (uint8_t variant = 0; variant < BlockTerrain::kVariantCount; ++variant)
    {
        const sf::IntRect frame = *BlockTerrain::Frame(variant);
        EXPECT_EQ(stone.getPixel(frame.left + 32, frame.top + 32).a, 255) << int(variant);
    }
    // The inside of a mass has no open side: its border pixels are the plain material.
    const sf::IntRect inside = *BlockTerrain::Frame(9);
    EXPECT_EQ(stone.getPixel(inside.left, inside.top).a, 255);
}

TEST(BlockAssets, EverySoundTheBlocksPlayExists)
{
    RegistryScope scope;
    const std::filesystem::path assets = testsupport::AssetsDir();
    for (const auto& [id, block] : scope.Registry().Blocks())
    {
        if (id == 0) continue; // Air is never broken, placed or walked on
        for (const std::string& path :
             {block->GetBreakSoundPath(), block->GetPlaceSoundPath(), block->GetWalkSoundPath()})
            EXPECT_TRUE(std::filesystem::is_regular_file(assets / path)) << path;
    }
    for (const char* path :
         {"Sounds/Effects/Blocks/Lava/Pop_0.ogg", "Sounds/Effects/Blocks/Lava/Pop_1.ogg",
          "Sounds/Effects/Blocks/Lava/Pop_2.ogg", "Sounds/Effects/Blocks/Lava/Pop_3.ogg",
          "Sounds/Effects/Blocks/Lava/Extinguish.ogg", "Sounds/Effects/Blocks/Walk_Water.ogg"})
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / path)) << path;
}
