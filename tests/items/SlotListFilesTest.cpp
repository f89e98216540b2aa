// The inventory's three save files: exact layout, round trips, and every kind of bad file.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/ItemSlotList.h"
#include "items/Weapon.h"
#include "states/InventoryPanel.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <json/value.h>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
// Tabs, the space before each colon and the missing final newline are all part of the expected
// text. The empty slot is written out as well, since an entry's position in the list is what ties
// it to its slot.
const std::string kTwoSlots = "[\n"
                              "\t{\n"
                              "\t\t\"itemName\" : \"Raw_Iron\",\n"
                              "\t\t\"quantity\" : 5\n"
                              "\t},\n"
                              "\t{\n"
                              "\t\t\"itemName\" : \"\",\n"
                              "\t\t\"quantity\" : 0\n"
                              "\t}\n"
                              "]";

// Both arguments are pasted in as raw JSON, so a string must bring its own quotes. That is what
// lets a test put 5 where a name belongs or "4" where a number belongs.
std::string Entry(const std::string& name, const std::string& quantity)
{
    return "{\"itemName\": " + name + ", \"quantity\": " + quantity + "}";
}

// A list of n entries, all empty except those given (index -> raw JSON of the entry).
std::string List(size_t n, const std::map<size_t, std::string>& entries = {})
{
    // List(3, {{1, x}}) gives an empty entry, x and another empty entry. The length depends on n
    // alone, and an index of n or more is silently left out.
    std::string text = "[";
    for (size_t i = 0; i < n; ++i)
    {
        if (i) text += ",";
        auto it = entries.find(i);
        text += it != entries.end() ? it->second : Entry("\"\"", "0");
    }
    return text + "]";
}

class SlotFiles : public ::testing::Test
{
protected:
    // Adds a single item and then sets the count directly, so the slot must be empty beforehand. A
    // failed ASSERT leaves this helper only, and the calling test carries on.
    static void Put(ItemStack& slot, const std::string& name, int quantity)
    {
        ASSERT_TRUE(slot.Add(testsupport::Items(), name, 1)) << name;
        slot.count = quantity;
    }

    // A member, so each test has its own for as long as the fixture lives. The tests can therefore
    // use short relative paths and the same file names without meeting each other's files.
    TempWorkDir dir{false};
};
} // namespace

TEST_F(SlotFiles, TheWrittenLayoutIsExact)
{
    ItemStack iron;
    Put(iron, "Raw_Iron", 5);
    EXPECT_EQ(ItemSlotList::ToText(ItemSlotList::ToJson({iron, ItemStack()})), kTwoSlots);

    Inventory inventory{testsupport::Items()};
    Put(inventory.hotbarSlots[0], "Raw_Iron", 5);
    ASSERT_TRUE(inventory.SaveHotbar("World/Hotbar.json"));
    // The expected file is built by hand instead of through ItemSlotList, so a change in the
    // writer cannot change both sides at once. Only the ninth entry goes without a comma.
    std::string expected = "[\n";
    for (int i = 0; i < 9; ++i)
    {
        expected += "\t{\n\t\t\"itemName\" : \"" + std::string(i == 0 ? "Raw_Iron" : "") + "\",\n";
        expected += "\t\t\"quantity\" : " + std::string(i == 0 ? "5" : "0") + "\n\t}";
        expected += i < 8 ? ",\n" : "\n";
    }
    expected += "]";
    EXPECT_EQ(ReadFile("World/Hotbar.json"), expected);
    // A finished save must leave no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists("World/Hotbar.json.tmp"));
}

TEST_F(SlotFiles, AnEmptyInventoryIsSavedSlotBySlot)
{
    Inventory inventory{testsupport::Items()};
    ASSERT_TRUE(inventory.SaveInventory("Inventory.json"));
    ASSERT_TRUE(inventory.SaveArmor("Armor.json"));
    Json::Value doc;
    std::string error;
    ASSERT_TRUE(ItemSlotList::Parse(ReadFile("Inventory.json"), doc, error));
    // Nothing was put in, yet all 36 slots are written. The loader insists on the exact number of
    // entries, so leaving out empty ones would make the file unreadable to it.
    ASSERT_EQ(doc.size(), 36u);
    EXPECT_EQ(doc[35]["itemName"].asString(), "");
    EXPECT_EQ(doc[35]["quantity"].asInt(), 0);
    ASSERT_TRUE(ItemSlotList::Parse(ReadFile("Armor.json"), doc, error));
    EXPECT_EQ(doc.size(), 4u) << "three armour slots and the lantern slot";
}

