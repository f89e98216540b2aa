// The generated tutorial world loads as any saved world and holds, near its spawn, what the
// tutorial's steps ask the player to use: the player starts inside a fenced camp whose chest is
// filled (its items exist) and holds the ore, coal, food and the slime the later steps need.
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MoldMaker.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace
{
// The kinds of block within `radius` cells of the spawn, by layer.
std::set<uint16_t> BlocksNear(World& world, int cx, int cy, int radius, int layer)
{
    std::set<uint16_t> ids;
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            ids.insert(world.GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer).id);
    return ids;
}
} // namespace

TEST(TutorialWorld, LoadsWithEverythingItsStepsNeedNearTheSpawn)
{
    testsupport::TempWorkDir dir;
    std::filesystem::create_directories("Saves/Worlds");
    std::filesystem::copy("Assets/TutorialWorld", "Saves/Worlds/Tutorial",
                          std::filesystem::copy_options::recursive);

    World world{testsupport::Services()};
    testsupport::CaptureOutput out;
    ASSERT_TRUE(world.Init(nullptr, nullptr, "Tutorial", 0, 0, 0)) << out.Out();
    EXPECT_NE(out.Out().find("Loaded World: Tutorial"), std::string::npos);
    world.Update(1.0f / 60.0f, WorldView{});

    const int sx = static_cast<int>(world.SpawnPoint().x);
    const int sy = static_cast<int>(-world.SpawnPoint().y);
    const int radius = 30;
    const std::set<uint16_t> front = BlocksNear(world, sx, sy, radius, 0);
    const std::set<uint16_t> back = BlocksNear(world, sx, sy, radius, 1);
    for (uint16_t id : {BlockId::Stone, BlockId::OakTrunk, BlockId::Chest, BlockId::Furnace, BlockId::Mold})
        EXPECT_TRUE(front.count(id)) << "block " << id;
    EXPECT_TRUE(back.count(BlockId::Stone_Brick));

    // The stations near the spawn have their records, and the chest its items.
    std::set<std::string> near;
    std::map<std::string, int> loot;
    for (const auto& [cell, station] : world.GetInteractables().Stations())
    {
        if (std::abs(int(cell.x) - sx) > radius || std::abs(int(cell.y) - sy) > radius) continue;
        if (dynamic_cast<Furnace*>(station.get())) near.insert("furnace");
        if (dynamic_cast<MoldMaker*>(station.get())) near.insert("mold");
        if (auto* chest = dynamic_cast<Chest*>(station.get()))
        {
            near.insert("chest");
            for (const ItemStack& stack : chest->slots.items)
                if (!stack.Empty()) loot[stack.Name()] += stack.count;
        }
        // No spawner harasses a player who is still learning to craft.
        if (dynamic_cast<Spawner*>(station.get())) near.insert("spawner");
    }
    EXPECT_EQ(near, (std::set<std::string>{"chest", "furnace", "mold"}));
    // Ore and coal to smelt (an iron sword head takes five ingots, a hammer one), wood, food and
    // the slime to fight.
    EXPECT_GE(loot["Raw_Iron"], 6);
    EXPECT_GE(loot["Raw_Coal"], 1);
    EXPECT_GE(loot["Block_Oak_Wood"], 1);
    EXPECT_GE(loot["Acorn"], 1);
    EXPECT_GE(loot["Summon_Slime"], 1);

    // The player starts between the camp's fences: stone on both sides on the start row.
    const auto stone = [&world, row = static_cast<uint16_t>(sy + 1)](int x)
    { return world.GetBlock(static_cast<uint16_t>(x), row, 0).id == BlockId::Stone; };
    int left = sx, right = sx;
    while (left > sx - radius && !stone(left))
        --left;
    while (right < sx + radius && !stone(right))
        ++right;
    EXPECT_EQ(right - left, 15) << "fences at " << left << " and " << right;
    EXPECT_GE(loot["Iron_Sword"], 1) << "a weapon for the slime";

    // The camp is closed: the open cells a walk from the start reaches stay near it, and no open
    // cell outside lies within a slime's leap of one inside (a slime leaps only at a player less
    // than 2.8 cells away; the player stands 0.35, the slime 0.45 from its cell's centre).
    const auto open = [&world](int x, int y)
    {
        const Block& block = world.GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
        return !block.solid;
    };
    std::set<std::pair<int, int>> inside;
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    while (!todo.empty())
    {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (!open(x, y) || !inside.insert({x, y}).second) continue;
        ASSERT_LT(std::abs(x - sx) + std::abs(y - sy), radius) << "the camp is open at " << x << ", " << y;
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            todo.push_back({x + dx, y + dy});
    }
    const int leap = 4; // cells: 2.8 + 0.35 + 0.45, rounded up
    for (const auto& [x, y] : inside)
        for (int dy = -leap; dy <= leap; ++dy)
            for (int dx = -leap; dx <= leap; ++dx)
            {
                if (dx * dx + dy * dy >= leap * leap || !open(x + dx, y + dy)) continue;
                ASSERT_TRUE(inside.count({x + dx, y + dy}))
                    << "a slime at " << x + dx << ", " << y + dy << " could leap at a player at " << x << ", " << y;
            }
}
