// The generated tutorial world loads as any saved world and holds, near its spawn, what the
// tutorial's steps ask the player to use: the player starts inside a fenced camp whose chest is
// filled (its items exist) and holds the ore, coal, food and the slime the later steps need. The
// player can leave the camp; a slime can neither leave it nor come in.
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "states/Tutorial.h"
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
class TutorialWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("Saves/Worlds");
        std::filesystem::copy("Assets/TutorialWorld", "Saves/Worlds/Tutorial",
                              std::filesystem::copy_options::recursive);
        testsupport::CaptureOutput out;
        ASSERT_TRUE(world.Init(nullptr, nullptr, "Tutorial", 0, 0, 0)) << out.Out();
        loadLog = out.Out();
        world.Update(1.0f / 60.0f, WorldView{});
        sx = static_cast<int>(world.SpawnPoint().x);
        sy = static_cast<int>(-world.SpawnPoint().y);
        // The camp's fences: the stone on each side of the start, on the row below it.
        const auto stone = [this, row = static_cast<uint16_t>(sy + 1)](int x)
        { return world.GetBlock(static_cast<uint16_t>(x), row, 0).id == BlockId::Stone; };
        left = right = sx;
        while (left > sx - 30 && !stone(left))
            --left;
        while (right < sx + 30 && !stone(right))
            ++right;
    }

    testsupport::TempWorkDir dir;
    World world{testsupport::Services()};
    std::string loadLog;
    int sx = 0, sy = 0;      // the start's cell
    int left = 0, right = 0; // the fences' columns
};

// How a body gets about, cell by cell (y down): it stands in `height` open cells over a solid one,
// walks and falls, and gets up onto a ledge at most `climb` cells higher beside it when the cells
// above it leave room for the jump.
struct Mover
{
    int height;
    int climb;
};
// A slime's leap lifts it little more than a cell: it leaps only at a player within 2.8 cells (a
// wandering slime never leaps), and its upward speed is then at most (25 / 2 + 2.8) / 2 = 7.65
// cells a second against a gravity of 25, which lifts it 1.2 cells. Two is more than it climbs.
constexpr Mover kSlime{1, 2};
// The player is under two cells tall and a held jump lifts its feet well over three cells.
constexpr Mover kPlayer{2, 3};

using Cell = std::pair<int, int>;

struct CampMap
{
    World& world;

    bool Open(int x, int y) const
    {
        return !world.GetBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0).solid;
    }
    // `n` open cells from (x, y) upwards.
    bool OpenUp(int x, int y, int n) const
    {
        for (int i = 0; i < n; ++i)
            if (!Open(x, y - i)) return false;
        return true;
    }
    bool Stands(Cell c, const Mover& m) const
    {
        return OpenUp(c.first, c.second, m.height) && !Open(c.first, c.second + 1);
    }

    // Every place the body reaches from `from` without going more than `radius` cells from it.
    std::set<Cell> Reach(Cell from, const Mover& m, int radius) const
    {
        std::set<Cell> seen;
        std::vector<Cell> todo{from};
        while (!todo.empty())
        {
            const Cell c = todo.back();
            todo.pop_back();
            if (std::abs(c.first - from.first) > radius || std::abs(c.second - from.second) > radius)
                continue;
            if (!Stands(c, m) || !seen.insert(c).second) continue;
            const auto [x, y] = c;
            for (const int dx : {-1, 1})
                for (int lift = 0; lift <= m.climb; ++lift)
                {
                    // Room over its head to rise, then room beside it at that height.
                    if (!OpenUp(x, y - m.height, lift) || !OpenUp(x + dx, y - lift, m.height)) continue;
                    int ny = y - lift;
                    while (Open(x + dx, ny + 1) && ny < y + radius)
                        ++ny;
                    todo.push_back({x + dx, ny});
                }
        }
        return seen;
    }
};

// Whether a slime standing at `slime` would leap at a player standing at `player`: it leaps at a
// player whose body's centre is within 2.8 cells of its own. A body may stand anywhere along its
// cell; a slime's centre is 0.45 above its ground, a player's 0.81.
bool WithinLeap(Cell slime, Cell player)
{
    const float dx = std::max(0.0f, static_cast<float>(std::abs(slime.first - player.first)) - 1.0f);
    const float dy = static_cast<float>(slime.second - player.second) + 0.81f - 0.45f;
    return std::hypot(dx, dy) <= 2.8f;
}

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

