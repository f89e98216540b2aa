// The tutorial world "TutorialWorld/": a small world made by the game's own generator with a
// fixed seed, and beside the generator's spawn a walled camp where the player starts, holding what
// the tutorial's steps need: a chest with ore, coal, wood, food, an iron sword and a slime to call
// up when the player is ready to fight it, a furnace and a mold maker by the left wall; a tree to
// fell, a back wall to mine and a stone hanging from the roof to mine by the right wall.
// The camp is closed to slimes: walls and a roof five cells thick keep the wild slimes of the
// surface out (a slime leaps only at a player within a few cells, and through the walls none ever
// is) and the slime called up inside in (a leap passes terrain only while it rises, never five
// cells of it, and a slime come down inside terrain goes back where it took off); a player finds
// each end again by walking into a wall. The way out is a passage through the top of the left
// wall, its floor three cells above the camp's: a player jumps up into it, a slime never does (its
// leap lifts it little more than a cell, and a player up there is too far above it to be leapt
// at), and outside the passage ends as high above the ground, out of a wild slime's reach too.
// The camp is a structure template ("Tutorial/Camp") stamped by the world itself.
#include "AssetGen.h"
#include "StructureBuilder.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/Rect.hpp>

#include <iostream>
#include <stdexcept>

namespace
{
using namespace assetgen::structures;

constexpr uint32_t kSeed = 20260611;
constexpr const char* kWorldName = "Tutorial";
// The camp's cells, from its anchor (the left end of its floor's top row). Inside, the room is
// 16 cells wide between the inner faces of its walls (columns kWall - 1 and kWidth - kWall) and
// five cells high under its roof; everything in it is within a player's reach of one of the walls.
constexpr int kWall = 5, kRoom = 16, kRoomHeight = 5;
constexpr int kWidth = kRoom + 2 * (kWall - 1), kHeight = 13, kFloor = 10;
constexpr int kLeft = kWall - 1; // the inner face of the left wall
constexpr int kChestX = kLeft + 2, kFurnaceX = kLeft + 3, kMoldX = kLeft + 4, kWallX = kLeft + 10,
              kTreeX = kLeft + 12, kStoneX = kLeft + 14, kStartX = kLeft + 6;
// The way out: a passage three cells high through the left wall, whose lower part stays as a step
// of kStep cells. It reaches one column into the room, so that the roof there does not stop a
// jump before the player's feet are over the step.
constexpr int kStep = 3, kPassageHeight = 3;

Builder Camp()
{
    Builder b(kWidth, kHeight, 0, kFloor);
    const Tile air{BlockId::Air}, stone{BlockId::Stone}, brick{BlockId::Stone_Brick};
    // Room to stand, and a floor of stone three cells deep.
    b.Fill(0, 0, 0, kWidth, kFloor, air);
    b.Fill(1, 0, 0, kWidth, kFloor, air);
    b.Fill(0, 0, kFloor, kWidth, kHeight - kFloor, stone);
    b.Fill(1, 0, kFloor, kWidth, kHeight - kFloor, stone);
    // The walls, and a roof of brick as thick.
    const int roof = kFloor - kRoomHeight - kWall;
    b.Fill(0, 0, roof, kWall, kFloor - roof, stone);
    b.Fill(0, kWidth - kWall, roof, kWall, kFloor - roof, stone);
    b.Fill(0, 0, roof, kWidth, kWall, brick);
    b.Fill(0, 0, kFloor - kStep - kPassageHeight, kLeft + 2, kPassageHeight, air);
    // A back wall to mine.
    b.Fill(1, kWallX, kFloor - 3, 2, 3, brick);
    // A bare trunk to fell: frames that do not ask for ground.
    for (int y = kFloor - 4; y < kFloor; ++y)
        b.Set(0, kTreeX, y, {BlockId::OakTrunk, 1});
    // Stone to mine, hanging from the roof above the player's head by the right wall.
    b.Set(0, kStoneX, kFloor - kRoomHeight, stone);

    b.Set(0, kChestX, kFloor - 1, {BlockId::Chest});
    // Iron for a sword head (five ingots) and a hammer (one).
    b.AddChest(kChestX, kFloor - 1,
               {{"Raw_Iron", 6, 100.0f},
                {"Raw_Coal", 6, 100.0f},
                {"Acorn", 5, 100.0f},
                {"Block_Oak_Wood", 8, 100.0f},
                {"Summon_Slime", 1, 100.0f},
                // The weapon for the fight: a newcomer who has not crafted one yet finds it here.
                {"Iron_Sword", 1, 100.0f}});
    return b;
}

// Builds the world in `work` (where "Assets" leads to the generated tree) and returns its folder.
std::filesystem::path MakeWorld(const std::filesystem::path& work)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    std::filesystem::path folder;
    try
    {
        // The camp's chest is filled by item name: the items must exist.
        ItemRegistry items;
        RegisterItems(items);
        Torvane::SoundPlayer silent(Torvane::SoundPlayer::Mode::Silent);
        Torvane::Random random(kSeed);
        BlockRegistry::Holder blocks;
        World world{
            ModelServices{Torvane::ResourceManager::Instance(), silent, random, items, &blocks.blocks}};
        if (!world.Init(nullptr, nullptr, kWorldName, kSeed, 0, 0))
            throw std::runtime_error("the generator could not make the tutorial world");
        // Read the chunks around the spawn, then stamp the camp to its right on the spawn's row.
        world.Update(1.0f / 60.0f, WorldView{});
        const int spawnX = static_cast<int>(world.SpawnPoint().x);
        const int groundY = static_cast<int>(-world.SpawnPoint().y + 2.5f);
        const int left = spawnX + 6 - kLeft;
        world.PlaceStructure(static_cast<uint32_t>(left), static_cast<uint32_t>(groundY), "Tutorial/Camp");
        // A template keeps no furnace or mold maker: they are set here with their records.
        const int stationY = groundY - 1;
        if (!world.SetBlock(BlockId::Furnace, static_cast<uint16_t>(left + kFurnaceX),
                            static_cast<uint16_t>(stationY), 0, 0) ||
            !world.SetBlock(BlockId::Mold, static_cast<uint16_t>(left + kMoldX),
                            static_cast<uint16_t>(stationY), 0, 0))
            throw std::runtime_error("the tutorial camp's chunks are not loaded");
        // The player starts, and comes back to life, inside the camp.
        const sf::Vector2f start(static_cast<float>(left + kStartX) + 0.5f,
                                 -(static_cast<float>(groundY) - 2.5f));
        world.StartAt(start);
        InteractableStore& store = world.GetInteractables();
        store.AddFurnace(left + kFurnaceX, groundY - 1, 5, nullptr);
        store.AddMoldMaker(left + kMoldX, groundY - 1, nullptr);
        if (!world.Save()) throw std::runtime_error("the tutorial world could not be saved");
        folder = work / world.Folder();
    }
    catch (...)
    {
        std::filesystem::current_path(previous);
        throw;
    }
    std::filesystem::current_path(previous);
    return folder;
}
} // namespace

ASSETGEN(tutorial_camp, "tutorial camp structure")
{
    Camp().Save(assets, "Tutorial/Camp");
}

ASSETGEN_LAST(tutorial_world, "tutorial world")
{
    const std::filesystem::path work = assets.parent_path() / "TutorialWorldBuild";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    std::filesystem::create_directory_symlink(assets, work / "Assets");
    const std::filesystem::path made = MakeWorld(work);
    const std::filesystem::path target = assets / "TutorialWorld";
    std::filesystem::remove_all(target);
    std::filesystem::copy(made, target, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(work);
}
