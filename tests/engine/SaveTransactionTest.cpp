// One save over several files: everything lands or nothing does, and a save cut after it counted
// is finished by the next Recover.
#include "engine/SaveTransaction.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::FolderContents;
using testsupport::RawJournalEntry;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Torvane::SaveTransaction;
using Recovery = Torvane::SaveTransaction::Recovery;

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
            if (!c.blocked.empty())
            {
                EXPECT_EQ(failed, static_cast<size_t>(*c.blocked.begin()));
            }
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

    EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::Finished);
    EXPECT_NE(out.Out().find("Finished an interrupted save: Saves/save.journal"), std::string::npos);
    ExpectNewSave();
    ExpectNothingLeft();
    EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::NoJournal) << "nothing left to do is no failure";
    ExpectNewSave();
}

TEST(SaveTransaction, WithoutAJournalRecoverRemovesWhatTheUncountedSaveLeft)
{
    TempWorkDir dir(false);
    WriteOldSave();
    WriteFile("Saves/Player.json.saving", "new player");
    WriteFile("Saves/Worlds/W/header.bin.saving", "new header");
    WriteFile("Saves/save.journal.tmp", "half a journal");
    EXPECT_EQ(SaveTransaction::Recover(kJournal, {"Saves", "Saves/Worlds/W"}), Recovery::NoJournal);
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
        EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::SetAside);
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
        EXPECT_EQ(SaveTransaction::Recover(kJournal, {}, std::cout, journal.size() - 1), Recovery::SetAside);
        EXPECT_EQ(ReadFile("Saves/save.journal.bad"), journal);
    }
    fs::remove("Saves/save.journal.bad");
    WriteFile(fs::path(kJournal) / "inside", "keep me");
    {
        CaptureOutput out;
        EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::SetAside);
        EXPECT_NE(out.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);
        EXPECT_EQ(ReadFile("Saves/save.journal.bad/inside"), "keep me");
    }
    EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "old header");
}