TEST_F(SlotFiles, EverythingComesBackAfterASave)
{
    // Declared outside the block so the texts survive the first inventory. That inventory is gone
    // before anything is loaded, which leaves the files as the only source for the second one.
    std::string saved[3];
    {
        Inventory inventory{testsupport::Items()};
        // The first, last and a middle slot are used, with counts at the maximum of 999 and 99, so
        // a shifted index or a limit that is off by one shows up.
        Put(inventory.inventorySlots[0], "Raw_Iron", 999);
        Put(inventory.inventorySlots[35], "Block_Tourmaline_Ore", 99);
        Put(inventory.inventorySlots[17], "Iron_Pickaxe", 1);
        Put(inventory.hotbarSlots[4], "Block_Torch", 16);
        Put(inventory.hotbarSlots[8], "Magical_Stick_Sugilite", 1);
        // The flags are compared directly after loading. The selection is not, so the final
        // comparison of the files speaks only for what the writer puts into them.
        inventory.hotbarSlots[8].spells = SpellSet{{true, true, false, true, false}, -1};
        Put(inventory.armorSlots[0], "Jade_Gold_Necklace", 1);
        Put(inventory.armorSlots[1], "Iron_Chestplate", 1);
        Put(inventory.armorSlots[2], "Iron_Helmet", 1);
        Put(inventory.lanternSlot, "Block_Abyssal_Lantern", 3);
        ASSERT_TRUE(inventory.SaveInventory("W/Inventory.json"));
        ASSERT_TRUE(inventory.SaveHotbar("W/Hotbar.json"));
        ASSERT_TRUE(inventory.SaveArmor("W/Armor.json"));
        saved[0] = ReadFile("W/Inventory.json");
        saved[1] = ReadFile("W/Hotbar.json");
        saved[2] = ReadFile("W/Armor.json");
    }
    EXPECT_NE(saved[1].find("\"spells\""), std::string::npos);

    Inventory inventory{testsupport::Items()};
    CaptureOutput quiet;
    inventory.LoadInventory("W/Inventory.json");
    inventory.LoadHotbar("W/Hotbar.json");
    inventory.LoadArmor("W/Armor.json");
    // An ASSERT inside a lambda returns from the lambda alone, so one missing stack does not keep
    // the remaining slots from being checked.
    auto expect = [](const ItemStack& item, const std::string& name, int quantity)
    {
        ASSERT_FALSE(item.Empty()) << name;
        EXPECT_EQ(item.Name(), name);
        EXPECT_EQ(item.count, quantity) << name;
    };
    expect(inventory.inventorySlots[0], "Raw_Iron", 999);
    expect(inventory.inventorySlots[35], "Block_Tourmaline_Ore", 99);
    expect(inventory.inventorySlots[17], "Iron_Pickaxe", 1);
    expect(inventory.hotbarSlots[4], "Block_Torch", 16);
    expect(inventory.hotbarSlots[8], "Magical_Stick_Sugilite", 1);
    expect(inventory.armorSlots[0], "Jade_Gold_Necklace", 1);
    expect(inventory.armorSlots[1], "Iron_Chestplate", 1);
    expect(inventory.armorSlots[2], "Iron_Helmet", 1);
    expect(inventory.lanternSlot, "Block_Abyssal_Lantern", 3);
    InventoryPanel panel; // what the player sees of the loaded stacks
    panel.Show(inventory);
    EXPECT_EQ(panel.inventoryTexts[0].getString(), "999");
    EXPECT_EQ(panel.lanternText.getString(), "3");
    EXPECT_TRUE(inventory.inventorySlots[1].Empty());
    // A cast to a reference throws std::bad_cast for the wrong class, so a staff that came back as
    // something else fails here.
    const auto& staff = dynamic_cast<const Magie&>(*inventory.hotbarSlots[8].kind);
    ASSERT_TRUE(inventory.hotbarSlots[8].spells);
    EXPECT_EQ(inventory.hotbarSlots[8].spells->flags, (std::array<bool, 5>{true, true, false, true, false}));
    EXPECT_EQ(staff.costCapacity, 100) << "class values come back from the registry";

    // Saves the loaded inventory over the same files. Equal bytes show that a load followed by a
    // save changes nothing, so repeated sessions cannot make the files drift.
    ASSERT_TRUE(inventory.SaveInventory("W/Inventory.json"));
    ASSERT_TRUE(inventory.SaveHotbar("W/Hotbar.json"));
    ASSERT_TRUE(inventory.SaveArmor("W/Armor.json"));
    EXPECT_EQ(ReadFile("W/Inventory.json"), saved[0]);
    EXPECT_EQ(ReadFile("W/Hotbar.json"), saved[1]);
    EXPECT_EQ(ReadFile("W/Armor.json"), saved[2]);
}

