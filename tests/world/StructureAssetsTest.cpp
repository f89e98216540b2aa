// The structure templates of the generated asset tree: every one the game names exists and reads,
// holds only real blocks and items, and fits where world generation, saplings and the castle's
// blocks place it.
#include "WorldTestKit.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using worldtest::RegistryScope;

namespace
{
// The one list of templates that the suite loads and that the folder is compared with. A new
// template has to be added here, and the count in the first test changed with it.
std::vector<std::string> ExpectedNames()
{
    std::vector<std::string> names = {
        "Spawn/Spawn",
        "Spawn/SpawnChest",
        "MineShaft/Mine_Entrance",
        "MineShaft/Mine_Well",
        "Marine/Marine_Entry",
        "Marine/Marine_Boss",
        "Marine/MarineStructs_0",
        "Marine/MarineStructs_1",
        "AidoneusCastle/AidoneusCastle",
        "AidoneusCastle/AidoneusDoorOpen",
        "AidoneusCastle/AidoneusDoorClose",
        "Creator/CreatorIsland",
        "Creator/CreatorPortal",
        "Tutorial/Camp",
    };
    // Six kinds of mine part in two variants each, 12 names.
    for (int t = 1; t <= 6; ++t)
        for (int v = 0; v <= 1; ++v)
            names.push_back("MineShaft/Mine_Part" + std::to_string(t) + "_" + std::to_string(v));
    for (int t = 1; t <= 5; ++t)
        names.push_back("Marine/Marine_" + std::to_string(t));
    // Four kinds of tree with six shapes each, 24 names.
    for (const char* kind : {"Oak/Oak_", "Spruce/Spruce_", "SnowySpruce/SnowySpruce_", "Palm/Palm_"})
        for (int n = 0; n < 6; ++n)
            names.push_back(std::string("Trees/") + kind + std::to_string(n));
    for (int k = 0; k < 3; ++k)
        names.push_back("Hell/Hell_" + std::to_string(k));
    return names;
}

// A template with its cells looked up by position.
struct View
{
    StructureTemplate t;
    // Keyed by layer, then column, then row. Should a template write a cell twice, the later one
    // wins here, so the check for duplicates reads the template's own lists instead.
    std::map<std::tuple<int, int, int>, StructureTemplate::BlockCell> cells;

    // Null means that the template does not write the cell. That differs from a cell written as
    // air, which is a block id like the others.
    const StructureTemplate::BlockCell* At(int layer, int x, int y) const
    {
        auto it = cells.find({layer, x, y});
        return it == cells.end() ? nullptr : &it->second;
    }
    // Empty for a cell the template leaves alone. Callers that dereference the result without a
    // test rely on the cell being written.
    std::optional<uint16_t> Id(int x, int y, int layer = 0) const
    {
        const auto* c = At(layer, x, y);
        return c ? std::optional<uint16_t>(c->id) : std::nullopt;
    }
};

// The templates are read once for the whole suite and only looked at afterwards, while each test
// has its own block registry.
class StructureAssets : public ::testing::Test
{
protected:
    // Reads every expected template and indexes its cells. One that cannot be read is skipped here
    // and reported later, by the first test and by Get.
    static void SetUpTestSuite()
    {
        for (const std::string& name : ExpectedNames())
        {
            // Holds back what reading prints; the first test reads the files again and checks that
            // output.
            testsupport::CaptureOutput quiet;
            auto t = StructureTemplate::Read(testsupport::AssetsDir() / "Structures" / (name + ".bin"), name);
            if (!t) continue;
            View v{*t, {}};
            for (int layer = 0; layer < 3; ++layer)
                for (const auto& c : t->layers[layer])
                    v.cells[{layer, c.x, c.y}] = c;
            views()[name] = std::move(v);
        }
    }

    // A static inside the function is made on first use and lives until the program ends, so
    // references handed out by Get stay valid from one test to the next.
    static std::map<std::string, View>& views()
    {
        static std::map<std::string, View> all;
        return all;
    }

