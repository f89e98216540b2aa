/*
 * Checks how stations are written to all_interactables.json and read back. A store is saved to the
 * world's folder, its text is compared or parsed, and a second store loads it; other tests write
 * the file by hand to see what loading accepts. A file with a sound outline fills the store, with
 * its unreadable entries skipped, while one with a broken outline is refused whole. When stacks
 * find no slot, entries are unreadable or the file is refused, a copy is kept under the same name
 * with .bad added. The fixture supplies the folder, the receiving store and the helpers.
 */
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/Weapon.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// Both paths are relative, so they follow the current directory. kFile is built from kFolder and
// must stay below it: strings in one source file are initialized from top to bottom.
const std::string kFolder = "Saves/Worlds/W";
const std::string kFile = kFolder + "/all_interactables.json";

class InteractablesFile : public ::testing::Test
{
protected:
    // Members are built before this body runs, so dir is already in place when the relative folder
    // is created.
    InteractablesFile()
    {
        CaptureOutput quiet;
        std::filesystem::create_directories(kFolder);
    }

    // Saves `store`, loads the file into a fresh store, and checks a second save writes the same
    // bytes.
    InteractableStore& RoundTrip(InteractableStore& store)
    {
        EXPECT_TRUE(store.Save(kFolder));
        // The first save is read now because the second one writes to the same path.
        const std::string written = ReadFile(kFile);
        CaptureOutput output;
        loaded.Load(nullptr, kFolder);
        EXPECT_EQ(output.Out(), "");
        EXPECT_EQ(output.Err(), "");
        // Equal bytes show that loading dropped nothing the first save wrote, even in fields no
        // test reads back. A value that Save itself left out would not show here, so the tests
        // also check the loaded stations.
        EXPECT_TRUE(loaded.Save(kFolder));
        EXPECT_EQ(ReadFile(kFile), written);
        return loaded;
    }

    // Hands the slot back so the caller can set what Add does not take, such as the spells of a
    // staff. A failed Add is reported and the test goes on.
    static ItemStack& Put(ItemStack& slot, const std::string& name, int count)
    {
        EXPECT_TRUE(slot.Add(testsupport::Items(), name, count)) << name;
        return slot;
    }

    static Json::Value ReadJson(const std::string& path)
    {
        Json::Value root;
        std::string errors;
        const std::string text = ReadFile(path);
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
        return root;
    }

    // For files written by hand. What loading prints is swallowed, so a test that checks messages
    // writes the file and captures the output itself.
    void LoadText(const std::string& text)
    {
        WriteFile(kFile, text);
        CaptureOutput quiet;
        loaded.Load(nullptr, kFolder);
    }

    // Declared before loaded, so it is built first and destroyed last: the store never outlives
    // it.
    testsupport::TempWorkDir dir;
    InteractableStore loaded{testsupport::Services()};
};

// The eight lists are written even with nothing in them. The comparison covers every byte, so
// tabs, the spaces around colons and the absence of a final newline are part of the format.
TEST_F(InteractablesFile, AWorldWithoutStationsWritesEightEmptyLists)
{
    InteractableStore store{testsupport::Services()};
    ASSERT_TRUE(store.Save(kFolder));
    EXPECT_EQ(ReadFile(kFile), "{\n"
                               "\t\"chests\" : [],\n"
                               "\t\"furnaces\" : [],\n"
                               "\t\"itemDropper\" : [],\n"
                               "\t\"magicAltar\" : [],\n"
                               "\t\"moldMaker\" : [],\n"
                               "\t\"spawner\" : [],\n"
                               "\t\"warp\" : [],\n"
                               "\t\"xpDropper\" : []\n"
                               "}");
}