TEST_F(TutorialWorld, LoadsWithEverythingItsStepsNeedNearTheSpawn)
{
    EXPECT_NE(loadLog.find("Loaded World: Tutorial"), std::string::npos);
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
    EXPECT_EQ(right - left, 15) << "fences at " << left << " and " << right;
    EXPECT_GE(loot["Iron_Sword"], 1) << "a weapon for the slime";
}

// The camp keeps slimes apart from the rest of the world, the player not: from the start a player
// walks and jumps out of it, while a slime anywhere it can get to inside stays inside; none of
// those places is within a leap of a place the player goes to outside it, nor of a place the wild
// slimes outside get to.
TEST_F(TutorialWorld, APlayerCanLeaveTheCampAndNoSlimeCrossesItsWalls)
{
    const CampMap camp{world};
    const int radius = 40;
    Cell start{sx, sy};
    while (camp.Open(start.first, start.second + 1))
        ++start.second;
    ASSERT_TRUE(camp.Stands(start, kPlayer)) << "the player starts standing in the camp";

    const std::set<Cell> slimeArea = camp.Reach(start, kSlime, radius);
    ASSERT_FALSE(slimeArea.empty());
    for (const auto& [x, y] : slimeArea)
        ASSERT_TRUE(x > left && x < right) << "a slime inside gets out to " << x << ", " << y;

    const std::set<Cell> playerArea = camp.Reach(start, kPlayer, radius);
    const auto out = std::find_if(playerArea.begin(), playerArea.end(),
                                  [&](const Cell& c) { return c.first < left - 10 || c.first > right + 10; });
    ASSERT_NE(out, playerArea.end()) << "the player finds no way out of the camp";

    for (const Cell& slime : slimeArea)
        for (const Cell& player : playerArea)
        {
            if (slimeArea.count(player)) continue;
            ASSERT_FALSE(WithinLeap(slime, player))
                << "a slime inside at " << slime.first << ", " << slime.second
                << " leaps at a player outside at " << player.first << ", " << player.second;
        }

    // The wild slimes roam from where the player gets out to.
    const std::set<Cell> wild = camp.Reach(*out, kSlime, radius);
    for (const Cell& slime : wild)
    {
        ASSERT_FALSE(slimeArea.count(slime))
            << "a wild slime gets in at " << slime.first << ", " << slime.second;
        for (const Cell& player : slimeArea)
        {
            if (!camp.Stands(player, kPlayer)) continue;
            ASSERT_FALSE(WithinLeap(slime, player))
                << "a wild slime at " << slime.first << ", " << slime.second
                << " leaps at a player inside at " << player.first << ", " << player.second;
        }
    }
}

// The tutorial tells the way out until the player has left the camp: everywhere in the camp's room
// and in the passage out through its left wall the player is in the camp, and on the ground outside,
// a few cells past the wall, out of it.
TEST_F(TutorialWorld, TheCampAndItsPassageLieWithinTheCampsReachAndTheGroundOutsideBeyondIt)
{
    const CampMap camp{world};
    Cell start{sx, sy};
    while (camp.Open(start.first, start.second + 1))
        ++start.second;
    const std::set<Cell> playerArea = camp.Reach(start, kPlayer, 40);
    // The body's centre stands 0.81 above the floor of the cell it stands in (y up in the physics).
    const auto outside = [&](const Cell& c)
    {
        return Tutorial::OutsideCamp(
            {static_cast<float>(c.first) + 0.5f, -static_cast<float>(c.second + 1) + 0.81f},
            world.SpawnPoint());
    };
    const int outerLeft = left - 4; // the left wall is five cells thick
    int inCamp = 0, beyond = 0;
    for (const Cell& c : playerArea)
    {
        if (c.first >= outerLeft && c.first <= right)
        {
            ++inCamp;
            EXPECT_FALSE(outside(c)) << "in the camp at " << c.first << ", " << c.second;
        }
        if (c.first < outerLeft - 2 || c.first > right + 4 + 2)
        {
            ++beyond;
            EXPECT_TRUE(outside(c)) << "out of the camp at " << c.first << ", " << c.second;
        }
    }
    EXPECT_GE(inCamp, right - left - 1) << "the room's floor at least";
    EXPECT_GT(beyond, 20) << "the player gets out of the camp";
}