    // A missing template is recorded as a failure, and an empty view is returned so that the
    // caller still has a valid reference.
    static const View& Get(const std::string& name)
    {
        auto it = views().find(name);
        if (it == views().end())
        {
            ADD_FAILURE() << name << " was not read";
            static View empty;
            return empty;
        }
        return it->second;
    }

    RegistryScope blocks;

    bool Solid(uint16_t id) { return blocks.Registry().GetBlock(id).solid; }
    // A written cell the player can pass through (carved air, water, a torch...).
    bool Open(const View& v, int x, int y)
    {
        // A cell that is not written counts as closed, even though nothing solid stands there:
        // after stamping, whatever the world had would remain in it.
        const auto id = v.Id(x, y);
        return id && !Solid(*id);
    }
};

// Blocks tied to a record in the template. The set serves two checks: that such blocks have their
// record, and that stamps made into a live world contain none of them.
const std::set<uint16_t> kStationBlocks = {
    BlockId::Chest,   BlockId::Closet, BlockId::Furnace,  BlockId::Mold,         BlockId::Magic_Altar,
    BlockId::Spawner, BlockId::Warp,   BlockId::Warp_Off, BlockId::Item_Dropper, BlockId::Xp_Dropper,
};
} // namespace

TEST_F(StructureAssets, EveryNamedTemplateExistsAndReads)
{
    const auto names = ExpectedNames();
    // 14 names written out, 12 mine parts, 5 sea ruin pieces, 24 trees and 3 hell pieces.
    ASSERT_EQ(names.size(), 58u);
    for (const std::string& name : names)
    {
        testsupport::CaptureOutput capture;
        const auto t =
            StructureTemplate::Read(testsupport::AssetsDir() / "Structures" / (name + ".bin"), name);
        EXPECT_TRUE(t) << name;
        // A template that reads but prints a complaint on the way fails as well.
        EXPECT_EQ(capture.Out(), "") << name;
    }
    // Nothing else lies in the folder (a stray file would be offered by the structure tool).
    std::set<std::string> onDisk;
    const auto root = testsupport::AssetsDir() / "Structures";
    // Each path is made relative to the folder, stripped of its extension and written with forward
    // slashes on every platform, which gives the form used in the list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            onDisk.insert(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    // Equal sets catch both a missing file and a surplus one.
    EXPECT_EQ(onDisk, std::set<std::string>(names.begin(), names.end()));
}

