// Stamping a structure into the live world: blocks go through SetBlock with their hooks, cells in
// chunks that are not loaded are lost, the stations are created and chests filled by their rolls,
// and a template that does not fit or cannot be read places nothing at all.
#include "WorldTestKit.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
constexpr uint16_t kProbeId = 77; // unused by the block table

// Notes every cell its placement hook ran for.
class ProbeBlock : public Block
{
public:
    // Each entry is column, row, layer and data in one string, so data 3 at cell (19, 29) on layer
    // 0 reads "19,29 L0 d3". Comparing the whole list therefore checks the order and number of
    // hook calls as well as their arguments.
    void OnPlace(BlockHost&, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        placed.push_back(std::to_string(x) + "," + std::to_string(y) + " L" + std::to_string(layer) + " d" +
                         std::to_string(data));
    }
    std::vector<std::string> placed;
};

// A world 512 cells wide whose four top-left chunks (cells 0-63 x 0-63) are loaded, with a probe
// block, the item registry and a folder of test templates.
class LiveStampTest : public ::testing::Test
{
protected:
    LiveStampTest()
    {
        auto block = std::make_unique<ProbeBlock>();
        // The raw pointer has to be taken before the std::move below gives up the block. The tests
        // read placed through it, so it is good only while the registry keeps the block.
        probe = block.get();
        registry.Registry().Register(kProbeId, "Probe", std::move(block));
        for (uint16_t cx = 0; cx < 2; cx++)
            for (uint16_t cy = 0; cy < 2; cy++)
                small.Load(cx, cy);
    }

    // ASSERT_TRUE needs a function returning void. When it fails it leaves only this helper, and
    // the calling test carries on.
    static void Save(const StructureTemplate& t, const std::string& name)
    {
        const std::filesystem::path path = StructureTemplate::PathOf(name);
        // Names such as "Test/Hut" contain a folder, which must exist before the file can be
        // written.
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(t.Write(path));
    }

    // Returns all that was printed during the stamp, so an empty string means it ran without a
    // message.
    std::string Place(uint32_t x, uint32_t y, const std::string& name)
    {
        CaptureOutput out;
        world.PlaceStructure(x, y, name);
        return out.Out();
    }

    InteractableStore& Store() { return world.GetInteractables(); }

    // Members are built in this order and destroyed in reverse: the folder and registry exist
    // before the world and outlast it, and the world reference must follow small, which it is
    // bound to.
    TempWorkDir dir{false};
    RegistryScope registry;
    ProbeBlock* probe = nullptr;
    SmallWorld small;
    World& world = small.world;
};

// 6 x 5 cells with the anchor at (1, 1).
StructureTemplate Box()
{
    StructureTemplate t;
    t.anchorX = 1;
    t.anchorY = 1;
    t.sizeX = 6;
    t.sizeY = 5;
    return t;
}
} // namespace

