// Hell's ruins: chains of demon-brick pieces along the hell floor. World generation puts a piece's
// anchor, the left end of its walkway, on the first floor row of its column and the next piece of
// the chain 32, 22 or 17 columns further (pieces 0, 1 and 2), so each piece is exactly that wide
// and the walkways follow each other. Footings reach into the floor where it sinks.
#include "AssetGen.h"
#include "StructureBuilder.h"

using namespace assetgen::structures;

namespace
{
Legend HellLegend()
{
    return {
        {'D', {BlockId::Demon_Stone_Brick}},
        {'I', {BlockId::Infernal_Brick}},
        {'L', {BlockId::Demon_Lantern}},
        {'F', {BlockId::Fire_Camp}},
        {'.', {BlockId::Air}},
        {'/', {BlockId::Demon_Stone_Brick_Stair, 0}},  // rising to the right
        {'\\', {BlockId::Demon_Stone_Brick_Stair, 1}}, // rising to the left
        {'r', {BlockId::Demon_Stone_Brick_Stair, 2}},  // under a beam, on the right
        {'l', {BlockId::Demon_Stone_Brick_Stair, 3}},  // under a beam, on the left
        {'_', {BlockId::Demon_Stone_Brick_Slab, 0}},
        {'C', {BlockId::Chest}},
        {'X', {BlockId::Xp_Dropper}},
        {'Y', {BlockId::Item_Dropper}},
        {'S', {BlockId::Spawner}},
    };
}

// Bricks on the wall behind every carved cell, so the ruins read as buildings.
void WallBehind(Builder& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (auto tile = b.Get(0, x, y); tile && tile->id == BlockId::Air)
                b.Set(1, x, y, {BlockId::Demon_Stone_Brick});
}
} // namespace

ASSETGEN(structures_hell, "Structures: hell chains")
{
    const Legend legend = HellLegend();
    {
        // A gate between two towers, braziers and a chest under its arch.
        Builder b(32, 16, 0, 12);
        b.Paint(0, 0, 0,
                {
                    "     L                    L     ",
                    "    /I\\                  /I\\    ",
                    "    III                  III    ",
                    "    IIIDDDDDDDDDDDDDDDDDDIII    ",
                    "    ILIl.......LL.......rILI    ",
                    "    III..................III    ",
                    "    III..................III    ",
                    "    ILI..................ILI    ",
                    "    III..................III    ",
                    "    III..................III    ",
                    "    III..................III    ",
                    "  _/III..F....C.X....F..III\\_  ",
                    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
                    " DD IIII  DD        DD IIII  DD ",
                    " DD IIII  DD        DD IIII  DD ",
                    " DD  II   DD        DD  II   DD ",
                },
                legend);
        WallBehind(b);
        b.AddChest(14, 11,
                   {
                       {"Raw_Sugilite", 2, 35.0f},
                       {"Raw_Uranium", 3, 50.0f},
                       {"Raw_Vanadium", 3, 50.0f},
                       {"Skull", 2, 70.0f},
                       {"Block_Demon_Lantern", 4, 60.0f},
                       {"Bucket_Of_Lava", 1, 30.0f},
                       {"Potion", 3, 60.0f},
                       {"Forgotten_Coin", 1, 5.0f},
                   });
        b.AddXpDropper(16, 11, 60);
        b.Save(assets, "Hell/Hell_0");
    }
    {
        // Three pillars bearing a bridge, with a roost on top where crows gather.
        Builder b(22, 14, 0, 10);
        b.Paint(0, 0, 0,
                {
                    "          S           ",
                    "   _____/DDD\\_____    ",
                    "   DDD....D....DDD    ",
                    "   DLD....D....DLD    ",
                    "   DDD....L....DDD    ",
                    "   DDD....D....DDD    ",
                    "   DDD....D....DDD    ",
                    "   DLD....D....DLD    ",
                    "   DDD....D....DDD    ",
                    "  /DDD\\../D\\../DDD\\   ",
                    "DDDDDDDDDDDDDDDDDDDDDD",
                    " DD DDD   DD   DDD DD ",
                    " DD DDD   DD   DDD DD ",
                    "     D     D     D    ",
                },
                legend);
        WallBehind(b);
        b.AddSpawner(10, 0, "Crow");
        b.Save(assets, "Hell/Hell_1");
    }
    {
        // A shrine: an obelisk between two low walls, offering something to whoever passes.
        Builder b(17, 13, 0, 9);
        b.Paint(0, 0, 0,
                {
                    "        L        ",
                    "       /I\\       ",
                    "       III       ",
                    "       ILI       ",
                    "   L   III   L   ",
                    "   D...III...D   ",
                    "   D...III...D   ",
                    "   D...IYI...D   ",
                    " _/D.F.III.F.D\\_ ",
                    "DDDDDDDDDDDDDDDDD",
                    " DDDDDDDDDDDDDDD ",
                    "  DD    D    DD  ",
                    "  DD    D    DD  ",
                },
                legend);
        WallBehind(b);
        b.AddItemDropper(8, 7, "Raw_Sugilite", 1);
        b.Save(assets, "Hell/Hell_2");
    }
}