TEST_F(StructureAssets, BlocksItemsAndStationsAreReal)
{
    for (const auto& [name, v] : views())
    {
        const StructureTemplate& t = v.t;
        // The anchor is the cell that lands on the chosen spot of the world, and it has to lie
        // inside the template.
        EXPECT_TRUE(t.anchorX >= 0 && t.anchorX < t.sizeX && t.anchorY >= 0 && t.anchorY < t.sizeY) << name;
        for (int layer = 0; layer < 3; ++layer)
        {
            // Begun anew for each layer, because the same position may be written once in each of
            // the three.
            std::set<std::pair<int, int>> seen;
            for (const auto& c : t.layers[layer])
            {
                EXPECT_TRUE(blocks.Registry().IsRegistered(c.id)) << name << " id " << c.id;
                EXPECT_TRUE(c.x >= 0 && c.x < t.sizeX && c.y >= 0 && c.y < t.sizeY)
                    << name << " cell " << c.x << ", " << c.y;
                EXPECT_TRUE(seen.insert({c.x, c.y}).second) << name << " cell written twice";
            }
        }

        // Checks that an item exists and that its count fits in one stack. An unknown name is
        // reported without going on to read the stack limit through a null pointer.
        auto itemOk = [&](const std::string& item, int count)
        {
            const Item* proto = testsupport::Items().GetItem(item);
            EXPECT_NE(proto, nullptr) << name << ": " << item;
            if (proto)
            {
                EXPECT_TRUE(count >= 1 && count <= proto->maxStack) << name << ": " << item << " x" << count;
            }
        };
        // Each station record sits on its block, and each station block has its record.
        std::map<std::pair<int, int>, std::set<uint16_t>> records;
        for (const auto& chest : t.chests)
        {
            // Notes which block ids may stand under the record. A chest record goes with a chest
            // or a closet, a warp record with a lit or an unlit warp.
            records[{chest.x, chest.y}] = {BlockId::Chest, BlockId::Closet};
            EXPECT_FALSE(chest.entries.empty()) << name;
            // A chest has 36 slots, so more entries than that could not each have their own.
            EXPECT_LE(chest.entries.size(), 36u) << name;
            for (const auto& e : chest.entries)
            {
                itemOk(e.item, e.quantity);
                // Chances are percentages: above 0, since an entry that can never come up is
                // pointless, and 100 at most.
                EXPECT_TRUE(e.chance > 0.0f && e.chance <= 100.0f) << name << ": " << e.item;
            }
        }
        for (const auto& w : t.warps)
        {
            records[{w.x, w.y}] = {BlockId::Warp, BlockId::Warp_Off};
            EXPECT_FALSE(w.name.empty()) << name;
        }
        for (const auto& d : t.xpDroppers)
        {
            records[{d.x, d.y}] = {BlockId::Xp_Dropper};
            EXPECT_GT(d.amount, 0) << name;
        }
        for (const auto& d : t.itemDroppers)
        {
            records[{d.x, d.y}] = {BlockId::Item_Dropper};
            itemOk(d.item, d.amount);
        }
        for (const auto& s : t.spawners)
        {
            records[{s.x, s.y}] = {BlockId::Spawner};
            EXPECT_TRUE(s.mob == "Slime" || s.mob == "Crow") << name << ": " << s.mob;
        }
        // First direction: from each record to the block on layer 0 at its cell.
        for (const auto& [cell, ids] : records)
        {
            const auto id = v.Id(cell.first, cell.second);
            EXPECT_TRUE(id && ids.count(*id))
                << name << ": no station block under the record at " << cell.first << ", " << cell.second;
        }
        // Second direction: from each station block back to a record. An unlit warp may stand
        // without one, though a warp record may also sit on it.
        for (const auto& c : t.layers[0])
            if (kStationBlocks.count(c.id) && c.id != BlockId::Warp_Off)
            {
                EXPECT_TRUE(records.count({c.x, c.y}))
                    << name << ": block " << c.id << " at " << c.x << ", " << c.y << " has no record";
            }
    }
}

TEST_F(StructureAssets, TemplatesStampedLiveHoldNoStations)
{
    // Saplings grow trees and the castle's blocks stamp the door and the portal into the live world,
    // where placing a station block would open its panel in the player's face.
    for (const auto& [name, v] : views())
    {
        // The first test asks whether the name begins with the trees' folder. The second picks
        // both castle doors by a part of their name, and the portal is named in full.
        if (name.rfind("Trees/", 0) != 0 && name.find("Door") == std::string::npos &&
            name != "Creator/CreatorPortal")
            continue;
        for (int layer = 0; layer < 3; ++layer)
            for (const auto& c : v.t.layers[layer])
                EXPECT_FALSE(kStationBlocks.count(c.id)) << name << ": block " << c.id;
        // The record lists are checked apart from the blocks, since a record could be left behind
        // with no station block over it.
        EXPECT_TRUE(v.t.chests.empty() && v.t.warps.empty() && v.t.xpDroppers.empty() &&
                    v.t.itemDroppers.empty() && v.t.spawners.empty())
            << name;
    }
}