TEST_F(SlotFiles, EntriesGoToTheirSlotByPositionAndNeverReplaceAFilledSlot)
{
    WriteFile("Hotbar.json", List(9, {{4, Entry("\"Stick\"", "7")}, {5, Entry("\"Gel\"", "2")}}));
    Inventory inventory{testsupport::Items()};
    // Fills slot 5 before loading. The file offers Gel for that position, and the loader must drop
    // it instead of replacing the iron or moving the Gel to a free slot.
    Put(inventory.hotbarSlots[5], "Raw_Iron", 1);
    CaptureOutput quiet;
    inventory.LoadHotbar("Hotbar.json");
    ASSERT_FALSE(inventory.hotbarSlots[4].Empty());
    EXPECT_EQ(inventory.hotbarSlots[4].Name(), "Stick");
    EXPECT_EQ(inventory.hotbarSlots[5].Name(), "Raw_Iron");
    for (int i : {0, 1, 2, 3, 6, 7, 8})
        EXPECT_TRUE(inventory.hotbarSlots[i].Empty()) << i;
}

TEST_F(SlotFiles, UnknownMembersAreIgnored)
{
    // The spells member is valid JSON on an item that has no use for it, and the second entry has
    // its members in another order. Neither counts as damage: no copy is set aside and nothing is
    // logged.
    WriteFile(
        "Hotbar.json",
        List(9, {{0, "{\"itemName\": \"Stick\", \"quantity\": 3, \"colour\": \"red\", \"spells\": [1]}"},
                 {1, "{\"quantity\": 2, \"itemName\": \"Raw_Iron\", \"extra\": {\"a\": [1, 2]}}"}}));
    Inventory inventory{testsupport::Items()};
    CaptureOutput capture;
    inventory.LoadHotbar("Hotbar.json");
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].count, 3);
    ASSERT_FALSE(inventory.hotbarSlots[1].Empty());
    EXPECT_EQ(inventory.hotbarSlots[1].count, 2);
    EXPECT_FALSE(std::filesystem::exists("Hotbar.json.bad"));
    EXPECT_EQ(capture.Out(), "");
}

