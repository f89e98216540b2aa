// The spawn camp and the Creator's sky island.
#include "AssetGen.h"
#include "StructureBuilder.h"

#include <cmath>

using namespace assetgen::structures;

namespace
{
// The spawn camp. World generation puts its anchor on the spawn column's ground cell and the
// player appears two columns to the right of it, just above the ground, so the camp levels a
// clearing with a plank floor on that row: column 6 of the camp stays free above the floor. The
// floor is clear from end to end (nothing to jump over under the shelter's low roof), and world
// generation cuts the ground beside the camp back to steps the player can climb. The bonus chest
// sits under the shelter.
void Spawn(const std::filesystem::path& assets, bool withChest)
{
    const Legend legend = {
        {'.', {BlockId::Air}},       {'P', {BlockId::Oak_Planks}}, {'/', {BlockId::Oak_Planks_Stair, 0}},
        {'d', {BlockId::Dirt}},      {'T', {BlockId::Torch}},      {'S', {BlockId::Sign}},
        {'F', {BlockId::Fire_Camp}}, {'C', {BlockId::Chest}},      {'p', {BlockId::Oak_Planks}},
    };
    Builder b(14, 10, 4, 7);
    b.Paint(0, 0, 0,
            {
                "..............",
                "..............",
                "..............",
                "........./PPPP",
                "..........T...",
                "..............",
                "..S..F........",
                "PPPPPPPPPPPPPP",
                "dddddddddddddd",
                " dddddddddddd ",
            },
            legend);
    // Clear the sky behind the camp; the shelter's posts stand on the wall behind, and the ground
    // under the floor keeps its wall.
    b.Paint(1, 0, 0,
            {
                "..............",
                "..............",
                "..............",
                ".........pppp.",
                "..........p..p",
                "..........p..p",
                "..........p..p",
                "              ",
                "dddddddddddddd",
                " dddddddddddd ",
            },
            legend);
    if (withChest)
    {
        b.Set(0, 12, 6, {BlockId::Chest});
        b.AddChest(12, 6,
                   {
                       {"Wood_Sword", 1, 100.0f},
                       {"Wood_Pickaxe", 1, 100.0f},
                       {"Wood_Axe", 1, 100.0f},
                       {"Block_Torch", 16, 100.0f},
                       {"Block_Oak_Planks", 24, 100.0f},
                       {"Potion", 3, 100.0f},
                       {"Full_Coconut", 4, 60.0f},
                       {"Block_Oak_Sapling", 2, 60.0f},
                       {"Bucket_Empty", 1, 50.0f},
                       {"Stick", 8, 80.0f},
                   });
    }
    b.Save(assets, withChest ? "Spawn/SpawnChest" : "Spawn/Spawn");
}

// The Creator's island, floating at row 200. Its anchor is the middle of its grass top: the
// Creator's portal brings the player two rows above it, and the open grass around is the arena.
void CreatorIsland(const std::filesystem::path& assets)
{
    constexpr int kHalf = 35, kGround = 30, kTop = 8, kDepth = 16;
    Builder b(2 * kHalf + 1, kTop + kDepth + 3, kHalf, kTop);
    // The island's body: grass over dirt over stone, narrowing to a point underneath, with the
    // same ground on the wall behind it.
    for (int d = 0; d <= kDepth; ++d)
    {
        const double t = static_cast<double>(d) / kDepth;
        const int wobble = d > 1 && d < kDepth ? (d * 7) % 3 - 1 : 0;
        const int half = static_cast<int>(std::lround(kGround * std::pow(1.0 - t, 0.6))) + wobble;
        for (int dx = -half; dx <= half; ++dx)
        {
            const int x = kHalf + dx, y = kTop + d;
            Tile tile{BlockId::Stone};
            if (d == 0)
                tile = {BlockId::Grass};
            else if (d <= 2 + ((x * 5 + 3) % 7 < 4 ? 1 : 0) + (x % 11 == 4 ? 1 : 0))
                tile = {BlockId::Dirt};
            else if ((x * 7 + y * 13) % 23 == 0)
                tile = {BlockId::Gold_Ore};
            b.Set(0, x, y, tile);
            b.Set(1, x, y, d == 0 ? Tile{BlockId::Dirt} : tile);
        }
    }
    // Clouds drifting around the island's rim and under it.
    const int clouds[][3] = {{0, 8, 5},   {1, 9, 6},   {3, 10, 3},  {64, 8, 7},  {63, 9, 5},  {66, 10, 3},
                             {2, 14, 6},  {4, 15, 3},  {60, 15, 7}, {62, 16, 4}, {14, 21, 6}, {16, 22, 3},
                             {47, 20, 7}, {49, 21, 4}, {30, 25, 8}, {33, 24, 4}};
    for (const auto& c : clouds)
        for (int x = c[0]; x < c[0] + c[2] && x < b.Width(); ++x)
            if (!b.Get(0, x, c[1])) b.Set(0, x, c[1], {BlockId::Cloud});

    // Two oaks and two lanterns on posts at the edges; the middle stays open.
    const Tile trunk0{BlockId::OakTrunk, 0}, trunk{BlockId::OakTrunk, 1};
    const Tile head{BlockId::OakHead, 0}, headL{BlockId::OakHead, 1}, headR{BlockId::OakHead, 2};
    const Tile leaf{BlockId::OakLeaf, 0}, leafL{BlockId::OakLeaf, 1}, leafR{BlockId::OakLeaf, 2},
        leafTop{BlockId::OakLeaf, 3};
    for (int cx : {kHalf - 25, kHalf + 25})
    {
        b.Set(0, cx, kTop - 1, trunk0);
        b.Set(0, cx, kTop - 2, trunk);
        b.Set(0, cx, kTop - 3, trunk);
        b.Set(0, cx - 1, kTop - 4, headL);
        b.Set(0, cx, kTop - 4, head);
        b.Set(0, cx + 1, kTop - 4, headR);
        b.Set(0, cx - 2, kTop - 4, leafL);
        b.Set(0, cx + 2, kTop - 4, leafR);
        b.Set(0, cx - 1, kTop - 5, leaf);
        b.Set(0, cx, kTop - 5, head);
        b.Set(0, cx + 1, kTop - 5, leaf);
        b.Set(0, cx - 2, kTop - 5, leafL);
        b.Set(0, cx + 2, kTop - 5, leafR);
        for (int x = cx - 1; x <= cx + 1; ++x)
            b.Set(0, x, kTop - 6, leafTop);
    }
    for (int cx : {kHalf - 17, kHalf + 17})
    {
        b.Set(0, cx, kTop - 1, {BlockId::Oak_Planks_Slab, 0});
        b.Set(0, cx, kTop - 2, {BlockId::Lantern});
    }
    b.Save(assets, "Creator/CreatorIsland");
}
} // namespace

ASSETGEN(structures_surface, "Structures: spawn and sky island")
{
    Spawn(assets, false);
    Spawn(assets, true);
    CreatorIsland(assets);
}
