// Numbers in the player's and the world's files that the game could never have written, read as
// the sandbox reads them when a world is entered (the inventory, the skill tree, the world, the
// tutorial progress, then the player). Each is brought back into the game's range where a sane
// value exists, or what holds it is set aside with the file kept byte for byte as "<file>.bad";
// either way the load tells which file and what, for the player to be told on screen.
#include "DiskWorld.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/Weapon.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/Tutorial.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <sstream>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using worldtest::DiskWorld;
using Action = Torvane::FileNote::Action;

namespace
{
// Both paths are relative, so they resolve inside the working folder that each test sets up first.
// The same strings also serve as the expected file names in the notes, so the spelling matters for
// the comparison too.
const std::filesystem::path kPlayerFile = "Saves/Player.json";
const std::filesystem::path kSkillFile = "Saves/SkillTree.json";

std::filesystem::path WorldFile(const char* name)
{
    return DiskWorld::Folder() / name;
}

// The world's files entered as the sandbox enters them, with what every loader told.
struct Entered
{
    // Members are destroyed in reverse order, so the world goes before the inventory whose address
    // it was given, and the tree goes before the player it was built on. Keep the inventory and
    // the player declared ahead of those two.
    Inventory inventory{testsupport::Items()};
    Player player;
    SkillTree tree;
    World world{testsupport::Services()};
    Tutorial tutorial;
    bool opened = false;
    Torvane::FileNotes notes;

    Entered()
    {
        CaptureOutput quiet;
        // An interrupted save is dealt with before any loader opens a world file, so that the
        // loaders read the settled files.
        World::FinishInterruptedSave(DiskWorld::Folder());
        inventory.Init(DiskWorld::kName);
        tree.Build(player);
        // The tree has to be loaded before the player: the maximum health depends on the bought
        // skills, and the player's health is held to that maximum. With the order swapped, a
        // player with a life skill would be measured against 100 instead of 125.
        tree.Load(kSkillFile.string());
        opened = world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0);
        tutorial.Load(DiskWorld::Folder());
        player.Load(kPlayerFile.string());
        // The notes are joined in a fixed order, inventory first and player last. The tests
        // compare the joined text, so a case expecting notes from two loaders would have to list
        // them in this order.
        for (const Torvane::FileNotes& more : {inventory.LoadNotes(), tree.LoadNotes(), world.LoadNotes(),
                                               tutorial.LoadNotes(), player.LoadNotes()})
            notes.insert(notes.end(), more.begin(), more.end());
    }
};

// Turns notes into text so that expected and actual can be compared as strings and a mismatch is
// readable in the test output. A player note with two repaired fields becomes "Saves/Player.json:
// repaired, in place [LVL, Xp]" and a newline.
std::string Describe(const Torvane::FileNotes& notes)
{
    std::ostringstream text;
    for (const Torvane::FileNote& note : notes)
    {
        // Indexed by the numeric value of the action, so the words must follow the order of the
        // enum, and a value past the fourth would read beyond the array. Both sides of a
        // comparison pass through here, so a wrong word would mislead the reader without failing a
        // test.
        const char* actions[] = {"refused", "partly read", "repaired", "made again"};
        text << note.file << ": " << actions[static_cast<int>(note.action)]
             << (note.setAside ? ", set aside" : ", in place") << " [";
        for (size_t i = 0; i < note.what.size(); ++i)
            text << (i ? ", " : "") << note.what[i];
        text << "]\n";
    }
    return text.str();
}

// Encodes a valid header after the callback has changed it. Only the touched field is bad, so a
// note about any other field points to a real difference in the loader.
std::string Header(const std::function<void(WorldHeader&)>& spoil)
{
    WorldHeader header = DiskWorld::DefaultHeader();
    spoil(header);
    std::string bytes = header.Encode();
    return bytes;
}