namespace
{
// Selects the file name, the expected number of entries and the load and save calls of a case, so
// a new kind has to be added to each of those places.
enum class Kind
{
    Inventory,
    Hotbar,
    Armor
};

struct BadFile
{
    const char* what;
    Kind kind;
    std::string content; // nullopt-like: "<missing>" for no file
    bool setAside;       // the original is kept as "<name>.bad"
    // Searched for as a part of the log, so a case may give the full line or just the telling
    // piece of it.
    std::string message; // expected in the log
    bool onStderr;
    // Keyed by slot index. Each slot that is not listed must be empty after loading, so an empty
    // map means the whole file was turned down or absent.
    std::map<size_t, std::pair<std::string, int>> loaded; // entries that still load
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadFile& file, std::ostream* os)
{
    *os << file.what;
}

const char* FileName(Kind kind)
{
    switch (kind)
    {
    case Kind::Inventory:
        return "Inventory.json";
    case Kind::Hotbar:
        return "Hotbar.json";
    default:
        return "Armor.json";
    }
}

// Three armour slots and the lantern make 4. These numbers have to agree with the lengths passed
// to List in BadFiles, or a case meant to test one entry would fail on its size.
size_t Entries(Kind kind)
{
    return kind == Kind::Inventory ? 36 : kind == Kind::Hotbar ? 9 : 4;
}

// Damage is handled on two levels. Broken syntax, a document that is not a list and a wrong number
// of entries refuse the whole file. A bad entry costs only its own slot. The file is set aside for
// a wrong type, an unknown item or too large a stack, while a count of 0, a negative count or an
// absent quantity is skipped and logged without keeping a copy.
std::vector<BadFile> BadFiles()
{
    // A good entry placed among the bad ones. In the cases with one bad entry it must still load;
    // in the lists of 35 and 37 it must not, which shows that a wrong length loads nothing at all
    // instead of what fits.
    const std::string stick = Entry("\"Stick\"", "4");
    // Some contents are picked to slip past a simpler check. The object has nine members, so its
    // size equals a hotbar's and only a test for a list stops it. The quantity 4294967297 is 2^32
    // + 1, which cut to 32 bits would become a believable 1. The stack of 2 chestplates has a
    // valid form and breaks only the item's own limit.
    return {
        {"missing",
         Kind::Inventory,
         "<missing>",
         false,
         "No saved slots in Saves/Worlds/W/Inventory.json",
         false,
         {}},
        {"empty",
         Kind::Hotbar,
         "",
         true,
         "Refused slot list Saves/Worlds/W/Hotbar.json: not valid JSON",
         false,
         {}},
        {"not JSON", Kind::Inventory, "[{\"itemName\": ", true, "not valid JSON", false, {}},
        {"text after the list", Kind::Hotbar, List(9) + " trailing", true, "not valid JSON", false, {}},
        {"an object with as many members as slots",
         Kind::Hotbar,
         "{\"0\":{},\"1\":{},\"2\":{},\"3\":{},\"4\":{},\"5\":{},\"6\":{},\"7\":{},\"8\":{}}",
         true,
         "Refused slot list Saves/Worlds/W/Hotbar.json: not a list of slots",
         false,
         {}},
        {"a string", Kind::Inventory, "\"Raw_Iron\"", true, "not a list of slots", false, {}},
        {"null", Kind::Hotbar, "null", true, "not a list of slots", false, {}},
        {"one entry short",
         Kind::Inventory,
         List(35, {{0, stick}}),
         true,
         "Refused slot list Saves/Worlds/W/Inventory.json: 35 entries instead of 36",
         false,
         {}},
        {"one entry too many",
         Kind::Inventory,
         List(37, {{0, stick}}),
         true,
         "37 entries instead of 36",
         false,
         {}},
        {"an empty list", Kind::Hotbar, "[]", true, "0 entries instead of 9", false, {}},
        {"armour without the lantern entry",
         Kind::Armor,
         List(3, {{1, Entry("\"Iron_Chestplate\"", "1")}}),
         true,
         "Erreur : Taille de sauvegarde invalide ! Saves/Worlds/W/Armor.json",
         true,
         {}},
        {"a name that is a number",
         Kind::Hotbar,
         List(9, {{0, Entry("5", "1")}, {1, stick}}),
         true,
         "Skipped unreadable entries 0 of slot list Saves/Worlds/W/Hotbar.json",
         false,
         {{1, {"Stick", 4}}}},
        {"a quantity that is text",
         Kind::Hotbar,
         List(9, {{2, Entry("\"Stick\"", "\"4\"")}, {3, stick}}),
         true,
         "Skipped unreadable entries 2 of",
         false,
         {{3, {"Stick", 4}}}},
        {"a fractional quantity",
         Kind::Hotbar,
         List(9, {{2, Entry("\"Stick\"", "2.5")}, {3, stick}}),
         true,
         "Skipped unreadable entries 2 of",
         false,
         {{3, {"Stick", 4}}}},
        {"a quantity past 32 bits",
         Kind::Hotbar,
         List(9, {{2, Entry("\"Stick\"", "4294967297")}, {3, stick}}),
         true,
         "Skipped unreadable entries 2 of",
         false,
         {{3, {"Stick", 4}}}},
        {"an entry that is not an object",
         Kind::Hotbar,
         List(9, {{0, "[\"Stick\", 4]"}, {1, "7"}, {2, stick}}),
         true,
         "Skipped unreadable entries 0, 1 of",
         false,
         {{2, {"Stick", 4}}}},
        {"a count of 0",
         Kind::Hotbar,
         List(9, {{0, Entry("\"Stick\"", "0")}, {1, stick}}),
         false,
         "Skipped unreadable entries 0 of",
         false,
         {{1, {"Stick", 4}}}},
        {"a negative count",
         Kind::Inventory,
         List(36, {{5, Entry("\"Stick\"", "-3")}, {6, stick}}),
         false,
         "Skipped unreadable entries 5 of",
         false,
         {{6, {"Stick", 4}}}},
        {"a name without a quantity",
         Kind::Hotbar,
         List(9, {{0, "{\"itemName\": \"Stick\"}"}, {1, stick}}),
         false,
         "Skipped unreadable entries 0 of",
         false,
         {{1, {"Stick", 4}}}},
        {"an unknown item",
         Kind::Hotbar,
         List(9, {{0, Entry("\"Raw_Mithril\"", "3")}, {1, stick}}),
         true,
         "Skipped unreadable entries 0 of",
         false,
         {{1, {"Stick", 4}}}},
        {"more than a stack",
         Kind::Armor,
         List(4, {{1, Entry("\"Iron_Chestplate\"", "2")}, {3, Entry("\"Block_Demon_Lantern\"", "1")}}),
         true,
         "Skipped unreadable entries 1 of",
         false,
         {{3, {"Block_Demon_Lantern", 1}}}},
    };
}

class BadSlotFiles : public ::testing::TestWithParam<BadFile>
{
protected:
    TempWorkDir dir{false};
};

// Returns copies, so adding the lantern at the end does not touch the inventory. The lantern comes
// out at index 3, its position in the armour file, which lets the armour cases use file indices
// like the others.
std::vector<ItemStack> SlotsOf(Inventory& inventory, Kind kind)
{
    if (kind == Kind::Inventory) return inventory.inventorySlots;
    if (kind == Kind::Hotbar) return inventory.hotbarSlots;
    std::vector<ItemStack> slots = inventory.armorSlots;
    slots.push_back(inventory.lanternSlot);
    return slots;
}
} // namespace