TEST_F(LiveStampTest, BlocksGoThroughSetBlockAndStationsAreCreated)
{
    StructureTemplate t = Box();
    // The two probes sit in opposite corners of the 6 x 5 box, so both ends of its extent are
    // stamped. The Stone between them is not a probe and must not show up in the hook list.
    t.layers[0] = {{0, 0, kProbeId, 3}, {5, 4, kProbeId, 0}, {2, 2, BlockId::Stone, 0}};
    t.layers[1] = {{1, 1, BlockId::Dirt, 0}};
    t.layers[2] = {{3, 0, kProbeId, 9}};
    t.chests = {{2,
                 3,
                 {{"Raw_Iron", 5, 100.0f},
                  {"Shell", 12, 100.0f},
                  {"Raw_Iron", 1, 100.0f},
                  {"No_Such_Item", 1, 100.0f},
                  {"Shell", 5000, 100.0f}}}};
    t.warps = {{4, 1, "Gate"}};
    t.xpDroppers = {{0, 4, 150}};
    t.itemDroppers = {{1, 4, "Shell", 2}};
    t.spawners = {{5, 0, "Slime"}};
    Save(t, "Test/Hut");

    // The anchor lands on (20, 30): template cell (px, py) goes to (19 + px, 29 + py).
    EXPECT_EQ(Place(20, 30, "Test/Hut"), "");
    // With the offset (19, 29), template cell (5, 4) becomes (24, 33) and (3, 0) becomes (22, 29).
    // Layer 0 is expected in full before layer 2.
    const std::vector<std::string> hooks = {"19,29 L0 d3", "24,33 L0 d0", "22,29 L2 d9"};
    EXPECT_EQ(probe->placed, hooks);
    EXPECT_EQ(world.GetBlock(21, 31, 0).id, BlockId::Stone);
    EXPECT_EQ(world.GetBlock(20, 30, 1).id, BlockId::Dirt);
    EXPECT_EQ(world.GetBlockData(19, 29, 0), 3);

    Chest* chest = Store().FindAs<Chest>(21, 32);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->slots.Size(), 36u);
    struct Slot
    {
        size_t index;
        const char* name; // null: empty
        int quantity;
    };
    // An unknown item and a stack over the item's maximum leave their slots empty.
    const Slot slots[] = {{0, "Raw_Iron", 5}, {1, "Shell", 12}, {2, "Raw_Iron", 1},
                          {3, nullptr, 0},    {4, nullptr, 0},  {35, nullptr, 0}};
    // The slot index is the entry index: a rejected entry leaves a gap, and the two Raw_Iron
    // entries stay in slots 0 and 2 instead of merging into a stack of 6.
    for (const Slot& s : slots)
    {
        const ItemStack& item = chest->slots.items[s.index];
        if (!s.name)
        {
            EXPECT_TRUE(item.Empty()) << s.index;
            continue;
        }
        ASSERT_FALSE(item.Empty()) << s.index;
        EXPECT_EQ(item.Name(), s.name);
        EXPECT_EQ(item.count, s.quantity);
        EXPECT_EQ(chest->slots.items[s.index].count, s.quantity);
    }
    for (size_t i = 5; i < 36; i++)
        EXPECT_TRUE(chest->slots.items[i].Empty()) << i;

    Warp* warp = Store().FindAs<Warp>(23, 30);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->name, "Gate");
    EXPECT_EQ(warp->cell, (StationCell{23, 30}));
    EXPECT_TRUE(warp->placed);
    EXPECT_FALSE(warp->discover);
    ASSERT_NE(Store().FindAs<XpDropper>(19, 33), nullptr);
    EXPECT_EQ(Store().FindAs<XpDropper>(19, 33)->amount, 150);
    ASSERT_NE(Store().FindAs<ItemDropper>(20, 33), nullptr);
    EXPECT_EQ(Store().FindAs<ItemDropper>(20, 33)->itemName, "Shell");
    EXPECT_EQ(Store().FindAs<ItemDropper>(20, 33)->amount, 2);
    ASSERT_NE(Store().FindAs<Spawner>(24, 29), nullptr);
    EXPECT_EQ(Store().FindAs<Spawner>(24, 29)->mobName, "Slime");
    // One chest, one warp, two droppers and one spawner: the stamped blocks add no stations of
    // their own.
    EXPECT_EQ(Store().Stations().size(), 5u);
}

// A second generator with the same seed predicts the rolls. An extra or skipped draw would shift
// the predictions for later entries, so entries with chance 0 or 99 must draw too.
TEST_F(LiveStampTest, ChestEntriesRollOncePerEntryInSlotOrder)
{
    StructureTemplate t = Box();
    StructureTemplate::Chest chest{0, 0, {}};
    const float chances[] = {50, 50, 0, 99, 50, 10, 50, 90, 50, 30, 50, 70};
    for (float chance : chances)
        chest.entries.push_back({"Shell", 1, chance});
    t.chests = {chest};
    Save(t, "Test/Loot");

    for (unsigned seed : {1u, 7u, 12345u})
    {
        Torvane::Random mirror(seed);
        std::vector<bool> expected;
        // The comparison includes equality: with chance 50 a draw of 50 fills the slot and 51
        // leaves it empty, and chance 0 still succeeds on a draw of 0.
        for (float chance : chances)
            expected.push_back(chance >= static_cast<float>(mirror.Below(100)));
        // Seeding comes right before the stamp so that its first draw matches the mirror's first.
        // Each round stamps the same cell, so the chest must show this seed's rolls, not those of
        // the round before.
        world.Services().random.Seed(seed);
        Place(10, 10, "Test/Loot");
        const Chest* placed = Store().FindAs<Chest>(9, 9);
        ASSERT_NE(placed, nullptr);
        for (size_t i = 0; i < expected.size(); i++)
            EXPECT_EQ(!placed->slots.items[i].Empty(), expected[i]) << "seed " << seed << " slot " << i;
    }
}

TEST_F(LiveStampTest, CellsInUnloadedChunksAreLostWhileStationsAreMade)
{
    StructureTemplate t = Box();
    t.layers[0] = {{0, 0, BlockId::Stone, 0}, {5, 0, BlockId::Stone, 0}};
    t.xpDroppers = {{5, 0, 10}};
    Save(t, "Test/Edge");

    // Template columns 0-5 land on cells 60-65; the chunk of cells 64 and up is not loaded.
    Place(61, 10, "Test/Edge");
    EXPECT_EQ(world.GetBlock(60, 9, 0).id, BlockId::Stone);
    // The chunk is loaded only after the stamp, so Air at column 65 shows that the Stone was
    // dropped rather than held back until the chunk arrived.
    small.Load(2, 0);
    EXPECT_EQ(world.GetBlock(65, 9, 0).id, BlockId::Air);
    EXPECT_NE(Store().FindAs<XpDropper>(65, 9), nullptr);
}