TEST(SaveTransaction, AJournalWithOneEntryNoSaveWritesIsReplayedInNoPart)
{
    // The old save, a staged player file that the journal's first, good entry would rename into
    // place, and beside the saves folder a file and a world that links inside it lead to.
    const auto prepare = []
    {
        WriteOldSave();
        WriteFile("Saves/Player.json.saving", "new player");
        WriteFile("Outside.json", "not a save");
        WriteFile("OutsideWorld/header.bin", "another header");
        WriteFile("OutsideWorld/header.bin.saving", "staged elsewhere");
        fs::create_symlink("../../../Outside.json", "Saves/Worlds/W/linked.bin");
        fs::create_directory_symlink("../../OutsideWorld", "Saves/Worlds/L");
        fs::create_symlink("../../../Outside.json", "Saves/Worlds/W/staged.bin.saving");
        // A folder staged beside a folder: renamed, it would take the folder's place.
        WriteFile("Saves/Worlds/W/Regions/0_0.bin", "a region");
        WriteFile("Saves/Worlds/W/Regions.saving/0_0.bin", "not a save's");
    };
    const RawJournalEntry good{'W', "Player.json", 0, ""};
    const struct
    {
        const char* what;
        RawJournalEntry bad;
        const char* why; // in the log line
    } cases[] = {
        {"a path up out of the folder", {'W', "../Outside.json", 0, ""}, "\"..\" part"},
        {"a patch up out of the folder", {'P', "Worlds/../../Outside.json", 0, "XX"}, "\"..\" part"},
        {"an absolute path", {'P', (fs::current_path() / "Outside.json").string(), 0, "XX"}, "absolute"},
        {"a \".\" part", {'W', "Worlds/./W/header.bin", 0, ""}, "\".\" part"},
        {"an empty part", {'W', "Worlds//W/header.bin", 0, ""}, "empty part"},
        {"a trailing slash", {'W', "Worlds/W/", 0, ""}, "empty part"},
        {"a backslash", {'W', "Worlds\\W\\header.bin", 0, ""}, "backslash"},
        {"a control character", {'W', std::string("Worlds/W/head\ner.bin"), 0, ""}, "control character"},
        {"a patch at 2^40", {'P', "Worlds/W/region.bin", uint64_t{1} << 40, "XX"}, "past the end"},
        {"a patch past the end", {'P', "Worlds/W/region.bin", 9, "XX"}, "past the end"},
        {"a patch whose end wraps around", {'P', "Worlds/W/region.bin", ~uint64_t{0}, "XX"}, "past any file"},
        {"a patch of a link to a file outside", {'P', "Worlds/W/linked.bin", 0, "XX"}, "not of a file"},
        {"a patch of a folder", {'P', "Worlds/W", 0, "XX"}, "not of a file"},
        {"a whole file into a linked world",
         {'W', "Worlds/L/header.bin", 0, ""},
         "Saves/Worlds/L is a symbolic link"},
        {"a patch into a linked world",
         {'P', "Worlds/L/header.bin", 0, "XX"},
         "Saves/Worlds/L is a symbolic link"},
        {"a staged file that is a link",
         {'W', "Worlds/W/staged.bin", 0, ""},
         "staged file is a symbolic link"},
        {"a folder staged as a whole file", {'W', "Worlds/W/Regions", 0, ""}, "staged file is not a file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        prepare();
        const std::string journal = testsupport::SaveJournalBytes({good, c.bad});
        WriteFile(kJournal, journal);
        const auto saves = FolderContents("Saves");
        const auto outside = FolderContents("OutsideWorld");
        CaptureOutput out;
        EXPECT_EQ(SaveTransaction::Recover(kJournal, {"Saves", "Saves/Worlds/W"}), Recovery::SetAside);
        EXPECT_NE(out.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);
        EXPECT_NE(out.Out().find(c.why), std::string::npos) << out.Out();
        // Kept as it was; every file as it was, the good entry's too; nothing outside touched.
        auto now = FolderContents("Saves");
        EXPECT_EQ(now["Saves/save.journal.bad"], journal);
        now.erase("Saves/save.journal.bad");
        auto expected = saves;
        expected.erase("Saves/save.journal");
        EXPECT_EQ(now, expected);
        EXPECT_EQ(ReadFile("Outside.json"), "not a save");
        EXPECT_EQ(FolderContents("OutsideWorld"), outside);
    }

    // The same journal without its bad entry is a save's, and is finished.
    TempWorkDir dir(false);
    prepare();
    WriteFile(kJournal, testsupport::SaveJournalBytes({good, {'P', "Worlds/W/region.bin", 8, "CD"}}));
    CaptureOutput out;
    EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::Finished) << out.Out();
    EXPECT_EQ(ReadFile("Saves/Player.json"), "new player");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "01234567CD");
}

TEST(SaveTransaction, ASaveThatItsOwnReplayWouldRefuseIsNeverWritten)
{
    // The game's rules, here: patches of "region.bin" only, two bytes on an even offset.
    const Torvane::JournalRules rules = [](std::span<const Torvane::JournalEntry> entries) -> std::string
    {
        for (const Torvane::JournalEntry& entry : entries)
            if (!entry.whole &&
                (entry.relative != "Worlds/W/region.bin" || entry.length != 2 || entry.offset % 2))
                return entry.relative + ": not a patch the game makes";
        return {};
    };
    const struct
    {
        const char* what;
        std::function<void(SaveTransaction&)> stage;
        bool saved;
    } cases[] = {
        {"patches the rules allow", [](SaveTransaction& save) { StageNewSave(save); }, true},
        {"a patch on an odd offset",
         [](SaveTransaction& save)
         {
             StageNewSave(save);
             save.Patch("Saves/Worlds/W/region.bin", 3, "XY");
         },
         false},
        {"a patch of another file",
         [](SaveTransaction& save)
         {
             StageNewSave(save);
             save.Patch("Saves/Worlds/W/header.bin", 0, "XY");
         },
         false},
        {"a file staged through a linked folder",
         [](SaveTransaction& save)
         {
             fs::create_directory_symlink("../../Outside", "Saves/Worlds/L");
             StageNewSave(save);
             EXPECT_FALSE(save.Write("Saves/Worlds/L/header.bin", "through the link"));
         },
         false},
        {"a patch of a file that became a link",
         [](SaveTransaction& save)
         {
             StageNewSave(save);
             fs::rename("Saves/Worlds/W/region.bin", "Outside/region.bin");
             fs::create_symlink("../../../Outside/region.bin", "Saves/Worlds/W/region.bin");
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteOldSave();
        WriteFile("Outside/keep.txt", "outside");
        CaptureOutput out;
        {
            SaveTransaction save(kJournal, rules);
            c.stage(save);
            EXPECT_EQ(save.Commit(), c.saved) << out.Out();
        }
        if (c.saved)
            ExpectNewSave();
        else
        {
            EXPECT_EQ(ReadFile("Saves/Player.json"), "old player");
            EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "old header");
            EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "0123456789");
            EXPECT_NE(out.Out().find("The save was not written"), std::string::npos);
        }
        EXPECT_EQ(ReadFile("Outside/keep.txt"), "outside");
        EXPECT_FALSE(fs::exists("Outside/header.bin"));
        ExpectNothingLeft();
    }
}

