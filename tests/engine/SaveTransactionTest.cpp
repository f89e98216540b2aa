// One save over several files: everything lands or nothing does, and a save cut after it counted
// is finished by the next Recover.
#include "engine/SaveTransaction.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Torvane::SaveTransaction;

namespace fs = std::filesystem;

namespace
{
const fs::path kJournal = "Saves/save.journal";

// The old save: a whole file, a file rewritten in place, and a file in a world folder.
void WriteOldSave()
{
    WriteFile("Saves/Player.json", "old player");
    WriteFile("Saves/Worlds/W/region.bin", "0123456789");
    WriteFile("Saves/Worlds/W/header.bin", "old header");
}

void StageNewSave(SaveTransaction& save)
{
    EXPECT_TRUE(save.Write("Saves/Player.json", "new player"));
    EXPECT_TRUE(save.Patch("Saves/Worlds/W/region.bin", 2, "AB"));
    EXPECT_TRUE(save.Patch("Saves/Worlds/W/region.bin", 8, "CD"));
    EXPECT_TRUE(save.Write("Saves/Worlds/W/header.bin", "new header"));
}

void ExpectOldSave()
{
    EXPECT_EQ(ReadFile("Saves/Player.json"), "old player");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "0123456789");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "old header");
}

void ExpectNewSave()
{
    EXPECT_EQ(ReadFile("Saves/Player.json"), "new player");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "01AB4567CD");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "new header");
}

void ExpectNothingLeft()
{
    for (const auto& entry : fs::recursive_directory_iterator("Saves"))
    {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".saving"), std::string::npos) << entry.path();
        EXPECT_EQ(name.find("journal"), std::string::npos) << entry.path();
    }
}
} // namespace

TEST(SaveTransaction, ACommitPutsEveryFileInPlaceAndLeavesNothingBehind)
{
    TempWorkDir dir(false);
    WriteOldSave();
    SaveTransaction save(kJournal);
    StageNewSave(save);
    ExpectOldSave(); // staged beside, nothing replaced yet
    bool thenRan = false;
    save.OnCommitted([&] { thenRan = true; });
    EXPECT_TRUE(save.Commit());
    EXPECT_TRUE(thenRan);
    ExpectNewSave();
    ExpectNothingLeft();
}

