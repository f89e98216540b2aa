// The sunken ruin under the abyss: an entry standing on the sea floor, then flooded halls of marine
// bricks 21 cells apart, downwards and sideways, the crab's hall over the last one, and lone ruins
// on the floor of the other abyss chunks. Every piece is a 21 x 21 block whose anchor is its
// centre cell, so a piece placed 21 cells below or beside another fills the next block of the
// grid and their passages meet:
//   vertical passages run down columns 8 to 12 to the top row (up) and the bottom row (down);
//   horizontal passages run along rows 8 to 12 to column 0 (left) and column 20 (right).
// Piece types and their passages: 1 all four sides, 2 left and right, 3 right and down (the left
// end), 4 left and down (the right end), 5 left, right and down; the entry leads down only and the
// crab's hall has all four. Halls are full of water, as the sea around them.
#include "AssetGen.h"
#include "StructureBuilder.h"

#include <string>

using namespace assetgen::structures;

namespace
{
constexpr int kPiece = 21;
constexpr int kCentre = 10;
constexpr int kPassageLow = 8, kPassageHigh = 12; // passage span across its direction

const Tile kBrick{BlockId::Marine_Brick};
const Tile kWater{BlockId::Water, 15};
const Tile kLantern{BlockId::Abyssal_Lantern};
const Tile kSlabBottom{BlockId::Marine_Brick_Slab, 0};
const Tile kSlabTop{BlockId::Marine_Brick_Slab, 1};
// Stair orientations: 0 rising to the right, 1 rising to the left, 2 top-right, 3 top-left.
const Tile kStairUpRight{BlockId::Marine_Brick_Stair, 0};
const Tile kStairUpLeft{BlockId::Marine_Brick_Stair, 1};
const Tile kStairTopRight{BlockId::Marine_Brick_Stair, 2};
const Tile kStairTopLeft{BlockId::Marine_Brick_Stair, 3};
const Tile kCornerBottomRight{BlockId::Marine_Brick_Corner, 0};
const Tile kCornerBottomLeft{BlockId::Marine_Brick_Corner, 1};
const Tile kMoss{BlockId::Moss_Stone_Brick};

// Sea plants standing on a floor (frames of the ocean props; 11 and 12 are young kelp).
Tile Plant(int frame)
{
    return {BlockId::Props_Ocean, static_cast<uint8_t>(frame)};
}

struct Passages
{
    bool up, down, left, right;
};

// A hall: brick walls on the border of the box, water inside, bricks on the wall behind.
void Hall(Builder& b, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const bool border = x == x0 || x == x1 || y == y0 || y == y1;
            b.Set(0, x, y, border ? kBrick : kWater);
            b.Set(1, x, y, kBrick);
        }
    // Rounded inner corners.
    b.Set(0, x0 + 1, y0 + 1, kStairTopLeft);
    b.Set(0, x1 - 1, y0 + 1, kStairTopRight);
    b.Set(0, x0 + 1, y1 - 1, kStairUpLeft);
    b.Set(0, x1 - 1, y1 - 1, kStairUpRight);
}

// Cuts the passages from the hall out to the piece's edges, lined with bricks.
void Cut(Builder& b, const Passages& p)
{
    auto horizontal = [&](int from, int to)
    {
        for (int x = from; x <= to; ++x)
        {
            b.Set(0, x, kPassageLow - 1, kBrick);
            b.Set(0, x, kPassageHigh + 1, kBrick);
            for (int y = kPassageLow; y <= kPassageHigh; ++y)
            {
                b.Set(0, x, y, kWater);
                b.Set(1, x, y, kBrick);
            }
        }
    };
    auto vertical = [&](int from, int to)
    {
        for (int y = from; y <= to; ++y)
        {
            b.Set(0, kPassageLow - 1, y, kBrick);
            b.Set(0, kPassageHigh + 1, y, kBrick);
            for (int x = kPassageLow; x <= kPassageHigh; ++x)
            {
                b.Set(0, x, y, kWater);
                b.Set(1, x, y, kBrick);
            }
        }
    };
    if (p.left) horizontal(0, 3);
    if (p.right) horizontal(kPiece - 4, kPiece - 1);
    if (p.up) vertical(0, 3);
    if (p.down) vertical(kPiece - 4, kPiece - 1);
}