TEST(SaveTransaction, AFolderNamedAsThePlayersPlaceMayBeALinkButNothingBelowIt)
{
    // The worlds kept on another disk: "Saves/Worlds" links there. A save follows that one link,
    // named as a place, and no other below the journal's folder.
    const struct
    {
        const char* what;
        const char* link; // made a link to "Disk/<the same name>" holding what was there
        Torvane::LinkedPlaces places;
        bool saved;
        const char* why; // in the log when refused
    } cases[] = {
        {"the worlds folder, named as a place", "Saves/Worlds", {"Worlds"}, true, ""},
        {"the worlds folder, not named", "Saves/Worlds", {}, false, "Saves/Worlds is a symbolic link"},
        {"a place named but not linked", "", {"Worlds"}, true, ""},
        {"a world's folder below the place",
         "Saves/Worlds/W",
         {"Worlds"},
         false,
         "Saves/Worlds/W is a symbolic link"},
        {"a place that only starts like the folder",
         "Saves/Worlds",
         {"Wor"},
         false,
         "Saves/Worlds is a symbolic link"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteOldSave();
        const fs::path disk = fs::path("Disk") / c.link;
        if (*c.link)
        {
            fs::create_directories(disk.parent_path());
            fs::rename(c.link, disk);
            fs::create_directory_symlink(fs::absolute(disk), c.link);
        }
        CaptureOutput out;
        {
            SaveTransaction save(kJournal, {}, c.places);
            // Refused at the first file through a link: the rest is not staged.
            save.Write("Saves/Player.json", "new player");
            save.Patch("Saves/Worlds/W/region.bin", 2, "AB");
            save.Patch("Saves/Worlds/W/region.bin", 8, "CD");
            save.Write("Saves/Worlds/W/header.bin", "new header");
            EXPECT_EQ(save.Good(), c.saved);
            EXPECT_EQ(save.Commit(), c.saved) << out.Out();
        }
        EXPECT_NE(out.Out().find(c.why), std::string::npos) << out.Out();
        if (c.saved)
            ExpectNewSave();
        else
            ExpectOldSave();
        ExpectNothingLeft();
        if (*c.link)
        {
            EXPECT_TRUE(fs::is_symlink(c.link));
        }
    }

    // A save through the linked place cut after it counted is finished through it, and what an
    // uncounted one left there is swept; refused, both stay as they are.
    for (const bool named : {true, false})
    {
        SCOPED_TRACE(named ? "replayed through the named place" : "the place not named");
        TempWorkDir dir(false);
        WriteOldSave();
        fs::create_directories("Disk");
        fs::rename("Saves/Worlds", "Disk/Worlds");
        fs::create_directory_symlink(fs::absolute("Disk/Worlds"), "Saves/Worlds");
        const Torvane::LinkedPlaces places{"Worlds"};
        CaptureOutput out;
        {
            SaveTransaction save(kJournal, {}, places);
            StageNewSave(save);
            fs::remove("Saves/Worlds/W/header.bin");
            fs::create_directories("Saves/Worlds/W/header.bin/in the way");
            ASSERT_FALSE(save.Commit());
        }
        fs::remove_all("Saves/Worlds/W/header.bin");
        WriteFile("Saves/Worlds/W/left.json.saving", "left by a save");
        const Recovery recovery = SaveTransaction::Recover(kJournal, {"Saves", "Saves/Worlds/W"}, std::cout,
                                                           SaveTransaction::kMaxJournalBytes, {},
                                                           named ? places : Torvane::LinkedPlaces{});
        EXPECT_EQ(recovery, named ? Recovery::Finished : Recovery::SetAside) << out.Out();
        EXPECT_EQ(ReadFile("Disk/Worlds/W/header.bin"), named ? "new header" : "");
        EXPECT_EQ(fs::exists("Disk/Worlds/W/left.json.saving"), !named);
    }
}

TEST(SaveTransaction, AnEarlierSaveThatCouldNotFinishIsNeverWrittenOver)
{
    // A save counted, but one of its files could not be put in place (as with a full disk or a
    // file that cannot be written): its journal is the save that counts, with its staged files
    // waiting beside their places. A save begun meanwhile stages nothing and writes nothing; once
    // the first one finishes, saving goes on as before.
    TempWorkDir dir(false);
    WriteOldSave();
    CaptureOutput out;
    {
        SaveTransaction save(kJournal);
        StageNewSave(save);
        fs::remove("Saves/Worlds/W/header.bin");
        fs::create_directories("Saves/Worlds/W/header.bin/in the way");
        ASSERT_FALSE(save.Commit());
    }
    const std::string journal = ReadFile(kJournal);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::Unfinished) << "still in the way";
    EXPECT_TRUE(ReadFile(kJournal) == journal) << "kept for the next try";
    EXPECT_FALSE(fs::exists("Saves/save.journal.bad"));

    {
        SaveTransaction later(kJournal);
        EXPECT_FALSE(later.Good());
        later.Write("Saves/Player.json", "a later player");
        later.Write("Saves/Worlds/W/header.bin", "a later header");
        later.Patch("Saves/Worlds/W/region.bin", 0, "ZZ");
        EXPECT_FALSE(later.Commit());
    }
    EXPECT_NE(out.Out().find("An earlier save is not finished yet: Saves/save.journal"), std::string::npos);
    EXPECT_TRUE(ReadFile(kJournal) == journal) << "the earlier journal was written over";
    EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin.saving"), "new header")
        << "its staged file was written over";
    EXPECT_EQ(ReadFile("Saves/Player.json"), "new player");
    EXPECT_EQ(ReadFile("Saves/Worlds/W/region.bin"), "01AB4567CD");

    fs::remove_all("Saves/Worlds/W/header.bin");
    EXPECT_EQ(SaveTransaction::Recover(kJournal), Recovery::Finished);
    ExpectNewSave();
    {
        SaveTransaction after(kJournal);
        EXPECT_TRUE(after.Write("Saves/Player.json", "a later player"));
        EXPECT_TRUE(after.Commit());
    }
    EXPECT_EQ(ReadFile("Saves/Player.json"), "a later player");
    ExpectNothingLeft();
}