TEST_F(StructureAssets, TreesStandOnTheirBottomTrunkAndFallAsAWhole)
{
    struct Kind
    {
        const char* prefix;
        uint16_t trunk, head, leaf;
    };
    // Trunk, head and leaf ids by kind. A tree may use only the three of its own kind, so a spruce
    // leaf in an oak fails.
    const Kind kinds[] = {
        {"Trees/Oak/Oak_", BlockId::OakTrunk, BlockId::OakHead, BlockId::OakLeaf},
        {"Trees/Spruce/Spruce_", BlockId::SpruceTrunk, BlockId::SpruceHead, BlockId::SpruceLeaf},
        {"Trees/SnowySpruce/SnowySpruce_", BlockId::SnowySpruceTrunk, BlockId::SnowySpruceHead,
         BlockId::SnowySpruceLeaf},
        {"Trees/Palm/Palm_", BlockId::PalmTrunk, BlockId::PalmHead, BlockId::PalmLeaf},
    };
    for (const Kind& kind : kinds)
        for (int n = 0; n < 6; ++n)
        {
            const std::string name = kind.prefix + std::to_string(n);
            const View& v = Get(name);
            EXPECT_TRUE(v.t.layers[1].empty() && v.t.layers[2].empty()) << name;
            const auto* root = v.At(0, v.t.anchorX, v.t.anchorY);
            // The walk below starts from this cell and reads its id, so the test stops here if the
            // anchor is not written.
            ASSERT_TRUE(root) << name;
            EXPECT_EQ(root->id, kind.trunk) << name;
            // Data 0 marks the foot. Any other trunk cell must have data from 1 to 3.
            EXPECT_EQ(root->data, 0) << name;
            int leaves = 0, heads = 0;
            for (const auto& c : v.t.layers[0])
            {
                EXPECT_TRUE(c.id == kind.trunk || c.id == kind.head || c.id == kind.leaf)
                    << name << " id " << c.id;
                EXPECT_LT(c.data, 4) << name << ": tree blocks have four frames";
                if (c.id == kind.trunk && (c.x != v.t.anchorX || c.y != v.t.anchorY))
                {
                    EXPECT_NE(c.data, 0) << name << ": only the bottom trunk cell needs ground";
                }
                // Rows count downwards, so a cell above the foot has the smaller y.
                EXPECT_LE(c.y, v.t.anchorY) << name << ": nothing grows below the trunk's foot";
                // The comparison adds 1 when it holds and 0 when it does not.
                leaves += c.id == kind.leaf;
                heads += c.id == kind.head;
            }
            EXPECT_GT(leaves, 0) << name;
            EXPECT_GT(heads, 0) << name;

            // Break the foot of the trunk and follow the fall: a trunk takes the trunk or head above
            // it and the leaves or heads beside it, a head the leaves and heads beside and above it.
            std::set<std::pair<int, int>> broken{{v.t.anchorX, v.t.anchorY}};
            // Cells that have fallen but whose neighbours have not been looked at yet. The last
            // one in is taken first; the order does not affect which cells fall in the end.
            std::vector<std::pair<int, int>> todo{{v.t.anchorX, v.t.anchorY}};
            // True for a written cell of one of the given ids that has not fallen yet. Leaving out
            // fallen cells means each enters the list once, so the walk ends.
            auto isOf = [&](int x, int y, std::initializer_list<uint16_t> ids)
            {
                const auto id = v.Id(x, y);
                return id && !broken.count({x, y}) && std::find(ids.begin(), ids.end(), *id) != ids.end();
            };
            // Marks the cell as fallen at once, not when its turn comes, or two neighbours could
            // both put it on the list.
            auto fell = [&](int x, int y)
            {
                broken.insert({x, y});
                todo.push_back({x, y});
            };
            while (!todo.empty())
            {
                // The pair is copied before it is removed from the list, so x and y stay good
                // after the pop.
                const auto [x, y] = todo.back();
                todo.pop_back();
                // Safe to dereference: the foot was checked above, and isOf lets in written cells
                // only.
                if (*v.Id(x, y) == kind.trunk)
                {
                    if (isOf(x, y - 1, {kind.trunk, kind.head})) fell(x, y - 1);
                    for (int dx : {-1, 1})
                        if (isOf(x + dx, y, {kind.leaf, kind.head})) fell(x + dx, y);
                }
                else if (*v.Id(x, y) == kind.head)
                {
                    // Both sides, straight above and the two upper diagonals. From a head at (3,
                    // 2) that is (2, 2), (4, 2), (3, 1), (2, 1) and (4, 1). A leaf passes the fall
                    // on to nothing, so each leaf needs a trunk or head that reaches it.
                    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}})
                        if (isOf(x + dx, y + dy, {kind.leaf, kind.head})) fell(x + dx, y + dy);
                }
            }
            // Only cells of layer 0 can fall, each counted once, so equal sizes mean that the
            // whole tree came down.
            EXPECT_EQ(broken.size(), v.t.layers[0].size()) << name << ": part of the tree stays up";
        }
}