// Lanterns set into a hall's walls.
void Lanterns(Builder& b, std::initializer_list<std::pair<int, int>> cells)
{
    for (auto [x, y] : cells)
        b.Set(0, x, y, kLantern);
}

void Save(Builder& b, const std::filesystem::path& assets, const std::string& name)
{
    b.Save(assets, "Marine/" + name);
}

void MarinePiece(const std::filesystem::path& assets, int type)
{
    Builder b(kPiece, kPiece, kCentre, kCentre);
    switch (type)
    {
    case 1:
    {
        // A tall crossing hall with ledges on both sides.
        Hall(b, 2, 2, 18, 18);
        Cut(b, {true, true, true, true});
        for (int x : {3, 4, 5})
            b.Set(0, x, 14, kSlabTop);
        for (int x : {15, 16, 17})
            b.Set(0, x, 5, kSlabTop);
        Lanterns(b, {{2, 5}, {18, 15}, {5, 2}, {15, 18}});
        b.Set(2, 3, 17, Plant(2));
        b.Set(2, 17, 17, Plant(11));
        b.Set(2, 4, 13, Plant(5));
        break;
    }
    case 2:
    {
        // A long gallery held up by arches.
        Hall(b, 0, 5, 20, 15);
        Cut(b, {false, false, true, true});
        for (int x : {6, 14})
        {
            b.Set(0, x, 6, kBrick);
            b.Set(0, x - 1, 6, kStairTopRight);
            b.Set(0, x + 1, 6, kStairTopLeft);
            b.Set(0, x, 7, kBrick);
            b.Set(0, x, 13, kBrick);
            b.Set(0, x, 14, kBrick);
        }
        Lanterns(b, {{10, 5}, {3, 15}, {17, 15}});
        b.Set(2, 9, 14, Plant(3));
        b.Set(2, 11, 14, Plant(12));
        b.Set(2, 2, 14, Plant(7));
        break;
    }
    case 3:
    case 4:
    {
        // The end of a wing: the far side closed, a store of treasure against it.
        const bool leftEnd = type == 3;
        Hall(b, 2, 4, 18, 18);
        Cut(b, {false, true, !leftEnd, leftEnd});
        const int wallX = leftEnd ? 3 : 17;
        const int step = leftEnd ? 1 : -1;
        for (int y = 15; y <= 17; ++y)
            b.Set(0, wallX, y, kMoss);
        b.Set(0, wallX + step, 17, {BlockId::Chest});
        b.AddChest(wallX + step, 17,
                   {
                       {"Shell", 4, 90.0f},
                       {"Ingot_Gold", 3, 60.0f},
                       {"Raw_Jade", 4, 50.0f},
                       {"Potion", 3, 60.0f},
                       {"Bucket_Empty", 1, 40.0f},
                       {"Block_Abyssal_Lantern", 4, 50.0f},
                       {"Gold_Dagger", 1, 20.0f},
                       {"Jade_Silver_Necklace", 1, 10.0f},
                   });
        b.Set(0, wallX + 2 * step, 17, kSlabBottom);
        Lanterns(b, {{leftEnd ? 2 : 18, 8}, {leftEnd ? 2 : 18, 12}, {10, 4}});
        b.Set(2, 10, 17, Plant(4));
        b.Set(2, leftEnd ? 15 : 5, 17, Plant(11));
        break;
    }
    case 5:
    default:
    {
        // A hall over a stairwell going down, with a gift left on a plinth.
        Hall(b, 2, 4, 18, 16);
        Cut(b, {false, true, true, true});
        for (int x : {5, 15})
        {
            b.Set(0, x, 15, kBrick);
            b.Set(0, x, 14, kSlabBottom);
        }
        b.Set(0, 5, 13, {BlockId::Item_Dropper});
        b.AddItemDropper(5, 13, "Shell", 2);
        b.Set(0, 15, 13, {BlockId::Xp_Dropper});
        b.AddXpDropper(15, 13, 40);
        Lanterns(b, {{2, 10}, {18, 10}, {6, 4}, {14, 4}});
        b.Set(2, 3, 15, Plant(1));
        b.Set(2, 17, 15, Plant(6));
        break;
    }
    }
    Save(b, assets, "Marine_" + std::to_string(type));
}

