// Aidoneus's castle, buried under the hell floor, with its door and the Creator's portal.
//
// The castle's anchor is the floor cell under the altar: the altar stands on it two cells high
// (data 0 below, 1 above), which is where the Hades boss resets it. A gatehouse on the left leads
// through the castle door (three door cells in the wall) into the arena; the portal's frame
// stands in the arena and the treasury lies beyond it. Rows below the anchor: 3.
//
// The door and portal templates are stamped at the cell above the castle's anchor (the altar's
// lower cell). They hold only the door cells (open or closed) and the portal cells, at the
// castle's door and frame, so they change nothing else: each door template turns the other's
// door cells into its own.
#include "AssetGen.h"
#include "StructureBuilder.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace assetgen::structures;

namespace
{
// clang-format off
const std::initializer_list<std::string_view> kCastle = {
    "     I I I I I I                                                I I I I I I    ",
    "     IIIIIIIIIII                                                IIIIIIIIIII    ",
    "     IIIIIIIIIII                                                IIIIIIIIIII    ",
    "     IIL.....LII                                                IIL.....LII    ",
    "     II.......II      I  I  I  I  I  I  I  I  I  I  I  I  I     II.......II    ",
    "     II.......II    IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII  II.......II    ",
    "     II.......II    IIIIIILIIIIIILIIIIIIIIIIIIILIIIIIIIILIIIII  II.......II    ",
    "     II.......II    I.......................................II  II.......II    ",
    "     IIL.....LII    I.......................................II  IIL.....LII    ",
    "     II.......II    I.......................................II  II.......II    ",
    "     II.......II    I.......................................II  II.......II    ",
    "     II.......II    I...............---------...............II  II.......II    ",
    "     II.......II    I.......................................II  II.......II    ",
    "     II.......II    IL.....................................LII  II.......II    ",
    "     II.......II    I.......................................II  II.......II    ",
    "IIIIIII.......IIIIIII.......................................IIIIII.......IIIIII",
    "IIIIIII.......IIIIIII----...............................----IIIIII.......IIIIII",
    "II..................I.......................................II...............II",
    "II..................I.......................................II...............II",
    "IIL...............L.IL.....................................LIIL.............LII",
    "II..................I..............................lIIr.....II...............II",
    "II..................I..............................I..I.....II...............II",
    "....................o..............................I..I......................II",
    "....................o...................A..........I..I......................II",
    "....................o...F..........F../IaI\\..F.....I..I..F........XY..C..C...II",
    "IIIIIIIIIIWIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII",
    "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII",
    "  IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII  ",
    "      IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII      ",
};
// clang-format on

constexpr int kAnchorX = 40, kAnchorY = 25;
// The door: one column of three cells in the wall between the gatehouse and the arena.
constexpr int kDoorX = 20, kDoorTop = 22, kDoorBottom = 24;
// The portal: the 2 x 4 opening of the frame in the arena.
constexpr int kPortalLeft = 52, kPortalRight = 53, kPortalTop = 21, kPortalBottom = 24;

Legend CastleLegend()
{
    return {
        {'I', {BlockId::Infernal_Brick}},
        {'.', {BlockId::Air}},
        {'L', {BlockId::Demon_Lantern}},
        {'F', {BlockId::Fire_Camp}},
        {'a', {BlockId::Aidoneus_Altar_Off, 0}},
        {'A', {BlockId::Aidoneus_Altar_Off, 1}},
        {'o', {BlockId::Aidoneus_Door_Open}},
        {'W', {BlockId::Warp}},
        {'C', {BlockId::Chest}},
        {'X', {BlockId::Xp_Dropper}},
        {'Y', {BlockId::Item_Dropper}},
        {'/', {BlockId::Infernal_Brick_Stair, 0}},
        {'\\', {BlockId::Infernal_Brick_Stair, 1}},
        {'r', {BlockId::Infernal_Brick_Stair, 2}},
        {'l', {BlockId::Infernal_Brick_Stair, 3}},
        {'-', {BlockId::Infernal_Brick_Slab, 1}},
    };
}

void Castle(const std::filesystem::path& assets)
{
    const int width = static_cast<int>(kCastle.begin()->size());
    Builder b(width, static_cast<int>(kCastle.size()), kAnchorX, kAnchorY);
    b.Paint(0, 0, 0, kCastle, CastleLegend());
    // Demon bricks on the wall behind everything the castle is made of.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < width; ++x)
            if (b.Get(0, x, y)) b.Set(1, x, y, {BlockId::Demon_Stone_Brick});

    if (b.Get(0, kAnchorX, kAnchorY - 1)->id != BlockId::Aidoneus_Altar_Off ||
        b.Get(0, kDoorX, kDoorTop)->id != BlockId::Aidoneus_Door_Open ||
        b.Get(0, kPortalLeft, kPortalTop)->id != BlockId::Air)
        throw std::runtime_error("castle: the altar, door or portal frame moved");

    b.AddWarp(10, kAnchorY, "Aidoneus");
    b.AddChest(70, 24,
               {
                   {"Summon_Creator", 1, 100.0f},
                   {"Raw_Sugilite", 6, 100.0f},
                   {"Ingot_Tourmaline", 4, 70.0f},
                   {"Ingot_Vanadium", 4, 70.0f},
                   {"Sugilite_Gold_Necklace", 1, 25.0f},
                   {"Tourmaline_Sword", 1, 30.0f},
                   {"Potion", 8, 100.0f},
               });
    b.AddChest(73, 24,
               {
                   {"Ingot_Uranium", 5, 80.0f},
                   {"Ingot_Diamond", 4, 70.0f},
                   {"Vanadium_Helmet", 1, 30.0f},
                   {"Vanadium_Chestplate", 1, 30.0f},
                   {"Magical_Stick_Vanadium", 1, 20.0f},
                   {"Block_Infernal_Brick", 32, 60.0f},
                   {"Block_Demon_Lantern", 8, 60.0f},
               });
    b.AddXpDropper(66, 24, 250);
    b.AddItemDropper(67, 24, "Raw_Sugilite", 3);
    b.Save(assets, "AidoneusCastle/AidoneusCastle");
}

// A template stamped at the altar's lower cell holding `id` over the cells from (left, top) to
// (right, bottom) of the castle.
void Overlay(const std::filesystem::path& assets, const std::string& name, uint16_t id, int left, int top,
             int right, int bottom)
{
    const int pointX = kAnchorX, pointY = kAnchorY - 1;
    const int x0 = std::min(left, pointX), y0 = std::min(top, pointY);
    const int x1 = std::max(right, pointX), y1 = std::max(bottom, pointY);
    Builder b(x1 - x0 + 1, y1 - y0 + 1, pointX - x0, pointY - y0);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            b.Set(0, x - x0, y - y0, {id});
    b.Save(assets, name);
}
} // namespace

ASSETGEN(structures_castle, "Structures: Aidoneus castle")
{
    Castle(assets);
    Overlay(assets, "AidoneusCastle/AidoneusDoorOpen", BlockId::Aidoneus_Door_Open, kDoorX, kDoorTop, kDoorX,
            kDoorBottom);
    Overlay(assets, "AidoneusCastle/AidoneusDoorClose", BlockId::Aidoneus_Door_Close, kDoorX, kDoorTop,
            kDoorX, kDoorBottom);
    Overlay(assets, "Creator/CreatorPortal", BlockId::Creator_Portal, kPortalLeft, kPortalTop, kPortalRight,
            kPortalBottom);
}