TEST_F(InteractablesFile, TheFileLayoutIsJsonCppsDefaultWithSortedKeys)
{
    InteractableStore store{testsupport::Services()};
    store.AddSpawner(4, 0);
    store.AddXpDropper(3, 9);
    store.FindAs<Spawner>(4, 0)->mobName = "Crow";
    store.FindAs<XpDropper>(3, 9)->amount = 50;
    store.AddMoldMaker(2, 2, nullptr);
    // Only the start slot is filled. The empty result slot is still written, with an empty name
    // and quantity 0, so a mold maker's entry keeps a fixed shape.
    Put(store.FindAs<MoldMaker>(2, 2)->startSlot, "Ingot_Iron", 7);
    ASSERT_TRUE(store.Save(kFolder));
    EXPECT_EQ(ReadFile(kFile), "{\n"
                               "\t\"chests\" : [],\n"
                               "\t\"furnaces\" : [],\n"
                               "\t\"itemDropper\" : [],\n"
                               "\t\"magicAltar\" : [],\n"
                               "\t\"moldMaker\" : \n"
                               "\t[\n"
                               "\t\t{\n"
                               "\t\t\t\"position\" : \n"
                               "\t\t\t{\n"
                               "\t\t\t\t\"x\" : 2,\n"
                               "\t\t\t\t\"y\" : 2\n"
                               "\t\t\t},\n"
                               "\t\t\t\"resultSlot\" : \n"
                               "\t\t\t{\n"
                               "\t\t\t\t\"itemName\" : \"\",\n"
                               "\t\t\t\t\"quantity\" : 0\n"
                               "\t\t\t},\n"
                               "\t\t\t\"startSlot\" : \n"
                               "\t\t\t{\n"
                               "\t\t\t\t\"itemName\" : \"Ingot_Iron\",\n"
                               "\t\t\t\t\"quantity\" : 7\n"
                               "\t\t\t}\n"
                               "\t\t}\n"
                               "\t],\n"
                               "\t\"spawner\" : \n"
                               "\t[\n"
                               "\t\t{\n"
                               "\t\t\t\"name\" : \"Crow\",\n"
                               "\t\t\t\"position\" : \n"
                               "\t\t\t{\n"
                               "\t\t\t\t\"x\" : 4,\n"
                               "\t\t\t\t\"y\" : 0\n"
                               "\t\t\t}\n"
                               "\t\t}\n"
                               "\t],\n"
                               "\t\"warp\" : [],\n"
                               "\t\"xpDropper\" : \n"
                               "\t[\n"
                               "\t\t{\n"
                               "\t\t\t\"amount\" : 50,\n"
                               "\t\t\t\"position\" : \n"
                               "\t\t\t{\n"
                               "\t\t\t\t\"x\" : 3,\n"
                               "\t\t\t\t\"y\" : 9\n"
                               "\t\t\t}\n"
                               "\t\t}\n"
                               "\t]\n"
                               "}");
}

TEST_F(InteractablesFile, AChestKeepsEverySlotInPlace)
{
    InteractableStore store{testsupport::Services()};
    store.AddChest(100, 40, 36, nullptr);
    // One stack in slot 3 with empty slots on both sides shows whether gaps are closed up, which
    // would move it to slot 0.
    Put(store.FindAs<Chest>(100, 40)->slots.items[3], "Raw_Iron", 12);
    RoundTrip(store);

    // Taken from the file and not from a store. The list is copied out within this statement,
    // before the parsed root it belongs to is destroyed.
    const Json::Value items = ReadJson(kFile)["chests"][0]["items"];
    // Empty slots are written as well: the position in the list is the only record of the slot
    // number.
    ASSERT_EQ(items.size(), 36u);
    for (Json::ArrayIndex i = 0; i < 36; ++i)
    {
        EXPECT_EQ(items[i]["itemName"].asString(), i == 3 ? "Raw_Iron" : "") << i;
        EXPECT_EQ(items[i]["quantity"].asInt(), i == 3 ? 12 : 0) << i;
    }

    const Chest* chest = loaded.FindAs<Chest>(100, 40);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->slots.Size(), 36u);
    for (size_t i = 0; i < 36; ++i)
    {
        if (i == 3) continue;
        EXPECT_TRUE(chest->slots.items[i].Empty()) << i;
        EXPECT_TRUE(chest->slots.items[i].Empty()) << i;
    }
    ASSERT_FALSE(chest->slots.items[3].Empty());
    EXPECT_EQ(chest->slots.items[3].Name(), "Raw_Iron");
    EXPECT_EQ(chest->slots.items[3].count, 12);
    EXPECT_EQ(chest->slots.items[3].count, 12);
    EXPECT_FALSE(loaded.open);
}