// Runs once per entry of BadFiles: write the file, load it, compare log and slots, look for the
// copy set aside, then save to the same path and look at the copy again.
TEST_P(BadSlotFiles, AreRefusedOrSkippedAndNeverSavedOver)
{
    const BadFile& c = GetParam();
    // The folder is spelt out in several expected messages of the table, so the two have to change
    // together.
    const std::string path = std::string("Saves/Worlds/W/") + FileName(c.kind);
    // An absent file needs its own marker because the empty string is already a case: an empty
    // file exists and is set aside, an absent one is merely logged.
    const bool present = c.content != "<missing>";
    if (present) WriteFile(path, c.content);

    // Lives outside the capture blocks because the same inventory, with whatever it managed to
    // load, is saved again at the end.
    Inventory inventory{testsupport::Items()};
    {
        CaptureOutput capture;
        switch (c.kind)
        {
        case Kind::Inventory:
            inventory.LoadInventory(path);
            break;
        case Kind::Hotbar:
            inventory.LoadHotbar(path);
            break;
        case Kind::Armor:
            inventory.LoadArmor(path);
            break;
        }
        const std::string log = c.onStderr ? capture.Err() : capture.Out();
        EXPECT_NE(log.find(c.message), std::string::npos) << "log was: " << capture.Out() << capture.Err();
        // Messages on standard output must come with a silent error stream. For the armour size
        // case the check is not made, as its message belongs there.
        if (!c.onStderr)
        {
            EXPECT_EQ(capture.Err(), "");
        }
    }

    const std::vector<ItemStack> slots = SlotsOf(inventory, c.kind);
    // Must hold before the loop, since an index in the loaded map is only meaningful when the
    // slots line up one to one with the file's entries.
    ASSERT_EQ(slots.size(), Entries(c.kind));
    for (size_t i = 0; i < slots.size(); ++i)
    {
        auto it = c.loaded.find(i);
        if (it == c.loaded.end())
        {
            EXPECT_TRUE(slots[i].Empty()) << "slot " << i;
            continue;
        }
        ASSERT_FALSE(slots[i].Empty()) << "slot " << i;
        EXPECT_EQ(slots[i].Name(), it->second.first);
        EXPECT_EQ(slots[i].count, it->second.second);
    }

    // Compares in both directions: a case that should keep no copy fails if one appears.
    EXPECT_EQ(std::filesystem::exists(path + ".bad"), c.setAside);
    if (c.setAside)
    {
        EXPECT_EQ(ReadFile(path + ".bad"), c.content) << "the player's file is kept as it was";
    }

    // The game goes on and saves; whatever it writes, the original is still there somewhere.
    {
        CaptureOutput quiet;
        switch (c.kind)
        {
        case Kind::Inventory:
            // Saving has to succeed even after a refusal. The damaged original has been moved to
            // its .bad name by then, so the path is free for the new file.
            EXPECT_TRUE(inventory.SaveInventory(path));
            break;
        case Kind::Hotbar:
            EXPECT_TRUE(inventory.SaveHotbar(path));
            break;
        case Kind::Armor:
            EXPECT_TRUE(inventory.SaveArmor(path));
            break;
        }
    }
    // Checked a second time because the save ran in between and must not have written to the copy.
    if (c.setAside)
    {
        EXPECT_EQ(ReadFile(path + ".bad"), c.content);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadSlotFiles, ::testing::ValuesIn(BadFiles()),
                         [](const ::testing::TestParamInfo<BadFile>& info)
                         {
                             std::string name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "not JSON" becomes not_JSON. They must also be unique, so
                             // two descriptions may not differ in punctuation alone. The cast
                             // matters because std::isalnum is undefined for negative char values.
                             for (char ch : std::string(info.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST_F(SlotFiles, ARefusedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    // The second write turns Inventory.json.bad into a folder with something in it, which a rename
    // of a plain file cannot replace.
    WriteFile("Inventory.json", "{broken");
    // Something already sits where the bad copy would go, so the file cannot be moved.
    WriteFile("Inventory.json.bad/keep", "x");
    Inventory inventory{testsupport::Items()};
    // Gives the inventory something to save, so a write that went through would visibly change the
    // file.
    Put(inventory.inventorySlots[0], "Stick", 1);
    CaptureOutput capture;
    inventory.LoadInventory("Inventory.json");
    // With no copy made, the damaged file is the player's only one, so the save gives up and
    // returns false. Losing the current slots is accepted in exchange for keeping it.
    EXPECT_FALSE(inventory.SaveInventory("Inventory.json"));
    EXPECT_EQ(ReadFile("Inventory.json"), "{broken");
    EXPECT_NE(capture.Out().find("Not saving over the unreadable file Inventory.json"), std::string::npos);
    // The other files are saved as usual.
    EXPECT_TRUE(inventory.SaveHotbar("Hotbar.json"));
}

TEST_F(SlotFiles, AFolderThatCannotBeMadeIsReportedNotThrown)
{
    // A plain file takes the name of the folder, so creating the directory must fail. The save has
    // to turn that into false and a log line; an exception that escaped would end the test as a
    // failure.
    WriteFile("Saves/Worlds/W", "a file where the world folder should be");
    Inventory inventory{testsupport::Items()};
    CaptureOutput capture;
    EXPECT_FALSE(inventory.SaveInventory("Saves/Worlds/W/Inventory.json"));
    EXPECT_NE(capture.Out().find("Failed to open file for writing: Saves/Worlds/W/Inventory.json"),
              std::string::npos);
}

TEST(ItemSlotListEntries, SpellsAreReadOnlyWhenTheyMakeSense)
{
    struct Case
    {
        const char* entry;
        std::array<bool, 5> flags;
    };
    // Valid numbers in the list switch on the flag at their index, so [4, 2] sets flags 2 and 4.
    // Flag 0 comes on as well without being listed. In [0, 5, "1", 3] the 5 lies past the last
    // flag and "1" is text, so both are passed over. A missing member or a plain 3 leaves all
    // flags off.
    const Case cases[] = {
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1})", {}},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [4, 2]})",
         {true, false, true, false, true}},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [0, 5, "1", 3]})",
         {true, false, false, true, false}},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": 3})", {}},
    };
    for (const Case& c : cases)
    {
        Json::Value entry;
        std::string error;
        ASSERT_TRUE(ItemSlotList::Parse(c.entry, entry, error)) << error;
        ItemStack slot;
        // Restored is expected in all four cases: unusable spells cost the staff its spells, never
        // the staff itself.
        ASSERT_EQ(ItemSlotList::ReadEntry(testsupport::Items(), entry, slot),
                  ItemSlotList::EntryResult::Restored)
            << c.entry;
        // The fallback treats a slot without spells and one with all flags off alike, so these
        // cases do not settle which of the two the reader produces.
        EXPECT_EQ(slot.spells.value_or(SpellSet()).flags, c.flags) << c.entry;
    }
}
