// "Saves/Player.json": round trip, the file's form, partial files and refused files.
#include "player/Player.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
// The path is relative, so every test opens its TempWorkDir before it touches a file; that keeps
// the tests apart from each other and from a real save.
const std::string kPath = "Saves/Player.json";
}

TEST(PlayerSave, ARoundTripKeepsExperienceLevelAndAFractionalHealth)
{
    TempWorkDir dir(false);
    Player saved;
    // All three values differ from a new player's 1, 0 and 100, so a field lost on the way shows.
    // 37.5 is exact in binary and prints without rounding.
    saved.Vitals().SetExperience(42);
    saved.SetLevel(9);
    saved.Vitals().SetHealth(37.5f);
    ASSERT_TRUE(saved.Save(kPath)) << "the missing Saves folder is made";

    // The text is compared byte for byte: key order, tabs, the spaces around the colons and the
    // last newline are all part of the format.
    EXPECT_EQ(ReadFile(kPath), "{\n\t\"Health\" : 37.5,\n\t\"LVL\" : 9,\n\t\"Xp\" : 42\n}\n");

    Player loaded;
    // Capturing starts only after the save, so the exact comparison below sees the load's message
    // alone.
    CaptureOutput out;
    loaded.Load(kPath);
    EXPECT_EQ(loaded.Experience(), 42);
    EXPECT_EQ(loaded.Level(), 9);
    EXPECT_FLOAT_EQ(loaded.Health(), 37.5f);
    EXPECT_EQ(out.Out(), "Player loaded from Saves/Player.json\n");
}

TEST(PlayerSave, AMissingFileLeavesANewPlayerSilently)
{
    TempWorkDir dir(false);
    Player player;
    CaptureOutput out;
    player.Load(kPath);
    EXPECT_EQ(player.Level(), 1);
    EXPECT_EQ(player.Experience(), 0);
    EXPECT_EQ(player.Health(), 100.0f);
    // Both streams are joined, so a message on either one fails the test.
    EXPECT_EQ(out.Out() + out.Err(), "");
}

TEST(PlayerSave, AFileWithSomeKeysChangesOnlyThose)
{
    TempWorkDir dir(false);
    // The expected values are level, experience and health, in that order. A null counts as an
    // absent key, 3.0 passes as a whole number, and unknown keys are skipped.
    const std::pair<std::string, std::tuple<int, int, float>> cases[] = {
        {R"({"LVL": 4})", {4, 0, 100.0f}},
        {R"({"Xp": 12, "Health": null})", {1, 12, 100.0f}},
        {R"({"Health": 0})", {1, 0, 0.0f}}, // a dead player stays dead until respawned
        {R"({"Health": 55, "LVL": 3.0, "Extra": "ignored"})", {3, 0, 55.0f}},
        // Beyond a float (an endless health): the most the player can have, the rest as it was.
        {R"({"LVL": 3, "Health": 1e300})", {3, 0, 100.0f}},
    };
    for (const auto& [text, expected] : cases)
    {
        WriteFile(kPath, text);
        // A new player for each case keeps the values of one file from passing for the defaults of
        // the next.
        Player player;
        CaptureOutput quiet;
        player.Load(kPath);
        EXPECT_EQ(player.Level(), std::get<0>(expected)) << text;
        EXPECT_EQ(player.Experience(), std::get<1>(expected)) << text;
        EXPECT_EQ(player.Health(), std::get<2>(expected)) << text;
    }
}

TEST(PlayerSave, AnUnreadableFileIsRefusedWholeAndKeptAside)
{
    // Where a valid level 12 stands beside a bad health, the level must still come out as 1:
    // nothing is applied until the whole file has been accepted.
    const std::string cases[] = {
        "{ \"LVL\": 12, ",                  // cut short
        "[1, 2, 3]",                        // not an object
        R"({"LVL": 12, "Health": "full"})", // a text where a number belongs
        R"({"LVL": "twelve"})",
        R"({"Xp": 5000000000})", // beyond a whole number
        "",
    };
    for (const std::string& text : cases)
    {
        // The folder is made anew inside the loop, so a ".bad" file from the case before can
        // neither block the rename nor be mistaken for this one's.
        TempWorkDir dir(false);
        WriteFile(kPath, text);
        Player player;
        CaptureOutput out;
        player.Load(kPath);
        EXPECT_EQ(player.Level(), 1) << text;
        EXPECT_EQ(player.Experience(), 0) << text;
        EXPECT_EQ(player.Health(), 100.0f) << text;
        EXPECT_NE(out.Out().find("Refused player file Saves/Player.json"), std::string::npos) << out.Out();
        EXPECT_EQ(ReadFile(kPath + ".bad"), text) << "the player's file is kept";

        // Saving afterwards writes a fresh file beside the kept one.
        EXPECT_TRUE(player.Save(kPath));
        EXPECT_EQ(ReadFile(kPath + ".bad"), text);
    }
}

TEST(PlayerSave, ARefusedFileThatCannotBeSetAsideIsNeverSavedOver)
{
    TempWorkDir dir(false);
    WriteFile(kPath, "not json");
    // A folder in the way of "<name>.bad" stops the rename.
    WriteFile(kPath + ".bad/keep", "x");
    Player player;
    CaptureOutput out;
    player.Load(kPath);
    // The refusal has to outlast Load: the same player must later decline to save, because the
    // only copy of the user's file still lies at that path.
    player.SetLevel(30);
    EXPECT_FALSE(player.Save(kPath));
    EXPECT_EQ(ReadFile(kPath), "not json");
}

TEST(PlayerSave, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    TempWorkDir dir(false);
    // A plain file named "Saves" means the folder cannot be made, so opening the save inside it
    // fails as well.
    WriteFile("Saves", "a file where the folder should be");
    Player player;
    CaptureOutput out;
    EXPECT_FALSE(player.Save(kPath));
    EXPECT_NE(out.Err().find("Failed to open file for writing: Saves/Player.json"), std::string::npos);
    EXPECT_EQ(ReadFile("Saves"), "a file where the folder should be");
}

TEST(PlayerSave, AFileThatCannotBeWrittenIsReportedOnStandardError)
{
    TempWorkDir dir(false);
    WriteFile(kPath, "{\"LVL\": 3}\n");
    // A folder in the way of the file written aside.
    std::filesystem::create_directories(kPath + ".tmp");
    Player player;
    CaptureOutput out;
    // Save writes "<name>.tmp" first, so a failure there never touches the old file. The message
    // names the real save path, not the ".tmp" one, and ends with the system's own error text.
    EXPECT_FALSE(player.Save(kPath));
    EXPECT_EQ(out.Err(), "Failed to open file for writing: Saves/Player.json (Is a directory)\n");
    EXPECT_EQ(out.Out(), "");
    EXPECT_EQ(ReadFile(kPath), "{\"LVL\": 3}\n");
}