TEST_F(InteractablesFile, FurnaceListsMoldMakerAltarAndMarkersComeBackAsTheyWere)
{
    InteractableStore store{testsupport::Services()};
    store.AddFurnace(7, 7, 5, nullptr);
    Furnace& furnace = *store.FindAs<Furnace>(7, 7);
    // The stacks differ in item, count or slot from list to list, so contents that land in the
    // wrong place cannot match the checks below.
    Put(furnace.preCombustion.items[0], "Raw_Gold", 20);
    Put(furnace.preCombustion.items[4], "Raw_Iron", 3);
    Put(furnace.combustion.items[2], "Raw_Iron", 1);
    Put(furnace.postCombustion.items[1], "Ingot_Iron", 9);
    Put(furnace.coal.items[2], "Raw_Coal", 64);

    store.AddMoldMaker(8, 7, nullptr);
    Put(store.FindAs<MoldMaker>(8, 7)->startSlot, "Ingot_Copper", 5);
    Put(store.FindAs<MoldMaker>(8, 7)->resultSlot, "Copper_Sword_Head", 1);

    store.AddMagicAltar(9, 7, nullptr);
    ItemStack& staff = Put(store.FindAs<MagiqueModule>(9, 7)->slot, "Magical_Stick_Sugilite", 1);
    staff.spells = SpellSet{{true, true, false, true, false}, -1}; // chosen at the altar

    store.AddWarp(10, 7);
    Warp& warp = *store.FindAs<Warp>(10, 7);
    warp.name = "surface 1";
    warp.cell = {10, 7};
    warp.placed = true;
    store.AddWarp(11, 7);
    // Only discover is set on this warp. Its cell stays as AddWarp left it, (0, 0), yet reads (11,
    // 7) after loading.
    store.FindAs<Warp>(11, 7)->discover = true;

    store.AddXpDropper(12, 7);
    store.FindAs<XpDropper>(12, 7)->amount = 50;
    store.AddItemDropper(13, 7);
    store.FindAs<ItemDropper>(13, 7)->itemName = "Raw_Diamond";
    store.FindAs<ItemDropper>(13, 7)->amount = 4;
    store.AddSpawner(14, 7);
    store.FindAs<Spawner>(14, 7)->mobName = "Slime";

    RoundTrip(store);

    const Furnace* f = loaded.FindAs<Furnace>(7, 7);
    ASSERT_NE(f, nullptr);
    // Writes a stack as one string, such as Raw_Goldx20, so name and count are compared together,
    // and an unexpectedly empty slot shows as an empty string instead of being read.
    const auto stack = [](const ItemStack& item)
    { return item.Empty() ? "" : item.Name() + "x" + std::to_string(item.count); };
    EXPECT_EQ(stack(f->preCombustion.items[0]), "Raw_Goldx20");
    EXPECT_EQ(stack(f->preCombustion.items[4]), "Raw_Ironx3");
    EXPECT_EQ(stack(f->combustion.items[2]), "Raw_Ironx1");
    EXPECT_EQ(stack(f->postCombustion.items[1]), "Ingot_Ironx9");
    EXPECT_EQ(stack(f->coal.items[2]), "Raw_Coalx64");
    EXPECT_EQ(f->coal.Size(), 3u);
    EXPECT_EQ(f->preCombustion.items[0].count, 20);

    const MoldMaker* mold = loaded.FindAs<MoldMaker>(8, 7);
    ASSERT_NE(mold, nullptr);
    EXPECT_EQ(stack(mold->startSlot), "Ingot_Copperx5");
    EXPECT_EQ(stack(mold->resultSlot), "Copper_Sword_Headx1");
    EXPECT_EQ(mold->startSlot.count, 5);

    const MagiqueModule* altar = loaded.FindAs<MagiqueModule>(9, 7);
    ASSERT_NE(altar, nullptr);
    ASSERT_NE(altar->slot.As<Magie>(), nullptr);
    ASSERT_TRUE(altar->slot.spells);
    // Flags 1 and 3 were set and flag 2 was not, so the pattern itself must survive, not just the
    // presence of a spell set.
    EXPECT_TRUE(altar->slot.spells->flags[1]);
    EXPECT_FALSE(altar->slot.spells->flags[2]);
    EXPECT_TRUE(altar->slot.spells->flags[3]);

    const Warp* named = loaded.FindAs<Warp>(10, 7);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "surface 1");
    EXPECT_EQ(named->cell, (StationCell{10, 7}));
    EXPECT_TRUE(named->placed);
    EXPECT_FALSE(named->discover);
    const Warp* found = loaded.FindAs<Warp>(11, 7);
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->discover);
    EXPECT_FALSE(found->placed);
    EXPECT_EQ(found->cell, (StationCell{11, 7})); // a warp's own cell is its key

    EXPECT_EQ(loaded.FindAs<XpDropper>(12, 7)->amount, 50);
    EXPECT_EQ(loaded.FindAs<ItemDropper>(13, 7)->itemName, "Raw_Diamond");
    EXPECT_EQ(loaded.FindAs<ItemDropper>(13, 7)->amount, 4);
    EXPECT_EQ(loaded.FindAs<Spawner>(14, 7)->mobName, "Slime");
    // One furnace, one mold maker, one altar, two warps, two droppers and one spawner.
    EXPECT_EQ(loaded.Stations().size(), 8u);
}