TEST(SaveTransaction, WhatKeepsASaveFromFinishingIsNamedWithTheSystemsReason)
{
    // The player can only clear the way when told what is in it: each file that could not be put
    // in place, and why, from the save that counted and from every later try.
    TempWorkDir dir(false);
    WriteOldSave();
    CaptureOutput out;
    {
        SaveTransaction save(kJournal);
        StageNewSave(save);
        fs::remove("Saves/Worlds/W/header.bin");
        WriteFile("Saves/Worlds/W/header.bin/in the way", "x");
        ASSERT_FALSE(save.Commit());
        ASSERT_EQ(save.Obstacles().size(), 1u);
        EXPECT_EQ(save.Obstacles()[0].file, "Saves/Worlds/W/header.bin");
        EXPECT_TRUE(save.Obstacles()[0].reason) << "no reason given";
    }
    std::vector<Torvane::SaveObstacle> obstacles;
    EXPECT_EQ(SaveTransaction::Recover(kJournal, {}, std::cout, SaveTransaction::kMaxJournalBytes, {}, {}, &obstacles),
              Recovery::Unfinished);
    ASSERT_EQ(obstacles.size(), 1u);
    EXPECT_EQ(obstacles[0].file, "Saves/Worlds/W/header.bin");
    const std::string told = Torvane::DescribeObstacle(obstacles[0]);
    EXPECT_EQ(told.rfind("Saves/Worlds/W/header.bin: ", 0), 0u) << told;
    EXPECT_NE(out.Out().find("Failed to replace file: Saves/Worlds/W/header.bin (" + obstacles[0].reason.message() + ")"),
              std::string::npos)
        << out.Out();

    // A file that could not be staged is named the same way (the save then never counts).
    fs::remove(kJournal);
    fs::remove("Saves/Worlds/W/header.bin.saving");
    {
        SaveTransaction save(kJournal);
        fs::remove_all("Saves/Worlds/W/header.bin");
        WriteFile("Saves/Worlds/W/header.bin.saving/in the way", "x");
        EXPECT_FALSE(save.Write("Saves/Worlds/W/header.bin", "new header"));
        ASSERT_EQ(save.Obstacles().size(), 1u);
        EXPECT_EQ(save.Obstacles()[0].file, "Saves/Worlds/W/header.bin");
        EXPECT_EQ(save.Obstacles()[0].reason, std::errc::is_a_directory) << save.Obstacles()[0].reason.message();
    }
}