// The entry: the gate of the ruin standing on the sea floor (row 11 of the piece, under the
// anchor), over a stairwell down into the first hall.
void MarineEntry(const std::filesystem::path& assets)
{
    Builder b(kPiece, kPiece, kCentre, kCentre);
    const int floor = kCentre + 1;
    // The forecourt: clear water over a brick floor resting on a foundation.
    for (int y = 3; y < floor; ++y)
        for (int x = 3; x <= 17; ++x)
            b.Set(0, x, y, kWater);
    for (int x = 2; x <= 18; ++x)
    {
        b.Set(0, x, floor, kBrick);
        b.Set(0, x, floor + 1, kBrick);
    }
    b.Set(0, 2, floor - 1, kStairUpRight);
    b.Set(0, 18, floor - 1, kStairUpLeft);
    // A broken wall behind, and the gate's two pillars with what is left of the lintel.
    b.Paint(1, 3, 2,
            {
                "     .....     ",
                "   ..........  ",
                "  ............ ",
                " ............. ",
                "............. .",
                "............  .",
                "...............",
                "...............",
                "...............",
            },
            {{'.', kBrick}});
    b.Paint(0, 3, 0,
            {
                "   L       L   ",
                " /B\\\\ //  /B\\ ",
                "  B         B  ",
                "  M         B  ",
                "  B         M  ",
                "  B         B  ",
                "  B         B  ",
                "  M         B  ",
                "  B         B  ",
                " _B_       _B_ ",
            },
            {{'B', kBrick},
             {'M', kMoss},
             {'L', kLantern},
             {'/', kStairUpRight},
             {'\\', kStairUpLeft},
             {'_', kSlabBottom}});
    // The stairwell down, lined with bricks, open at the piece's bottom row.
    for (int y = floor; y < kPiece; ++y)
    {
        b.Set(0, kPassageLow - 1, y, kBrick);
        b.Set(0, kPassageHigh + 1, y, kBrick);
        for (int x = kPassageLow; x <= kPassageHigh; ++x)
        {
            b.Set(0, x, y, kWater);
            b.Set(1, x, y, kBrick);
        }
    }
    b.Set(0, kPassageLow - 1, floor + 5, kLantern);
    b.Set(0, kPassageHigh + 1, floor + 5, kLantern);
    b.Set(2, 4, floor - 1, Plant(11));
    b.Set(2, 16, floor - 1, Plant(2));
    b.Set(2, 7, floor - 1, Plant(8));
    Save(b, assets, "Marine_Entry");
}

// The crab's hall, stamped over the last piece of the ruin: open on every side, whatever the piece
// it replaces led to.
void MarineBoss(const std::filesystem::path& assets)
{
    Builder b(kPiece, kPiece, kCentre, kCentre);
    Hall(b, 1, 1, 19, 19);
    Cut(b, {true, true, true, true});
    // Pillars with lanterns, and two daises flanking the way down, one with the hoard.
    for (int x : {4, 16})
    {
        for (int y = 13; y <= 18; ++y)
            b.Set(0, x, y, y == 13 ? kLantern : kBrick);
        b.Set(0, x, 2, kBrick);
        b.Set(0, x, 3, kBrick);
        b.Set(0, x, 4, kLantern);
    }
    for (int x : {5, 6, 14, 15})
        b.Set(0, x, 18, kMoss);
    b.Set(0, 7, 18, kStairUpLeft);
    b.Set(0, 13, 18, kStairUpRight);
    b.Set(0, 5, 17, {BlockId::Chest});
    b.AddChest(5, 17,
               {
                   {"Summon_Crab", 1, 100.0f},
                   {"Shell", 8, 100.0f},
                   {"Ingot_Diamond", 2, 60.0f},
                   {"Ingot_Gold", 5, 80.0f},
                   {"Potion", 5, 100.0f},
                   {"Diamond_Sword", 1, 25.0f},
                   {"Jade_Gold_Necklace", 1, 20.0f},
                   {"Block_Abyssal_Lantern", 8, 70.0f},
               });
    b.Set(0, 15, 17, {BlockId::Xp_Dropper});
    b.AddXpDropper(15, 17, 120);
    b.Set(2, 3, 18, Plant(11));
    b.Set(2, 17, 18, Plant(12));
    b.Set(2, 2, 18, Plant(9));
    b.Set(2, 14, 17, Plant(0));
    Save(b, assets, "Marine_Boss");
}