// Builds the JSON list of a slot file with one chosen entry and the rest empty. Slots(9, 0, entry)
// puts the entry first and eight empty slots after it; an index at or past the count leaves the
// entry out altogether.
std::string Slots(size_t count, size_t at, const std::string& entry)
{
    std::string list = "[";
    for (size_t i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + (i == at ? entry : R"({"itemName": "", "quantity": 0})");
    return list + "]";
}

// One damaged save and what loading it must give. The expected note is the only one allowed, so
// supporting files must be valid and tell nothing themselves.
struct Case
{
    const char* what;
    // The file holding the bad number first; any other file the case needs after it.
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    Torvane::FileNote told;
    // What the game holds now, in range.
    std::function<void(Entered&)> check;
};

std::vector<Case> Cases()
{
    // The paths as strings, in the form the expected notes hold them. Each must match the name
    // that the loader reports, character for character.
    const std::string player = kPlayerFile.string(), skills = kSkillFile.string();
    const std::string header = DiskWorld::HeaderFile().string(),
                      stations = DiskWorld::StationsFile().string();
    const std::string ground = WorldFile("GroundItems.json").string(),
                      tuto = WorldFile("TutoProgress.json").string();
    const std::string hotbar = WorldFile("Hotbar.json").string(), inv = WorldFile("Inventory.json").string();
    return {
        {"a level of the lowest int and experience -1",
         {{kPlayerFile, R"({"Health" : 50, "LVL" : -2147483648, "Xp" : -1})"}},
         {player, Action::Repaired, false, {"LVL", "Xp"}},
         [](Entered& e)
         {
             // The two repairs have different floors: the lowest level is 1, while experience
             // starts at 0. The health of 50 was in range and must come through untouched.
             EXPECT_EQ(e.player.Level(), 1);
             EXPECT_EQ(e.player.Experience(), 0);
             EXPECT_EQ(e.player.Health(), 50.0f);
             // The next save writes the repaired numbers.
             CaptureOutput quiet;
             ASSERT_TRUE(e.player.Save(kPlayerFile.string()));
             EXPECT_EQ(ReadFile(kPlayerFile), "{\n\t\"Health\" : 50.0,\n\t\"LVL\" : 1,\n\t\"Xp\" : 0\n}\n");
         }},
        {"a health beyond a float, with a bought life skill",
         {{kPlayerFile, R"({"Health" : 1e300, "LVL" : 4, "Xp" : 3})"},
          {kSkillFile, R"({"purchasedSkills" : [0, 1]})"}},
         {player, Action::Repaired, false, {"Health"}},
         [](Entered& e)
         {
             // 1e300 fits a double but not a float, whose largest value is about 3.4e38. It comes
             // down to the maximum, which is 100 plus the 25 from skill 1, and shows that the
             // tree's bonus was in place when the player was read.
             EXPECT_EQ(e.player.Health(), 125.0f) << "the maximum the skills give";
             EXPECT_EQ(e.player.Level(), 4);
             EXPECT_EQ(e.player.Experience(), 3);
         }},
        {"a health above the maximum",
         {{kPlayerFile, R"({"Health" : 101, "LVL" : 2})"}},
         {player, Action::Repaired, false, {"Health"}},
         [](Entered& e) { EXPECT_EQ(e.player.Health(), 100.0f); }},
        {"a negative health",
         {{kPlayerFile, R"({"Health" : -20, "LVL" : 2})"}},
         {player, Action::Repaired, false, {"Health"}},
         [](Entered& e)
         {
             // Saved dead: the first frame of play heals them at the respawn point.
             EXPECT_EQ(e.player.Health(), 0.0f);
             // Repairing the health leaves the rest of the file's values as they were.
             EXPECT_EQ(e.player.Level(), 2);
         }},
        {"a level that is no number",
         {{kPlayerFile, R"({"Health" : 50, "LVL" : "ten"})"}},
         {player, Action::Refused, true, {}},
         [](Entered& e) { EXPECT_EQ(e.player.Level(), 1); }},
        {"negative skill points",
         {{kSkillFile, R"({"purchasedSkills" : [0, 13], "remainingPoints" : -5})"}},
         {skills, Action::Repaired, false, {"remainingPoints"}},
         [](Entered& e)
         {
             // Only the points go back to 0. The skills listed beside them stay bought, so a bad
             // count doesn't cost the player the tree.
             EXPECT_EQ(e.player.SkillPoints(), 0);
             EXPECT_TRUE(e.tree.IsPurchased(13));
         }},
        {"skills out of the table and listed twice",
         {{kSkillFile, R"({"purchasedSkills" : [0, 1, 99, 1, -4], "remainingPoints" : 2})"}},
         {skills, Action::Repaired, false, {"purchasedSkills"}},
         [](Entered& e)
         {
             // Of 0, 1, 99, 1 and -4 just 0 and 1 remain: 99 and -4 name no skill, and the second
             // 1 is skipped. Applying it twice would give a bonus of 50 instead of 25. The note
             // names the list once, however many entries were dropped.
             EXPECT_TRUE(e.tree.IsPurchased(1));
             EXPECT_EQ(e.player.Skills().hpBonus, 25) << "bought once";
             EXPECT_EQ(e.player.SkillPoints(), 2);
         }},
        {"tutorial step 99",
         {{WorldFile("TutoProgress.json"), R"({"step" : 99})"}},
         {tuto, Action::Repaired, false, {"step"}},
         [](Entered& e) { EXPECT_EQ(e.tutorial.step, Tutorial::kFinished); }},
        {"a negative tutorial step",
         {{WorldFile("TutoProgress.json"), R"({"step" : -3})"}},
         {tuto, Action::Repaired, false, {"step"}},
         [](Entered& e) { EXPECT_EQ(e.tutorial.step, 0u); }},
        {"a negative furnace progress",
         {{DiskWorld::StationsFile(),
           R"({"furnaces" : [{"position" : {"x" : 10, "y" : 30}, "progress" : [-4, 0, 0, 0, 0],
               "combustion" : [{"itemName" : "Raw_Iron", "quantity" : 3}]}]})"}},
         {stations, Action::Repaired, false, {"furnaces[0].progress[0]"}},
         [](Entered& e)
         {
             // The bad progress costs neither the furnace nor its three items; just the timer of
             // that slot starts over. The pointer is asserted first because the next lines read
             // through it.
             const Furnace* furnace = e.world.GetInteractables().FindAs<Furnace>(10, 30);
             ASSERT_NE(furnace, nullptr);
             EXPECT_EQ(furnace->combustion.items[0].count, 3);
             EXPECT_EQ(furnace->combustion.items[0].smeltProgress, 0.0f);
         }},
        {"a furnace progress beyond a float",
         {{DiskWorld::StationsFile(),
           R"({"furnaces" : [{"position" : {"x" : 10, "y" : 30}, "progress" : [0, 1e300],
               "combustion" : [{"itemName" : "Raw_Iron", "quantity" : 3}, {"itemName" : "Raw_Gold", "quantity" : 1}]}]})"}},
         {stations, Action::Repaired, false, {"furnaces[0].progress[1]"}},
         [](Entered& e)
         {
             const Furnace* furnace = e.world.GetInteractables().FindAs<Furnace>(10, 30);
             ASSERT_NE(furnace, nullptr);
             // Too large a progress goes back to 0 and is not cut to some largest value, so the
             // item starts smelting afresh. The list holds two numbers here, and the absent ones
             // are not reported.
             EXPECT_EQ(furnace->combustion.items[1].smeltProgress, 0.0f);
         }},
        {"a negative amount of experience waiting",
         {{DiskWorld::StationsFile(),
           R"({"xpDropper" : [{"position" : {"x" : 12, "y" : 30}, "amount" : -50}],
               "itemDropper" : [{"position" : {"x" : 13, "y" : 30}, "name" : "Raw_Iron", "amount" : 4}]})"}},
         {stations, Action::Repaired, false, {"xpDropper[0].amount"}},
         [](Entered& e)
         {
             // The dropper stays in place with nothing waiting in it, and the item dropper read
             // from the same file keeps its 4.
             EXPECT_EQ(e.world.GetInteractables().FindAs<XpDropper>(12, 30)->amount, 0);
             EXPECT_EQ(e.world.GetInteractables().FindAs<ItemDropper>(13, 30)->amount, 4);
         }},
        {"a chest outside the world",
         {{DiskWorld::StationsFile(),
           R"({"chests" : [{"position" : {"x" : 5000, "y" : 30}, "items" : [{"itemName" : "Raw_Gold", "quantity" : 9}]},
                          {"position" : {"x" : 20, "y" : 30}, "items" : [{"itemName" : "Raw_Iron", "quantity" : 2}]}]})"}},
         {stations, Action::PartlyRead, true, {"chests[0]"}},
         [](Entered& e)
         {
             // A position has no sane value to fall back on, so the whole chest is left out and
             // the file is set aside with its contents. The second chest still loads, which is why
             // this counts as partly read and not refused.
             EXPECT_EQ(e.world.GetInteractables().Stations().size(), 1u);
             EXPECT_EQ(e.world.GetInteractables().FindAs<Chest>(20, 30)->slots.items[0].count, 2);
         }},
        {"a header's player position that is no number",
         {{DiskWorld::HeaderFile(), Header([](WorldHeader& h) { h.playerPosition.x = std::nanf(""); })}},
         {header, Action::Repaired, false, {WorldHeader::kPlayerField}},
         [](Entered& e)
         {
             // A NaN makes every ordered comparison false, so a check asking only whether a value
             // is too low or too high would let it through. The player is put at the respawn
             // point, and the world still opens.
             EXPECT_TRUE(e.opened);
             EXPECT_EQ(e.world.PlayerPosition(), DiskWorld::DefaultHeader().respawnPoint);
         }},
        {"a header's spawn point that is no number",
         {{DiskWorld::HeaderFile(), Header([](WorldHeader& h) { h.spawnPoint.y = std::nanf(""); })}},
         {header, Action::Repaired, false, {WorldHeader::kSpawnField}},
         [](Entered& e)
         {
             EXPECT_TRUE(e.opened);
             // The spawn and respawn points stand in for each other: a bad spawn takes the respawn
             // point here, and the next case goes the other way. The player's own position was
             // good and must not move with them.
             EXPECT_EQ(e.world.SpawnPoint(), DiskWorld::DefaultHeader().respawnPoint);
             EXPECT_EQ(e.world.PlayerPosition(), DiskWorld::DefaultHeader().playerPosition);
         }},
        {"a header's respawn point far below the world",
         {{DiskWorld::HeaderFile(), Header([](WorldHeader& h) { h.respawnPoint.y = -1e9f; })}},
         {header, Action::Repaired, false, {WorldHeader::kRespawnField}},
         [](Entered& e) { EXPECT_EQ(e.world.RespawnPoint(), DiskWorld::DefaultHeader().spawnPoint); }},
        {"a Hades flag of 7",
         {{DiskWorld::HeaderFile(), Header([](WorldHeader& h) { h.hadesDefeated = 7; })}},
         {header, Action::Repaired, false, {WorldHeader::kHadesField}},
         [](Entered& e)
         {
             // Any nonzero flag counts as defeated, so 7 keeps the progress instead of losing it.
             EXPECT_TRUE(e.world.HadesDefeated());
             CaptureOutput quiet;
             ASSERT_TRUE(e.world.Save());
             // The saved flag is written as exactly 1. The offset 52 is tied to the encoded
             // header's layout, so a field added or resized ahead of the flag moves it.
             EXPECT_EQ(ReadFile(DiskWorld::HeaderFile())[52], '\1');
         }},
        {"a drop far beyond the world's edge",
         {{WorldFile("GroundItems.json"), R"([{"itemName" : "Raw_Gold", "quantity" : 2, "x" : 1e9, "y" : 30},
                                              {"itemName" : "Raw_Iron", "quantity" : 1, "x" : 20, "y" : 30}])"}},
         {ground, Action::PartlyRead, true, {"[0]"}},
         [](Entered& e) { EXPECT_EQ(e.world.GetEntities().Entities().size(), 1u); }},
        {"a staff with spells the game does not have",
         {{WorldFile("Hotbar.json"),
           Slots(
               9, 0,
               R"({"itemName" : "Magical_Stick_Sugilite", "quantity" : 1, "spells" : [1, 9], "spell" : 7})")}},
         {hotbar, Action::Repaired, false, {"[0].spells"}},
         [](Entered& e)
         {
             // Spell 1 is kept and 9 is dropped. The chosen spell 7 becomes -1, not the first
             // owned one, and the note reports both repairs under the single name "[0].spells".
             const ItemStack& staff = e.inventory.hotbarSlots[0];
             ASSERT_TRUE(staff.spells);
             EXPECT_TRUE(staff.spells->flags[1]);
             EXPECT_EQ(staff.spells->selected, -1) << "no spell chosen";
         }},
        {"an unknown item in the inventory",
         {{WorldFile("Inventory.json"), Slots(36, 3, R"({"itemName" : "Not_An_Item", "quantity" : 3})")}},
         {inv, Action::PartlyRead, true, {"[3]"}},
         [](Entered& e) { EXPECT_TRUE(e.inventory.inventorySlots[3].Empty()); }},
    };
}
} // namespace