TEST(SaveTransaction, ASaveThatCannotFinishIsSetAsideWithThePlayersFilesFinished)
{
    // The way out of a save whose world's files cannot be put in place: the entries picked to be
    // finished now (the player's own) are, the others are left as the files hold them, and the
    // journal leaves its place through the caller's keeper, who is told whether the files it leaves
    // now mix the two saves. Nothing is given up when the save can be finished after all, and
    // nothing moves when the picked entries cannot be finished or the journal cannot be kept.
    using Result = SaveTransaction::SetAsideOutcome::Result;
    const auto playersOwn = [](const Torvane::JournalEntry& entry)
    { return entry.relative.find('/') == std::string::npos; };
    const auto folderAt = [](const fs::path& file)
    {
        fs::remove(file);
        WriteFile(file / "in the way", "x");
    };
    const struct
    {
        const char* what;
        std::function<void()> block; // run once the journal counts, before anything of it is in place
        bool ordinaryUser;           // set aside as an ordinary user (permissions do not bind root)
        bool keeps;                  // the keeper keeps the journal
        Result result;
        bool mixed;
        const char* region; // what the world's files and the player's hold afterwards
        const char* header;
        const char* player;
    } cases[] = {
        {"the header blocked: the patched region landed, so the world mixes two saves",
         [&] { folderAt("Saves/Worlds/W/header.bin"); }, false, true, Result::SetAside, true, "01AB4567CD", "folder",
         "new player"},
        {"the world's folder may not be written: it keeps its previous save whole",
         []
         {
             fs::permissions("Saves/Worlds/W/region.bin", fs::perms(0444));
             fs::permissions("Saves/Worlds/W", fs::perms(0555));
         },
         true, true, Result::SetAside, false, "0123456789", "old header", "new player"},
        {"the player's own file blocked: nothing is set aside", [&] { folderAt("Saves/Player.json"); }, false, true,
         Result::Blocked, false, "01AB4567CD", "new header", "folder"},
        {"the journal cannot be kept: nothing is set aside", [&] { folderAt("Saves/Worlds/W/header.bin"); }, false,
         false, Result::Blocked, true, "01AB4567CD", "folder", "new player"},
        {"the way is clear by now: finished", [] {}, false, true, Result::Finished, false, "01AB4567CD",
         "new header", "new player"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteOldSave();
        CaptureOutput out;
        {
            SaveTransaction save(kJournal);
            StageNewSave(save);
            // Cut as the save counts: its journal is in place, none of its files yet.
            save.OnCommitted([] { throw std::runtime_error("cut"); });
            EXPECT_THROW(save.Commit(), std::runtime_error);
        }
        const std::string journal = ReadFile(kJournal);
        ASSERT_FALSE(journal.empty());
        c.block();
        std::string kept;
        bool keptMixed = false;
        const auto keep = [&](std::string_view bytes, bool mixed, std::vector<Torvane::SaveObstacle>& obstacles)
        {
            if (!c.keeps)
            {
                obstacles.push_back({"Saves/kept.journal", std::make_error_code(std::errc::no_space_on_device)});
                return false;
            }
            kept = std::string(bytes);
            keptMixed = mixed;
            return true;
        };
        SaveTransaction::SetAsideOutcome outcome;
        {
            std::optional<testsupport::OrdinaryUser> user;
            if (c.ordinaryUser) user.emplace();
            outcome = SaveTransaction::SetAside(kJournal, playersOwn, keep);
        }
        fs::permissions("Saves/Worlds/W", fs::perms(0755));
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.mixed, c.mixed);
        const auto holds = [](const fs::path& file)
        { return fs::is_directory(file) ? std::string("folder") : ReadFile(file); };
        EXPECT_EQ(holds("Saves/Worlds/W/region.bin"), c.region);
        EXPECT_EQ(holds("Saves/Worlds/W/header.bin"), c.header);
        EXPECT_EQ(holds("Saves/Player.json"), c.player);
        const bool setAside = c.result == Result::SetAside;
        EXPECT_EQ(fs::exists(kJournal), c.result == Result::Blocked) << "the journal's place";
        if (c.result == Result::Blocked)
        {
            EXPECT_TRUE(ReadFile(kJournal) == journal) << "a journal that stays is kept whole";
            EXPECT_FALSE(outcome.obstacles.empty());
        }
        EXPECT_EQ(kept == journal, setAside) << "the keeper was given the journal";
        if (setAside)
        {
            EXPECT_EQ(keptMixed, c.mixed);
            // The world's staged files stay for whoever finishes it by hand; the world's next open
            // or save removes them (there is no journal then).
            EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin.saving"), "new header");
            SaveTransaction later(kJournal);
            EXPECT_TRUE(later.Good()) << "a later save is kept out no more";
        }
    }
}