TEST_F(StructureAssets, MinePiecesMeetTheirNeighbours)
{
    // Pieces are 11 x 11 with the anchor in the middle of the top row; the shaft is open over
    // columns 4-6 at the top and bottom rows, the gallery over rows 7-9 at columns 0 and 10.
    struct Openings
    {
        bool up, down, left, right;
    };
    // Placed below: 1 and 6; left: 2, 3, 5, 6; right: 2, 4, 5, 6. Grow down: 1, 3-6; sideways: 1,
    // 2, 5, 6.
    const std::map<int, Openings> types = {{1, {true, true, true, true}},   {2, {false, false, true, true}},
                                           {3, {false, true, false, true}}, {4, {false, true, true, false}},
                                           {5, {false, true, true, true}},  {6, {true, true, true, true}}};
    // Tests one piece's size, anchor and four sides. The sides are compared both ways: an opening
    // that should be closed fails just like a closed one that should be open.
    auto check = [&](const std::string& name, const Openings& o)
    {
        const View& v = Get(name);
        EXPECT_EQ(v.t.sizeX, 11) << name;
        EXPECT_EQ(v.t.sizeY, 11) << name;
        EXPECT_EQ(v.t.anchorX, 5) << name;
        EXPECT_EQ(v.t.anchorY, 0) << name;
        // Open needs all three columns, so a single solid cell makes the side count as closed.
        const bool up = Open(v, 4, 0) && Open(v, 5, 0) && Open(v, 6, 0);
        const bool down = Open(v, 4, 10) && Open(v, 5, 10);
        const bool left = Open(v, 0, 7) && Open(v, 0, 8) && Open(v, 0, 9);
        const bool right = Open(v, 10, 7) && Open(v, 10, 8) && Open(v, 10, 9);
        EXPECT_EQ(up, o.up) << name;
        EXPECT_EQ(down, o.down) << name;
        EXPECT_EQ(left, o.left) << name;
        EXPECT_EQ(right, o.right) << name;
        // A closed side is not carved at all.
        if (!o.up)
        {
            // The comparison above would accept a closed side with just one cell blocked, so the
            // middle cell is tested by itself.
            EXPECT_FALSE(Open(v, 5, 0)) << name;
        }
        if (!o.down)
        {
            EXPECT_FALSE(Open(v, 5, 10)) << name;
        }
        if (!o.left)
        {
            EXPECT_FALSE(Open(v, 0, 8)) << name;
        }
        if (!o.right)
        {
            EXPECT_FALSE(Open(v, 10, 8)) << name;
        }
    };
    // Both variants of a type are held to the same openings, so either can stand wherever the type
    // is allowed.
    for (const auto& [type, o] : types)
        for (int variant : {0, 1})
            check("MineShaft/Mine_Part" + std::to_string(type) + "_" + std::to_string(variant), o);
    // The well joins up and down only: a shaft with no gallery.
    check("MineShaft/Mine_Well", {true, true, false, false});

    // The entrance stands on the ground above the well: its anchor is the cell over the ground and
    // its shaft ends on the row above the well's top (11 rows below the anchor).
    const View& e = Get("MineShaft/Mine_Entrance");
    EXPECT_EQ(e.t.anchorX, 5);
    EXPECT_EQ(e.t.sizeX, 11);
    // The rows from the anchor to the last number 11, so the last is the anchor's row + 10 and the
    // well's top comes right after it, at + 11.
    EXPECT_EQ(e.t.sizeY - e.t.anchorY, 11);
    for (int x = 4; x <= 5; ++x)
    {
        EXPECT_TRUE(Open(e, x, e.t.anchorY)) << "the shaft's mouth";
        EXPECT_TRUE(Open(e, x, e.t.sizeY - 1)) << "the shaft's foot";
    }
    // Column 0 lies outside the shaft, and the row under the anchor is the ground's.
    EXPECT_TRUE(Solid(*e.Id(0, e.t.anchorY + 1))) << "a deck on the ground";
}