// Each case gets its own folder and world, so nothing left by one can reach the next. A failed
// ASSERT in this body ends the whole test and skips the remaining cases, while one inside a check
// only leaves that check.
TEST(OutOfRangeFiles, EachNumberIsRepairedOrItsFileSetAsideAndTheLoadTellsWhich)
{
    for (const Case& c : Cases())
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk;
        // Written after the DiskWorld is built, so a case's text replaces any file of the same
        // name, and before Entered starts reading.
        for (const auto& [path, text] : c.files)
            WriteFile(path, text);
        const auto& [damaged, text] = c.files.front();

        Entered entered;
        ASSERT_TRUE(entered.opened);
        // The whole text is compared, so an extra note from any loader fails the case just as a
        // missing one does.
        EXPECT_EQ(Describe(entered.notes), Describe({c.told}));
        if (c.told.action == Action::Repaired)
        {
            // Nothing is written until the game saves; the file stays where it is.
            EXPECT_EQ(ReadFile(damaged), text);
            EXPECT_FALSE(std::filesystem::exists(damaged.string() + ".bad"));
        }
        else
        {
            // Kept aside byte for byte, before any save could write over it.
            EXPECT_FALSE(std::filesystem::exists(damaged));
            EXPECT_EQ(ReadFile(damaged.string() + ".bad"), text);
        }
        // Runs last because some checks save the game, which rewrites the damaged file. The
        // comparisons above must see the disk as the load left it.
        c.check(entered);
    }
}