TEST_F(LiveStampTest, ATemplateMustFitInsideTheWorld)
{
    StructureTemplate t = Box();
    t.xpDroppers = {{0, 0, 1}};
    Save(t, "Test/Box");

    struct Case
    {
        // Unsigned targets allow 4000000000, which does not fit in int32_t and would turn negative
        // in a signed bounds check.
        uint32_t x, y;
        bool fits;
        const char* why;
    };
    // The box spans target - 1 .. target + 4 across and target - 1 .. target + 3 down.
    const Case cases[] = {
        {507, 100, true, "right edge exactly on the world's width"},
        {508, 100, false, "one cell past the right edge"},
        {100, 2044, true, "bottom edge exactly on the world's height"},
        {100, 2045, false, "one cell past the bottom"},
        {1, 1, true, "top-left corner on cell 0, 0"},
        {0, 10, false, "left of the world"},
        {10, 0, false, "above the world"},
        {4000000000u, 10, false, "far past the right edge"},
    };
    for (const Case& c : cases)
    {
        const std::string out = Place(c.x, c.y, "Test/Box");
        // The template's only record is the dropper at its cell (0, 0), so a station at target - 1
        // on both axes tells whether the stamp happened.
        const bool made =
            Store().Find(static_cast<int32_t>(c.x) - 1, static_cast<int32_t>(c.y) - 1) != nullptr;
        EXPECT_EQ(made, c.fits) << c.why;
        EXPECT_EQ(out, c.fits ? "" : "structure = Test/Box echec \n") << c.why;
    }
    // The world is shared by all cases, so stations add up: one for each of the three that fit,
    // none left by the refused ones.
    EXPECT_EQ(Store().Stations().size(), 3u);
}

TEST_F(LiveStampTest, RecordsOutsideTheWorldAreSkipped)
{
    // Cells and stations written outside the declared extent would land left of the world.
    StructureTemplate t = Box();
    // The box starts at column 1 here, so template column -5 would land on column -4. Only that
    // record is dropped; the rest of the template is still stamped.
    t.layers[0] = {{-5, 0, BlockId::Stone, 0}, {1, 1, BlockId::Stone, 0}};
    t.spawners = {{-5, 1, "Crow"}, {2, 1, "Crow"}};
    Save(t, "Test/Stray");

    EXPECT_EQ(Place(2, 2, "Test/Stray"), "");
    EXPECT_EQ(world.GetBlock(2, 2, 0).id, BlockId::Stone);
    ASSERT_EQ(Store().Stations().size(), 1u);
    EXPECT_NE(Store().FindAs<Spawner>(3, 2), nullptr);
}

TEST_F(LiveStampTest, ATemplateThatCannotBeReadPlacesNothing)
{
    StructureTemplate t = Box();
    t.layers[0] = {{0, 0, kProbeId, 0}, {1, 0, kProbeId, 0}};
    t.chests = {{2, 2, {{"Shell", 1, 100.0f}}}};
    t.warps = {{3, 3, "Lost"}};
    Save(t, "Test/Whole");
    const std::string whole = *t.Serialize();
    // The copy differs only in its version, so its refusal can have no other cause.
    StructureTemplate old = t;
    old.version = "1.1";

    struct Case
    {
        std::string name;
        std::string bytes; // empty: no file
        std::string message;
    };
    // The first cut loses just the last three bytes, leaving the earlier records intact. Nothing
    // may be placed even then, so stamping has to wait until the whole file has been read.
    const Case cases[] = {
        {"Test/Cut", whole.substr(0, whole.size() - 3), "Structure: Test/Cut is damaged"},
        {"Test/CutInBlocks", whole.substr(0, 60), "Structure: Test/CutInBlocks is damaged"},
        {"Test/Old", *old.Serialize(),
         "Structure: Test/Old is on version: 1.1, please re-export from the Editor!"},
        {"Test/Missing", "", "Failed to open Structure file at: \"Assets/Structures/Test/Missing.bin\""},
    };
    for (const Case& c : cases)
    {
        if (!c.bytes.empty()) testsupport::WriteFile(StructureTemplate::PathOf(c.name), c.bytes);
        const std::string out = Place(10, 10, c.name);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and text after the message is allowed.
        EXPECT_EQ(out.rfind(c.message, 0), 0u) << out;
        // The probe list shows stray blocks and the store stray stations. Neither is reset between
        // cases, so both must stay empty throughout.
        EXPECT_TRUE(probe->placed.empty()) << c.name;
        EXPECT_TRUE(Store().Stations().empty()) << c.name;
    }
    // The file they were cut from stamps.
    Place(10, 10, "Test/Whole");
    EXPECT_EQ(probe->placed.size(), 2u);
    EXPECT_EQ(Store().Stations().size(), 2u);
}