TEST_F(StructureAssets, SeaRuinPiecesMeetTheirNeighbours)
{
    // Pieces are 21 x 21 around their anchor; passages are open over columns 8-12 at the top and
    // bottom rows and over rows 8-12 at columns 0 and 20.
    struct Openings
    {
        bool up, down, left, right;
    };
    const std::map<std::string, Openings> pieces = {
        {"Marine/Marine_1", {true, true, true, true}},
        {"Marine/Marine_2", {false, false, true, true}},
        {"Marine/Marine_3", {false, true, false, true}},
        {"Marine/Marine_4", {false, true, true, false}},
        {"Marine/Marine_5", {false, true, true, true}},
        {"Marine/Marine_Boss", {true, true, true, true}},
        {"Marine/Marine_Entry", {false, true, false, false}},
    };
    // Tells whether all five cells of a passage are open. With vertical set, edge is a row and i
    // runs over its columns; otherwise edge is a column and i runs over its rows. One closed or
    // unwritten cell is enough for false.
    auto span = [&](const View& v, bool vertical, int edge)
    {
        for (int i = 8; i <= 12; ++i)
            if (!(vertical ? Open(v, i, edge) : Open(v, edge, i))) return false;
        return true;
    };
    for (const auto& [name, o] : pieces)
    {
        const View& v = Get(name);
        EXPECT_EQ(v.t.sizeX, 21) << name;
        EXPECT_EQ(v.t.sizeY, 21) << name;
        EXPECT_EQ(v.t.anchorX, 10) << name;
        EXPECT_EQ(v.t.anchorY, 10) << name;
        EXPECT_EQ(span(v, false, 0), o.left) << name;
        EXPECT_EQ(span(v, false, 20), o.right) << name;
        EXPECT_EQ(span(v, true, 20), o.down) << name;
        // The entry's top row is not compared, as it is the one piece that stands under open water
        // instead of below another.
        if (name != "Marine/Marine_Entry")
        {
            EXPECT_EQ(span(v, true, 0), o.up) << name;
        }
        // Halls are flooded, never dry pockets under the sea.
        for (const auto& c : v.t.layers[0])
            EXPECT_NE(c.id, BlockId::Air) << name;
    }
    // The entry stands on the sea floor: the anchor is the water over it, the floor under it.
    const View& entry = Get("Marine/Marine_Entry");
    EXPECT_EQ(entry.Id(10, 10), std::optional<uint16_t>(BlockId::Water));
    // Column 3 of the row under the anchor, well away from the passage at columns 8 to 12, where
    // the floor is open.
    EXPECT_TRUE(Solid(*entry.Id(3, 11)));

    for (const char* name : {"Marine/MarineStructs_0", "Marine/MarineStructs_1"})
    {
        const View& v = Get(name);
        EXPECT_LE(v.t.sizeX, 32) << name << ": one per chunk";
        EXPECT_LE(v.t.anchorX, 16) << name;
        // The anchor is the cell over the sea floor, so the cell below it has to be solid.
        EXPECT_TRUE(Solid(*v.Id(v.t.anchorX, v.t.anchorY + 1))) << name << ": sits on its footing";
        for (const auto& c : v.t.layers[0])
            EXPECT_NE(c.id, BlockId::Air) << name;
    }
}