TEST_F(InteractablesFile, EntriesAreReadAsFarAsTheyGo)
{
    // Ten slots, a furnace list longer than the furnace, a warp without its flags, no spawner list,
    // an entry without "y", a chest without "items", and counts below 1.
    LoadText(R"({
        "chests": [
            {"position": {"x": 1, "y": 1}, "items": [
                {"itemName": "Raw_Iron", "quantity": 2}, {"itemName": "", "quantity": 0},
                {"itemName": "Raw_Iron", "quantity": 0}, {"itemName": "Raw_Iron", "quantity": -3},
                {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
                {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
                {"itemName": "", "quantity": 0}, {"itemName": "Raw_Gold", "quantity": 1}]},
            {"position": {"x": 5}, "items": []},
            {"position": {"x": 6, "y": 6}}
        ],
        "furnaces": [{"position": {"x": 2, "y": 1}, "preCombustion": [
            {"itemName": "Raw_Iron", "quantity": 1}, {"itemName": "Raw_Iron", "quantity": 2},
            {"itemName": "Raw_Iron", "quantity": 3}, {"itemName": "Raw_Iron", "quantity": 4},
            {"itemName": "Raw_Iron", "quantity": 5}, {"itemName": "", "quantity": 0},
            {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
            {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
            {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
            {"itemName": "", "quantity": 0}, {"itemName": "", "quantity": 0},
            {"itemName": "", "quantity": 0}]}],
        "warp": [{"position": {"x": 3, "y": 1}, "name": "Hell 2"}],
        "xpDropper": [{"position": {"x": 4, "y": 1}}]
    })");
    EXPECT_FALSE(std::filesystem::exists(kFile + ".bad")); // nothing worth keeping was passed over

    const Chest* chest = loaded.FindAs<Chest>(1, 1);
    ASSERT_NE(chest, nullptr);
    // The chest takes its size from the ten entries in the file, not the usual 36.
    ASSERT_EQ(chest->slots.Size(), 10u);
    EXPECT_EQ(chest->slots.items[0].count, 2);
    // A quantity of 0 or -3 with a real item name gives an empty slot, and the entries after it
    // keep their places: Raw_Gold is still in slot 9.
    EXPECT_TRUE(chest->slots.items[2].Empty());
    EXPECT_TRUE(chest->slots.items[3].Empty());
    EXPECT_TRUE(chest->slots.items[3].Empty());
    EXPECT_EQ(chest->slots.items[9].Name(), "Raw_Gold");
    // Without y the entry is passed over and not placed at y 0. The chest without an items list is
    // passed over too, although its position is complete.
    EXPECT_EQ(loaded.Find(5, 0), nullptr);
    EXPECT_EQ(loaded.Find(6, 6), nullptr);

    const Furnace* furnace = loaded.FindAs<Furnace>(2, 1);
    ASSERT_NE(furnace, nullptr);
    // The file lists 15 entries, but the furnace keeps its 5 slots. The ten extra entries are
    // empty, so dropping them loses nothing and no .bad copy is made.
    ASSERT_EQ(furnace->preCombustion.Size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(furnace->preCombustion.items[i].count, i + 1);

    const Warp* warp = loaded.FindAs<Warp>(3, 1);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->name, "Hell 2");
    EXPECT_FALSE(warp->discover);
    EXPECT_FALSE(warp->placed);
    EXPECT_EQ(loaded.FindAs<XpDropper>(4, 1)->amount, 0);
    EXPECT_EQ(loaded.Stations().size(), 4u);
}

TEST_F(InteractablesFile, ChestsHoldAtMost36Slots)
{
    std::string items;
    // Stack i holds i + 1 items, so a count tells which entry it came from: slot 35 must hold 36,
    // and the stacks of 37 to 40 have no slot.
    for (int i = 0; i < 40; ++i)
        items += std::string(i ? "," : "") + R"({"itemName": "Raw_Iron", "quantity": )" +
                 std::to_string(i + 1) + "}";
    LoadText(R"({"chests": [{"position": {"x": 1, "y": 1}, "items": [)" + items + "]}]}");
    const Chest* chest = loaded.FindAs<Chest>(1, 1);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(chest->slots.Size(), 36u);
    EXPECT_EQ(chest->slots.items[35].count, 36);
    // The stacks that had no slot are kept in the set-aside copy.
    EXPECT_TRUE(std::filesystem::exists(kFile + ".bad"));
}

TEST_F(InteractablesFile, AMissingFileLeavesTheStoreAsItWas)
{
    InteractableStore store{testsupport::Services()};
    // One station is there beforehand, which shows that a missing file does not clear the store.
    store.AddXpDropper(1, 1);
    CaptureOutput output;
    store.Load(nullptr, kFolder);
    EXPECT_EQ(output.Err(), "No interactable save file found at " + kFile + "\n");
    EXPECT_EQ(store.Stations().size(), 1u);
}

TEST_F(InteractablesFile, AFileThatCannotBeTrustedIsRefusedAndKept)
{
    // Cutting the last 5 characters of this text leaves it ending right after the colon of
    // "amount", with the value and the closing brackets gone.
    const std::string good = R"({"xpDropper": [{"position": {"x": 1, "y": 1}, "amount": 5}]})";
    struct Case
    {
        const char* what;
        std::string text;
        const char* line;
    };
    // Each case pairs a file with part of the message it must cause. The list root and the section
    // that is no list are valid JSON and fail on their shape instead.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 5), "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"list root", "[" + good + "]", "not an object of station lists"},
        {"section not a list", R"({"chests": {"position": {"x": 1, "y": 1}}})", "\"chests\" is not a list"},
        {"trailing text", good + " {}", "not valid JSON"},
    };
    for (const Case& c : cases)
    {
        // Removes what the previous case set aside, so the checks below can only be met by this
        // case's own copy.
        std::filesystem::remove(kFile + ".bad");
        WriteFile(kFile, c.text);
        InteractableStore store{testsupport::Services()};
        CaptureOutput output;
        store.Load(nullptr, kFolder);
        EXPECT_TRUE(store.Stations().empty()) << c.what;
        EXPECT_NE(output.Out().find("Refused interactable save file " + kFile), std::string::npos) << c.what;
        EXPECT_NE(output.Out().find(c.line), std::string::npos) << c.what << ": " << output.Out();
        // The player's file is set aside before anything could be saved over it.
        EXPECT_FALSE(std::filesystem::exists(kFile)) << c.what;
        EXPECT_EQ(ReadFile(kFile + ".bad"), c.text) << c.what;
        // Saving the empty store afterwards makes a new file and leaves the kept one alone.
        EXPECT_TRUE(store.Save(kFolder)) << c.what;
        EXPECT_EQ(ReadFile(kFile + ".bad"), c.text) << c.what;
    }
}

TEST_F(InteractablesFile, UnreadableEntriesAreSkippedAndTheFileIsKept)
{
    // Seven things here cannot be read: a quantity given as text, an unknown item, a quantity of
    // 4000, a warp whose x is text, a name that is a number, a placed flag that is text, and a
    // spawner that is not an object. A bad field counts even when its station is loaded.
    const std::string text = R"({
        "chests": [{"position": {"x": 1, "y": 1}, "items": [
            {"itemName": "Raw_Iron", "quantity": "12"}, {"itemName": "Not_An_Item", "quantity": 3},
            {"itemName": "Raw_Iron", "quantity": 4000}, {"itemName": "Raw_Gold", "quantity": 2}]}],
        "warp": [{"position": {"x": "3", "y": 1}, "name": "lost"},
                 {"position": {"x": 4, "y": 1}, "name": 12, "placed": "yes"}],
        "spawner": ["Slime"]
    })";
    WriteFile(kFile, text);
    CaptureOutput output;
    loaded.Load(nullptr, kFolder);
    EXPECT_NE(output.Out().find("Skipped 7 unreadable entries of " + kFile), std::string::npos)
        << output.Out();
    const Chest* chest = loaded.FindAs<Chest>(1, 1);
    ASSERT_NE(chest, nullptr);
    // A skipped stack leaves its slot empty and the ones after it do not move up, so Raw_Gold
    // stays in slot 3.
    EXPECT_TRUE(chest->slots.items[0].Empty());
    EXPECT_TRUE(chest->slots.items[1].Empty());
    EXPECT_TRUE(chest->slots.items[2].Empty());
    EXPECT_EQ(chest->slots.items[3].Name(), "Raw_Gold");
    const Warp* warp = loaded.FindAs<Warp>(4, 1);
    ASSERT_NE(warp, nullptr);
    // This warp still loads because its position is readable; the unreadable name and flag keep
    // their defaults.
    EXPECT_EQ(warp->name, "");
    EXPECT_FALSE(warp->placed);
    EXPECT_EQ(loaded.Stations().size(), 2u);
    EXPECT_EQ(ReadFile(kFile + ".bad"), text);
}

TEST_F(InteractablesFile, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    InteractableStore store{testsupport::Services()};
    store.AddXpDropper(1, 1);
    ASSERT_TRUE(store.Save(kFolder));
    const std::string before = ReadFile(kFile);
    // The temporary file cannot be made beside it.
    std::filesystem::create_directories(kFile + ".tmp/blocker");
    // Changes the station so that the new contents differ from the old file; otherwise an
    // overwritten file would look the same as an untouched one.
    store.FindAs<XpDropper>(1, 1)->amount = 99;
    CaptureOutput output;
    EXPECT_FALSE(store.Save(kFolder));
    EXPECT_NE(output.Err().find("Error: Unable to open file for saving chests!"), std::string::npos);
    EXPECT_EQ(ReadFile(kFile), before);
}
} // namespace

