// Mine shafts, dug into mountains by world generation: the entrance on the surface, the well under
// it, then pieces 11 cells apart, downwards and sideways. Every piece is an 11 x 11 block whose
// anchor is the middle of its top row, so a piece placed 11 cells below or beside another one
// fills the next block of the grid and their openings meet:
//   the shaft runs down columns 4 to 6, open at the top row (up) and the bottom row (down);
//   the gallery runs along rows 7 to 9 on a plank floor at row 10, open at column 0 (left) and
//   column 10 (right).
// Piece types and their openings: 1 and 6 all four sides (6 is a wider chamber), 2 left and right,
// 3 right and down (the left end of a gallery), 4 left and down (the right end), 5 left, right and
// down. Variant 0 is built in oak, variant 1 in spruce with something to find.
// Platforms in the shaft are slabs every three rows on alternating sides, so it can be climbed.
#include "AssetGen.h"
#include "StructureBuilder.h"

#include <string>

using namespace assetgen::structures;

namespace
{
constexpr int kPiece = 11;
constexpr int kShaftLeft = 4, kShaftRight = 6;
constexpr int kGalleryTop = 7, kGalleryBottom = 9, kFloor = 10;

struct Wood
{
    Tile planks, slabBottom, slabTop, stairUpRight, stairUpLeft;
};

Wood WoodOf(int variant)
{
    if (variant == 0)
        return {{BlockId::Oak_Planks},
                {BlockId::Oak_Planks_Slab, 0},
                {BlockId::Oak_Planks_Slab, 1},
                {BlockId::Oak_Planks_Stair, 0},
                {BlockId::Oak_Planks_Stair, 1}};
    return {{BlockId::Spruce_Planks},
            {BlockId::Spruce_Planks_Slab, 0},
            {BlockId::Spruce_Planks_Slab, 1},
            {BlockId::Spruce_Planks_Stair, 0},
            {BlockId::Spruce_Planks_Stair, 1}};
}

const Tile kAir{BlockId::Air};
const Tile kTorch{BlockId::Torch};

struct Openings
{
    bool up, down, left, right;
};

Openings OpeningsOf(int type)
{
    switch (type)
    {
    case 2:
        return {false, false, true, true};
    case 3:
        return {false, true, false, true};
    case 4:
        return {false, true, true, false};
    case 5:
        return {false, true, true, true};
    default: // 1 and 6, and the well (0) uses only up and down
        return {true, true, true, true};
    }
}

// The shaft through one 11-row block whose top row is `top`: carved between `from` and `to`
// (rows of the block), lined with planks behind, with climbing platforms in the carved part.
void Shaft(Builder& b, int top, bool up, bool down, const Wood& wood)
{
    const int from = up ? 0 : kGalleryTop;
    const int to = down ? kFloor : kGalleryBottom;
    for (int y = from; y <= to; ++y)
    {
        for (int x = kShaftLeft; x <= kShaftRight; ++x)
            b.Set(0, x, top + y, kAir);
        // The shaft's lining: posts down its sides on the wall behind.
        b.Set(1, kShaftLeft, top + y, wood.planks);
        b.Set(1, kShaftRight, top + y, wood.planks);
    }
    if (up)
    {
        b.Set(0, 6, top + 1, wood.slabBottom);
        b.Set(0, 4, top + 4, wood.slabBottom);
        b.Set(0, 5, top + 7, wood.slabBottom);
    }
    if (down) b.Set(0, 6, top + kFloor, wood.slabBottom);
}

// The gallery along rows 7 to 9 from column `from` to `to`, with its floor, its ceiling beams
// and support posts, leaving the shaft's columns open where the shaft goes on.
void Gallery(Builder& b, int from, int to, const Openings& o, const Wood& wood)
{
    for (int x = from; x <= to; ++x)
    {
        const bool inShaft = x >= kShaftLeft && x <= kShaftRight;
        for (int y = kGalleryTop; y <= kGalleryBottom; ++y)
            b.Set(0, x, y, kAir);
        if (!(inShaft && o.down)) b.Set(0, x, kFloor, wood.slabTop);
        if (!(inShaft && o.up)) b.Set(0, x, kGalleryTop - 1, wood.planks);
    }
    for (int x : {1, 9})
        if (x >= from && x <= to)
            for (int y = kGalleryTop; y <= kGalleryBottom; ++y)
                b.Set(1, x, y, wood.planks);
}

void MinePiece(const std::filesystem::path& assets, int type, int variant)
{
    const Wood wood = WoodOf(variant);
    const Openings o = OpeningsOf(type);
    Builder b(kPiece, kPiece, kPiece / 2, 0);

    if (type == 6)
    {
        // A chamber where the galleries cross the shaft, shored up by a frame of beams.
        for (int y = 3; y <= kGalleryBottom; ++y)
            for (int x = 1; x <= 9; ++x)
                b.Set(0, x, y, kAir);
        for (int x = 1; x <= 9; ++x)
            if (x < kShaftLeft || x > kShaftRight) b.Set(0, x, 2, wood.planks);
        for (int y = 3; y <= kGalleryBottom; ++y)
        {
            b.Set(1, 1, y, wood.planks);
            b.Set(1, 9, y, wood.planks);
        }
        b.Set(0, 1, 3, wood.stairUpLeft);
        b.Set(0, 9, 3, wood.stairUpRight);
    }

    const int from = o.left ? 0 : kShaftLeft;
    const int to = o.right ? kPiece - 1 : kShaftRight;
    Gallery(b, from, to, o, wood);
    if (type != 2) Shaft(b, 0, o.up, o.down, wood);
    if (type == 6)
        for (int x = 1; x <= 9; ++x)
            if (x < kShaftLeft || x > kShaftRight) b.Set(0, x, kGalleryTop - 1, kAir);

    // Lights and finds.
    if (type == 2)
    {
        b.Set(1, 5, kGalleryTop, wood.planks);
        b.Set(1, 5, kGalleryTop + 1, wood.planks);
        b.Set(1, 5, kGalleryBottom, wood.planks);
        b.Set(0, 5, kGalleryTop, kTorch);
        if (variant == 1) b.Set(0, 3, kGalleryBottom, {BlockId::Fire_Camp});
    }
    else
    {
        b.Set(0, o.left ? 2 : 8, kGalleryTop, kTorch);
    }

    if (variant == 1)
    {
        if (type == 3 || type == 4)
        {
            // A store room at the gallery's dead end, with what the miners left behind.
            const int x = type == 3 ? 1 : 9;
            const int step = type == 3 ? 1 : -1;
            for (int dx = 0; dx < 3; ++dx)
            {
                for (int y = kGalleryTop; y <= kGalleryBottom; ++y)
                    b.Set(0, x + dx * step, y, kAir);
                b.Set(0, x + dx * step, kFloor, wood.slabTop);
                b.Set(0, x + dx * step, kGalleryTop - 1, wood.planks);
                b.Set(1, x + dx * step, kGalleryTop, wood.planks);
                b.Set(1, x + dx * step, kGalleryTop + 1, wood.planks);
                b.Set(1, x + dx * step, kGalleryBottom, wood.planks);
            }
            b.Set(0, x, kGalleryBottom, {BlockId::Chest});
            b.AddChest(x, kGalleryBottom,
                       {
                           {"Raw_Coal", 12, 90.0f},
                           {"Raw_Iron", 6, 70.0f},
                           {"Raw_Copper", 8, 70.0f},
                           {"Block_Torch", 10, 80.0f},
                           {"Raw_Gold", 3, 35.0f},
                           {"Stone_Pickaxe", 1, 30.0f},
                           {"Potion", 2, 40.0f},
                           {"Iron_Pickaxe_Head", 1, 15.0f},
                           {"Summon_Slime", 1, 15.0f},
                           {"Raw_Diamond", 1, 8.0f},
                       });
            b.Set(0, x + step, kGalleryTop, kTorch);
        }
        if (type == 5)
        {
            b.Set(0, 8, kGalleryBottom, {BlockId::Spawner});
            b.AddSpawner(8, kGalleryBottom, "Slime");
        }
        if (type == 6 || type == 1)
        {
            // An ore vein showing in the walls.
            const Tile coal{BlockId::Coal_Ore}, iron{BlockId::Iron_Ore};
            if (type == 6)
            {
                b.Set(0, 0, 4, coal);
                b.Set(0, 0, 5, coal);
                b.Set(0, 10, 3, iron);
                b.Set(0, 10, 4, iron);
                b.Set(0, 2, 1, coal);
            }
            else
            {
                b.Set(0, 2, 5, coal);
                b.Set(0, 3, 5, coal);
                b.Set(0, 8, 5, iron);
            }
        }
    }
    b.Save(assets, "MineShaft/Mine_Part" + std::to_string(type) + "_" + std::to_string(variant));
}

// The well: the shaft's first block under the entrance, going down only.
void MineWell(const std::filesystem::path& assets)
{
    const Wood wood = WoodOf(0);
    Builder b(kPiece, kPiece, kPiece / 2, 0);
    Shaft(b, 0, true, true, wood);
    // A landing halfway with a light.
    b.Set(0, 7, 6, kAir);
    b.Set(0, 7, 7, wood.slabTop);
    b.Set(0, 7, 5, kTorch);
    b.Save(assets, "MineShaft/Mine_Well");
}

// The entrance: a timber headframe over the shaft on the ground. Its anchor is the cell just above
// the ground (row 6); the shaft under it ends 10 rows below the ground, where the well begins.
void MineEntrance(const std::filesystem::path& assets)
{
    const Wood wood = WoodOf(0);
    constexpr int kAbove = 6;
    Builder b(kPiece, kAbove + kPiece, kPiece / 2, kAbove);
    const int ground = kAbove + 1;

    // A clearing around the headframe, and the deck over the ground with the shaft's mouth.
    for (int y = 2; y < ground; ++y)
        for (int x = 0; x < kPiece; ++x)
        {
            b.Set(0, x, y, kAir);
            b.Set(1, x, y, kAir);
        }
    for (int x = 0; x < kPiece; ++x)
        b.Set(0, x, ground, wood.planks);
    Shaft(b, kAbove, true, true, wood);
    for (int x = kShaftLeft; x <= kShaftRight; ++x)
        b.Set(0, x, ground - 1, kAir);

    // The headframe: posts behind, a beam with a pulley over the mouth, a pitched roof.
    b.Paint(0, 0, 0,
            {
                "    ===    ",
                "   /===\\   ",
                "  /=====\\  ",
            },
            {{'=', wood.planks}, {'/', wood.stairUpRight}, {'\\', wood.stairUpLeft}});
    for (int y = 3; y < ground; ++y)
    {
        b.Set(1, 3, y, wood.planks);
        b.Set(1, 7, y, wood.planks);
    }
    b.Set(1, 5, 3, wood.planks);
    b.Set(1, 4, 3, wood.planks);
    b.Set(1, 6, 3, wood.planks);
    b.Set(0, 2, 4, kTorch);
    b.Set(0, 8, 4, kTorch);
    b.Set(0, 1, ground - 1, {BlockId::Sign});
    b.Save(assets, "MineShaft/Mine_Entrance");
}
} // namespace

ASSETGEN(structures_mines, "Structures: mine shafts")
{
    MineEntrance(assets);
    MineWell(assets);
    for (int type = 1; type <= 6; ++type)
        for (int variant = 0; variant <= 1; ++variant)
            MinePiece(assets, type, variant);
}