TEST_F(StructureAssets, HellPiecesChainAlongTheFloor)
{
    // Each width equals its step and the anchor is column 0, so the next piece starts right where
    // the last one ends. One of each in this order would start at 0, 32 and 54 and end before 71.
    const int widths[] = {32, 22, 17}; // how far the chain moves on after each piece
    for (int k = 0; k < 3; ++k)
    {
        const std::string name = "Hell/Hell_" + std::to_string(k);
        const View& v = Get(name);
        EXPECT_EQ(v.t.sizeX, widths[k]) << name;
        EXPECT_EQ(v.t.anchorX, 0) << name;
        for (int x = 0; x < v.t.sizeX; ++x)
        {
            const auto id = v.Id(x, v.t.anchorY);
            // An unwritten cell fails too, since the walkway would then depend on what the world
            // has in that column.
            EXPECT_TRUE(id && Solid(*id)) << name << ": the walkway on the floor row, column " << x;
        }
    }
}

TEST_F(StructureAssets, CastleDoorAndPortalLineUp)
{
    const View& castle = Get("AidoneusCastle/AidoneusCastle");
    const int ax = castle.t.anchorX, ay = castle.t.anchorY;
    // The altar stands on the anchor, where the boss resets it; the castle keeps within what
    // generation allows: 50 rows from the anchor to the bottom, 120 columns left, 240 right.
    const auto* lower = castle.At(0, ax, ay - 1);
    // The altar is two cells high, with data 0 for the lower and 1 for the upper, and stands on a
    // solid cell at the anchor itself.
    const auto* upper = castle.At(0, ax, ay - 2);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->id, BlockId::Aidoneus_Altar_Off);
    EXPECT_EQ(lower->data, 0);
    EXPECT_EQ(upper->id, BlockId::Aidoneus_Altar_Off);
    EXPECT_EQ(upper->data, 1);
    EXPECT_TRUE(Solid(*castle.Id(ax, ay)));
    EXPECT_LT(castle.t.sizeY - ay, 50);
    EXPECT_LE(ax, 120);
    EXPECT_LE(castle.t.sizeX - ax, 240);

    // Stamp everything at a castle cell in a world and compare the cells they write.
    const int64_t X = 1000, Y = 1800;
    // Gives the layer 0 cells that a template would write with its anchor at (x, y), keyed by
    // world position. Templates with different sizes and anchors can then be compared directly. A
    // template that does not fit records a failure and gives an empty map.
    auto world = [&](const View& v, int64_t x, int64_t y)
    {
        std::map<std::pair<int, int>, uint16_t> cells;
        // The chosen cell leaves room in this 4096 by 2048 world: with the limits above, the
        // castle stays within columns 880 to 1240 and above row 1850.
        const auto p = StructurePlacement::Fit(v.t, x, y, 4096, 2048);
        EXPECT_TRUE(p);
        if (p)
            p->ForEachBlock(v.t,
                            [&](int layer, StructureCell c, uint16_t id, uint8_t)
                            {
                                if (layer == 0) cells[{c.x, c.y}] = id;
                            });
        return cells;
    };
    const auto castleCells = world(castle, X, Y);
    std::set<std::pair<int, int>> doorCells, airCells;
    // Sorts out the cells that the stamps below have to match: the open door and the air.
    for (const auto& [cell, id] : castleCells)
    {
        EXPECT_NE(id, BlockId::Aidoneus_Door_Close) << "the castle starts open";
        if (id == BlockId::Aidoneus_Door_Open) doorCells.insert(cell);
        if (id == BlockId::Air) airCells.insert(cell);
    }
    // Guards the comparison below, which two empty sets would pass.
    EXPECT_GE(doorCells.size(), 3u);

    struct Overlay
    {
        const char* name;
        uint16_t id;
    };
    for (const Overlay& o : {Overlay{"AidoneusCastle/AidoneusDoorOpen", BlockId::Aidoneus_Door_Open},
                             Overlay{"AidoneusCastle/AidoneusDoorClose", BlockId::Aidoneus_Door_Close}})
    {
        const View& door = Get(o.name);
        EXPECT_TRUE(door.t.layers[1].empty() && door.t.layers[2].empty()) << o.name;
        // One row above the castle's cell, where the live blocks put their stamps too: castle cell
        // (10, 11) gives a door on row 10 in the station tests.
        const auto cells = world(door, X, Y - 1);
        std::set<std::pair<int, int>> where;
        for (const auto& [cell, id] : cells)
        {
            EXPECT_EQ(id, o.id) << o.name;
            where.insert(cell);
        }
        // Equal sets, not just overlapping ones. A cell missed by the closing stamp would leave a
        // gap, and one missed by the opening stamp would stay shut.
        EXPECT_EQ(where, doorCells) << o.name << " must cover exactly the castle's door";
    }

    const View& portal = Get("Creator/CreatorPortal");
    const auto portalCells = world(portal, X, Y - 1);
    EXPECT_FALSE(portalCells.empty());
    for (const auto& [cell, id] : portalCells)
    {
        EXPECT_EQ(id, BlockId::Creator_Portal);
        // Only cells that the castle itself writes as air will do, so the portal replaces no wall
        // and no door, and does not reach outside the castle.
        EXPECT_TRUE(airCells.count(cell))
            << "the portal fills an opening of the castle at " << cell.first << ", " << cell.second;
    }
}