namespace
{
TEST_F(InteractablesFile, AFurnaceMidwaySmeltingAndAChosenStaffComeBackAsTheyWere)
{
    InteractableStore store{testsupport::Services()};
    store.AddFurnace(7, 7, 5, nullptr);
    // The reference is used again after the altar is added, which works only as long as adding a
    // station elsewhere does not move this one.
    Furnace& furnace = *store.FindAs<Furnace>(7, 7);
    Put(furnace.combustion.items[0], "Raw_Sugilite", 4); // 25 s an item
    Put(furnace.coal.items[0], "Raw_Coal", 3);
    // 100 steps of 0.1 s are 10 s, well short of the 25 s the first item needs, so the furnace is
    // saved with that item partly done.
    for (int i = 0; i < 100; ++i)
        furnace.Advance(0.1f);
    ASSERT_GT(furnace.combustion.items[0].smeltProgress, 9.f);

    store.AddMagicAltar(9, 7, nullptr);
    MagiqueModule& altar = *store.FindAs<MagiqueModule>(9, 7);
    Put(altar.slot, "Magical_Stick_Sugilite", 1);
    altar.ToggleRow(0); // FullPower, 50
    altar.ToggleRow(3); // FireBall, 5
    // Validate comes last, after both rows are marked, and settles the choice that is checked
    // after loading.
    altar.Validate();

    RoundTrip(store);

    const Furnace& again = *loaded.FindAs<Furnace>(7, 7);
    // The loaded furnace is among those that smelt every frame.
    EXPECT_EQ(loaded.Furnaces(), std::vector<Furnace*>{loaded.FindAs<Furnace>(7, 7)});
    EXPECT_FLOAT_EQ(again.combustion.items[0].smeltProgress, furnace.combustion.items[0].smeltProgress);
    // The loaded furnace goes on from there: the first item is done 25 s after it began.
    Furnace& resumed = *loaded.FindAs<Furnace>(7, 7);
    // About 15 s remain, 25 minus the roughly 10 already done. The time is worked out from the
    // loaded progress, so lost progress is caught by the comparison above and not by this loop.
    const float left = 25.f - resumed.combustion.items[0].smeltProgress;
    // The extra 0.2 s is four more steps, slack for rounding and for a step lost when a coal runs
    // out.
    for (float t = 0; t < left + 0.2f; t += 0.05f)
        resumed.Advance(0.05f);
    EXPECT_EQ(resumed.postCombustion.items[0].Name(), "Ingot_Sugilite");

    const MagiqueModule& altarAgain = *loaded.FindAs<MagiqueModule>(9, 7);
    EXPECT_TRUE(altarAgain.Chosen());
    // 50 for row 0 plus 5 for row 3.
    EXPECT_EQ(altarAgain.spent, 55);
    EXPECT_TRUE(altarAgain.marks[0] && altarAgain.marks[3]);
}
} // namespace