// Lone ruins on the abyss floor; the anchor is the water cell just above the floor, under the
// middle of the ruin, and its footing reaches three rows into the ground.
void MarineStructs(const std::filesystem::path& assets)
{
    {
        Builder b(15, 12, 7, 8);
        b.Paint(0, 0, 0,
                {
                    "  L            ",
                    " /B\\           ",
                    "  B      /B\\   ",
                    "  M       B    ",
                    "  B       M    ",
                    "  B   _   B  B ",
                    "  B  /B\\  B  M ",
                    "  M  BCB  B /B ",
                    " _B__BBB__B_BB_",
                    "BBBBBBBBBBBBBBB",
                    " BBBBBBBBBBBBB ",
                    "  BBB  BB  BBB ",
                },
                {{'B', kBrick},
                 {'M', kMoss},
                 {'L', kLantern},
                 {'C', {BlockId::Chest}},
                 {'/', kStairUpRight},
                 {'\\', kStairUpLeft},
                 {'_', kSlabBottom}});
        for (int y = 1; y <= 7; ++y)
            for (int x = 3; x <= 9; ++x)
                if (!b.Get(0, x, y)) b.Set(0, x, y, kWater);
        b.AddChest(6, 7,
                   {
                       {"Shell", 3, 90.0f},
                       {"Raw_Gold", 4, 60.0f},
                       {"Raw_Jade", 2, 40.0f},
                       {"Potion", 2, 50.0f},
                       {"Summon_Crab", 1, 12.0f},
                       {"Copper_Sword", 1, 25.0f},
                   });
        b.Set(2, 1, 8, Plant(11));
        b.Set(2, 13, 7, Plant(3));
        b.Save(assets, "Marine/MarineStructs_0");
    }
    {
        Builder b(19, 14, 9, 10);
        b.Paint(0, 0, 0,
                {
                    "         L         ",
                    "        /B\\        ",
                    "       /BBB\\       ",
                    "      /BBBBB\\      ",
                    "      B     B      ",
                    "      B     B      ",
                    "   L  M     B  L   ",
                    "   B  B     M  B   ",
                    "   B  B  X  B  B   ",
                    "   M  B  _  B  B   ",
                    " __B__B_____B__B__ ",
                    "BBBBBBBBBBBBBBBBBBB",
                    " BBBBBBBBBBBBBBBBB ",
                    "   BBBB     BBBB   ",
                },
                {{'B', kBrick},
                 {'M', kMoss},
                 {'L', kLantern},
                 {'X', {BlockId::Xp_Dropper}},
                 {'/', kStairUpRight},
                 {'\\', kStairUpLeft},
                 {'_', kSlabBottom}});
        for (int y = 4; y <= 9; ++y)
            for (int x = 7; x <= 11; ++x)
            {
                if (!b.Get(0, x, y)) b.Set(0, x, y, kWater);
                b.Set(1, x, y, kBrick);
            }
        b.AddXpDropper(9, 8, 60);
        b.Set(2, 1, 10, Plant(12));
        b.Set(2, 17, 10, Plant(5));
        b.Save(assets, "Marine/MarineStructs_1");
    }
}
} // namespace

ASSETGEN(structures_marine, "Structures: sea ruins")
{
    MarineEntry(assets);
    for (int type = 1; type <= 5; ++type)
        MarinePiece(assets, type);
    MarineBoss(assets);
    MarineStructs(assets);
}