TEST_F(StructureAssets, SpawnAndIslandLeaveRoomForThePlayer)
{
    for (const char* name : {"Spawn/Spawn", "Spawn/SpawnChest"})
    {
        const View& v = Get(name);
        const int ax = v.t.anchorX, ay = v.t.anchorY;
        EXPECT_TRUE(Solid(*v.Id(ax, ay))) << name << ": the floor on the ground row";
        EXPECT_TRUE(Solid(*v.Id(ax + 2, ay))) << name;
        // Three cells of written air. An unwritten cell fails, as the world's own ground could be
        // left standing where the player appears.
        for (int dy = 1; dy <= 3; ++dy)
            EXPECT_EQ(v.Id(ax + 2, ay - dy), std::optional<uint16_t>(BlockId::Air))
                << name << ": the player appears two columns right of the anchor";
        // A flat floor from end to end with room to walk above it: nothing to jump over under
        // the shelter's roof on the way out.
        for (int x = 0; x < v.t.sizeX; ++x)
        {
            EXPECT_TRUE(Solid(*v.Id(x, ay))) << name << ": floor at column " << x;
            for (int dy = 1; dy <= 2; ++dy)
            {
                const auto above = v.Id(x, ay - dy);
                // Unlike the column where the player appears, any passable block will do here, but
                // it still has to be written.
                EXPECT_TRUE(above && !Solid(*above))
                    << name << ": column " << x << ", " << dy << " above the floor";
            }
        }
    }
    EXPECT_TRUE(Get("Spawn/Spawn").t.chests.empty());
    const auto& bonus = Get("Spawn/SpawnChest").t.chests;
    // Stops the test unless there is exactly one chest, because the next check reads the first.
    ASSERT_EQ(bonus.size(), 1u);
    // At a chance of 100 the pickaxe is certain, so this chest gives one in every world.
    EXPECT_TRUE(std::any_of(bonus[0].entries.begin(), bonus[0].entries.end(),
                            [](const auto& e) { return e.item == "Wood_Pickaxe" && e.chance >= 100.0f; }));

    // The portal brings the player two rows above the island's anchor, onto its grass.
    const View& island = Get("Creator/CreatorIsland");
    const int ax = island.t.anchorX, ay = island.t.anchorY;
    EXPECT_TRUE(Solid(*island.Id(ax, ay)));
    // Here an unwritten cell is accepted as well as a passable one; only a solid block in either
    // row above the anchor fails.
    for (int dy = 1; dy <= 2; ++dy)
        EXPECT_FALSE(island.Id(ax, ay - dy) && Solid(*island.Id(ax, ay - dy)));
    // Bounds the island around its anchor: at most 90 columns to the left, 90 from the anchor to
    // the right edge, and 200 rows above.
    EXPECT_LE(ax, 90);
    EXPECT_LE(island.t.sizeX - ax, 90);
    EXPECT_LE(ay, 200);
}