TEST(SaveTransaction, ASaveThatNeverCountsLeavesTheOldFiles)
{
    const struct
    {
        const char* name;
        std::function<void()> cut; // what stops the save before it counts
    } cases[] = {
        {"given up before the commit", [] {}},
        {"a file in the way of a name",
         [] { fs::create_directories("Saves/Worlds/W/blocked.json/in the way"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempWorkDir dir(false);
        WriteOldSave();
        c.cut();
        CaptureOutput out;
        {
            SaveTransaction save(kJournal);
            StageNewSave(save);
            if (fs::exists("Saves/Worlds/W/blocked.json"))
            {
                EXPECT_FALSE(save.Write("Saves/Worlds/W/blocked.json", "x"));
                EXPECT_FALSE(save.Commit());
                EXPECT_NE(out.Out().find("Failed to open file for writing: Saves/Worlds/W/blocked.json"),
                          std::string::npos);
            }
        }
        ExpectOldSave();
        ExpectNothingLeft();
    }
}

TEST(SaveTransaction, FilesStagedTogetherLandWithTheSaveOrNotAtAll)
{
    // More files than are written at once, so that several writers share them; some may have a
    // folder in the way of their names.
    const struct
    {
        const char* name;
        std::set<int> blocked; // the files with a folder in the way
    } cases[] = {{"every file staged", {}}, {"one in the way", {6}}, {"two in the way", {3, 7}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempWorkDir dir(false);
        WriteOldSave();
        fs::create_directories("Saves/Worlds/W/Regions");
        std::vector<std::string> names, contents;
        for (int i = 0; i < 9; i++)
        {
            names.push_back("Saves/Worlds/W/Regions/" + std::to_string(i) + "_0.bin");
            contents.push_back(std::string(1000 + i, static_cast<char>('a' + i)));
            if (c.blocked.count(i)) fs::create_directories(names.back() + "/in the way");
        }
        std::vector<SaveTransaction::WholeFile> files;
        for (int i = 0; i < 9; i++)
            files.push_back({names[i], contents[i]});
        CaptureOutput out;
        {
            SaveTransaction save(kJournal);
            StageNewSave(save);
            size_t failed = 99;
            EXPECT_EQ(save.WriteAll(files, std::cout, &failed), c.blocked.empty());
            EXPECT_EQ(save.Commit(), c.blocked.empty());
            if (!c.blocked.empty()) EXPECT_EQ(failed, static_cast<size_t>(*c.blocked.begin()));
            for (const int i : c.blocked)
                EXPECT_NE(out.Out().find("Failed to open file for writing: " + names[i]), std::string::npos);
        }
        if (c.blocked.empty())
        {
            ExpectNewSave();
            for (int i = 0; i < 9; i++)
                EXPECT_EQ(ReadFile(names[i]), contents[i]) << names[i];
        }
        else
        {
            ExpectOldSave();
            for (int i = 0; i < 9; i++)
                EXPECT_EQ(fs::exists(names[i]), c.blocked.count(i) == 1) << names[i];
        }
        ExpectNothingLeft();
    }
}

TEST(SaveTransaction, AFileOutsideTheSavesFolderIsRefused)
{
    TempWorkDir dir(false);
    CaptureOutput out;
    SaveTransaction save(kJournal);
    EXPECT_FALSE(save.Write("elsewhere.json", "x"));
    EXPECT_FALSE(save.Good());
    EXPECT_FALSE(fs::exists("elsewhere.json.saving"));
}

TEST(SaveTransaction, ASaveCutAfterItCountedIsFinishedByRecover)
{
    TempWorkDir dir(false);
    WriteOldSave();
    CaptureOutput out;
    {
        SaveTransaction save(kJournal);
        StageNewSave(save);
        // The header cannot be put in place once the save counts: the journal stays.
        fs::remove("Saves/Worlds/W/header.bin");
        fs::create_directories("Saves/Worlds/W/header.bin/in the way");
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_TRUE(fs::exists(kJournal));
    EXPECT_EQ(ReadFile("Saves/Player.json"), "new player");
    fs::remove_all("Saves/Worlds/W/header.bin");
    // As when a kill falls between two renames: part of the files are new, part still staged.
    WriteFile("Saves/Worlds/W/region.bin", "0123456789");

    EXPECT_TRUE(SaveTransaction::Recover(kJournal));
    EXPECT_NE(out.Out().find("Finished an interrupted save: Saves/save.journal"), std::string::npos);
    ExpectNewSave();
    ExpectNothingLeft();
    EXPECT_TRUE(SaveTransaction::Recover(kJournal)) << "nothing left to do is no failure";
    ExpectNewSave();
}

TEST(SaveTransaction, WithoutAJournalRecoverRemovesWhatTheUncountedSaveLeft)
{
    TempWorkDir dir(false);
    WriteOldSave();
    WriteFile("Saves/Player.json.saving", "new player");
    WriteFile("Saves/Worlds/W/header.bin.saving", "new header");
    WriteFile("Saves/save.journal.tmp", "half a journal");
    EXPECT_TRUE(SaveTransaction::Recover(kJournal, {"Saves", "Saves/Worlds/W"}));
    ExpectOldSave();
    ExpectNothingLeft();
}

TEST(SaveTransaction, ADamagedJournalIsKeptAsideAndChangesNoFile)
{
    TempWorkDir dir(false);
    WriteOldSave();
    {
        CaptureOutput quiet;
        SaveTransaction save(kJournal);
        StageNewSave(save);
        fs::remove("Saves/Worlds/W/header.bin");
        fs::create_directories("Saves/Worlds/W/header.bin/in the way");
        ASSERT_FALSE(save.Commit());
        fs::remove_all("Saves/Worlds/W/header.bin");
        WriteFile("Saves/Worlds/W/header.bin", "old header");
    }
    const std::string journal = ReadFile(kJournal);
    const struct
    {
        const char* name;
        std::string bytes;
    } damages[] = {
        {"cut short", journal.substr(0, journal.size() - 3)},
        {"a byte changed", journal.substr(0, 20) + char(journal[20] ^ 1) + journal.substr(21)},
        {"another format", "NOTASAVE" + journal.substr(8)},
        {"empty", ""},
    };
    for (const auto& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        WriteFile(kJournal, damage.bytes);
        WriteFile("Saves/Worlds/W/region.bin", "0123456789");
        CaptureOutput out;
        EXPECT_FALSE(SaveTransaction::Recover(kJournal));
        EXPECT_NE(out.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);
        EXPECT_EQ(ReadFile("Saves/save.journal.bad"), damage.bytes);
        EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "0123456789");
        EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "old header");
    }

    // A whole journal larger than any save stages (a file grown in its place) and a folder in its
    // place are refused unread, and kept.
    WriteFile(kJournal, journal);
    {
        CaptureOutput out;
        EXPECT_FALSE(SaveTransaction::Recover(kJournal, {}, std::cout, journal.size() - 1));
        EXPECT_EQ(ReadFile("Saves/save.journal.bad"), journal);
    }
    fs::remove("Saves/save.journal.bad");
    WriteFile(fs::path(kJournal) / "inside", "keep me");
    {
        CaptureOutput out;
        EXPECT_FALSE(SaveTransaction::Recover(kJournal));
        EXPECT_NE(out.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);
        EXPECT_EQ(ReadFile("Saves/save.journal.bad/inside"), "keep me");
    }
    EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "old header");
}