// The counterpart of the cases above: values at the very edge of each range must load unchanged,
// so a limit drawn one step too tight shows up here as an unexpected note.
TEST(OutOfRangeFiles, FilesTheGameWroteAreTakenAsTheyAreAndTellNothing)
{
    // The edges of what the game makes: a player saved dead, experience past the level's need
    // (the level rises a frame at a time), the most points, the finished tutorial, a furnace whose
    // progress waits past its item's time for an output slot, a drop a little above the world.
    TempWorkDir dir(false);
    DiskWorld disk;
    WriteFile(kPlayerFile, R"({"Health" : 0, "LVL" : 2147483647, "Xp" : 2147483647})");
    // One below the largest int, and equal to SkillTree::kMaxPoints as checked further down. If
    // that limit changes, this number has to change with it.
    WriteFile(kSkillFile, R"({"purchasedSkills" : [0], "remainingPoints" : 2147483646})");
    // Step 14 is the finished step, the same one that 99 is brought back to, but reached here
    // without a note.
    WriteFile(WorldFile("TutoProgress.json"), R"({"step" : 14})");
    WriteFile(DiskWorld::StationsFile(),
              R"({"furnaces" : [{"position" : {"x" : 4095, "y" : 2047}, "progress" : [900, 0, 0, 0, 0],
                  "combustion" : [{"itemName" : "Raw_Iron", "quantity" : 3}]}],
                  "xpDropper" : [{"position" : {"x" : 0, "y" : 0}, "amount" : 0}]})");
    // Drops may lie somewhat outside the grid: 4100 is past column 4095, where the furnace stands,
    // and -200 is above row 0. Both are accepted, unlike the 1e9 of the earlier case.
    WriteFile(WorldFile("GroundItems.json"),
              R"([{"itemName" : "Raw_Iron", "quantity" : 1, "x" : 4100, "y" : -200}])");
    Entered entered;
    ASSERT_TRUE(entered.opened);
    EXPECT_EQ(Describe(entered.notes), "");
    EXPECT_EQ(entered.player.Level(), INT_MAX);
    EXPECT_EQ(entered.player.Experience(), INT_MAX);
    EXPECT_EQ(entered.player.SkillPoints(), SkillTree::kMaxPoints);
    EXPECT_EQ(entered.tutorial.step, Tutorial::kFinished);
    EXPECT_EQ(entered.world.GetInteractables().FindAs<Furnace>(4095, 2047)->combustion.items[0].smeltProgress,
              900.0f);

    // Experience never passes the largest count, whatever is gained.
    entered.player.GainExperience(500);
    // A plain addition of 500 would overflow the int, which is undefined behaviour in C++, so the
    // gain has to stop at the limit.
    EXPECT_EQ(entered.player.Experience(), INT_MAX);
}