TEST(SaveTransaction, ASaveSetAsideAndKeptIsFinishedWhereItsFilesAreNowOnceTheyCanBeWritten)
{
    // Set aside with the header blocked, the files mix two saves; the journal is kept in the
    // world's folder. Finished from there, only the entries picked go in place, where their files
    // are now (the folder may have been renamed since); the player's own file, finished when the
    // save was set aside and written by a later save since, is never touched, nor is a file a later
    // save staged. A kept journal that is not whole changes nothing and stays.
    const auto playersOwn = [](const Torvane::JournalEntry& entry)
    { return entry.relative.find('/') == std::string::npos; };
    const struct
    {
        const char* what;
        std::function<void()> after; // what happens once the save was set aside
        const char* folder;          // where the world's folder is then
        Recovery result;
        const char* header;
        const char* region;
    } cases[] = {
        {"still blocked: it waits", [] {}, "Saves/Worlds/W", Recovery::Unfinished, "folder", "01AB4567CD"},
        {"the way cleared: finished", [] { fs::remove_all("Saves/Worlds/W/header.bin"); }, "Saves/Worlds/W",
         Recovery::Finished, "new header", "01AB4567CD"},
        {"cleared, and the world renamed: finished in its new folder, nothing in a new world of the old name",
         []
         {
             fs::remove_all("Saves/Worlds/W/header.bin");
             fs::rename("Saves/Worlds/W", "Saves/Worlds/V");
             WriteFile("Saves/Worlds/W/header.bin", "another world's header");
         },
         "Saves/Worlds/V", Recovery::Finished, "new header", "01AB4567CD"},
        {"cleared, but the kept journal damaged: it stays and nothing changes",
         []
         {
             fs::remove_all("Saves/Worlds/W/header.bin");
             WriteFile("Saves/Worlds/W/header.bin", "old header");
             std::string bytes = ReadFile("Saves/Worlds/W/Kept.journal");
             bytes[12] = static_cast<char>(bytes[12] ^ 1);
             WriteFile("Saves/Worlds/W/Kept.journal", bytes);
         },
         "Saves/Worlds/W", Recovery::SetAside, "old header", "0123456789"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteOldSave();
        CaptureOutput out;
        {
            SaveTransaction save(kJournal);
            StageNewSave(save);
            save.OnCommitted([] { throw std::runtime_error("cut"); });
            EXPECT_THROW(save.Commit(), std::runtime_error);
        }
        fs::remove("Saves/Worlds/W/header.bin");
        WriteFile("Saves/Worlds/W/header.bin/in the way", "x");
        const auto keep = [](std::string_view bytes, bool mixed, std::vector<Torvane::SaveObstacle>&)
        {
            WriteFile("Saves/Worlds/W/Kept.journal", std::string(bytes));
            return mixed;
        };
        ASSERT_EQ(SaveTransaction::SetAside(kJournal, playersOwn, keep).result,
                  SaveTransaction::SetAsideOutcome::Result::SetAside);
        // The region's patches are taken back (as if they had not landed either), so that
        // finishing has them to write; a later save wrote the player's file, and another staged it
        // again.
        WriteFile("Saves/Worlds/W/region.bin", "0123456789");
        WriteFile("Saves/Player.json", "later player");
        WriteFile("Saves/Player.json.saving", "staged by another save");
        c.after();
        const fs::path folder = c.folder;
        const std::string name = folder.filename().string();
        const auto relocate = [&](const Torvane::JournalEntry& entry) -> std::optional<std::string>
        {
            if (playersOwn(entry)) return std::nullopt;
            return "Worlds/" + name + entry.relative.substr(entry.relative.find('/', 7));
        };
        const fs::path kept = folder / "Kept.journal";
        const std::string keptBytes = ReadFile(kept);
        std::vector<Torvane::SaveObstacle> obstacles;
        EXPECT_EQ(SaveTransaction::FinishKept(kept, "Saves", relocate, std::cout, SaveTransaction::kMaxJournalBytes,
                                              {}, {"Worlds"}, &obstacles),
                  c.result)
            << out.Out();
        const auto holds = [](const fs::path& file)
        { return fs::is_directory(file) ? std::string("folder") : ReadFile(file); };
        EXPECT_EQ(holds(folder / "header.bin"), c.header);
        EXPECT_EQ(holds(folder / "region.bin"), c.region);
        EXPECT_EQ(ReadFile("Saves/Player.json"), "later player") << "the player's file written from the kept save";
        EXPECT_EQ(ReadFile("Saves/Player.json.saving"), "staged by another save");
        EXPECT_EQ(fs::exists(kept), c.result != Recovery::Finished);
        if (fs::exists(kept))
        {
            EXPECT_TRUE(ReadFile(kept) == keptBytes) << "the kept save changed";
        }
        if (fs::exists("Saves/Worlds/V"))
        {
            EXPECT_EQ(ReadFile("Saves/Worlds/W/header.bin"), "another world's header");
        }
        if (c.result == Recovery::Unfinished)
        {
            ASSERT_EQ(obstacles.size(), 1u);
            EXPECT_EQ(obstacles[0].file, folder / "header.bin");
        }
        if (c.result != Recovery::Finished) continue;
        // Cut before the kept journal went, it is finished again: nothing changes.
        WriteFile(kept, keptBytes);
        EXPECT_EQ(SaveTransaction::FinishKept(kept, "Saves", relocate, std::cout, SaveTransaction::kMaxJournalBytes,
                                              {}, {"Worlds"}),
                  Recovery::Finished);
        EXPECT_EQ(ReadFile(folder / "header.bin"), "new header");
        EXPECT_EQ(ReadFile(folder / "region.bin"), "01AB4567CD");
        EXPECT_FALSE(fs::exists(folder / "header.bin.saving"));
    }
}
