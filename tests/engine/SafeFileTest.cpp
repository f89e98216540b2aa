#include "engine/SafeFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>

using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

TEST(SafeFile, ReplacesTheOldFileWhole)
{
    TempWorkDir dir(false);
    WriteFile("save.json", "old");
    ASSERT_TRUE(Torvane::WriteFileAtomic("save.json", "new contents"));
    EXPECT_EQ(ReadFile("save.json"), "new contents");
    EXPECT_FALSE(std::filesystem::exists("save.json.tmp"));
}

TEST(SafeFile, AFailedWriteLeavesTheOldFile)
{
    TempWorkDir dir(false);
    WriteFile("save.json", "old");
    // The temporary name is taken by a folder, so the write cannot happen.
    std::filesystem::create_directory("save.json.tmp");
    testsupport::CaptureOutput capture;
    EXPECT_FALSE(Torvane::WriteFileAtomic("save.json", "new"));
    EXPECT_EQ(ReadFile("save.json"), "old");
    EXPECT_NE(capture.Out().find("Failed to open file for writing: save.json"), std::string::npos);
}

TEST(SafeFile, BadFilesAreSetAsideNotLost)
{
    TempWorkDir dir(false);
    WriteFile("Inventory.json", "{broken");
    testsupport::CaptureOutput capture;
    EXPECT_TRUE(Torvane::SetAsideBadFile("Inventory.json"));
    EXPECT_FALSE(std::filesystem::exists("Inventory.json"));
    EXPECT_EQ(ReadFile("Inventory.json.bad"), "{broken");
    EXPECT_FALSE(Torvane::ReadWholeFile("Inventory.json").has_value());
}

TEST(SafeFile, ReadingGivesTheFileOrSaysWhyNot)
{
    TempWorkDir dir(false);
    WriteFile("Player.json", "{}");
    WriteFile("Large.json", std::string(4097, 'x'));
    std::filesystem::create_directory("Folder.json");
    std::filesystem::create_directory_symlink("Folder.json", "Linked.json");
    // A save file that is a link to a file elsewhere is never read through, unless asked.
    std::filesystem::create_symlink("Player.json", "LinkedFile.json");
    std::filesystem::create_symlink("Nowhere.json", "Dangling.json");
    using Torvane::Links;
    struct Case
    {
        const char* file;
        uintmax_t limit;
        Torvane::ReadFailure failure;
        Links links = Links::Refuse;
    };
    const Case cases[] = {
        {"Player.json", 2, Torvane::ReadFailure::None},
        {"Large.json", 4097, Torvane::ReadFailure::None},
        {"Missing.json", 4096, Torvane::ReadFailure::Missing},
        // A folder used to escape as the stream's exception at the first read.
        {"Folder.json", 4096, Torvane::ReadFailure::NotAFile},
        {"Linked.json", 4096, Torvane::ReadFailure::Link},
        {"LinkedFile.json", 4096, Torvane::ReadFailure::Link},
        {"Dangling.json", 4096, Torvane::ReadFailure::Link},
        {"LinkedFile.json", 4096, Torvane::ReadFailure::None, Links::Follow},
        {"Linked.json", 4096, Torvane::ReadFailure::NotAFile, Links::Follow},
        {"Large.json", 4096, Torvane::ReadFailure::TooLarge},
        {"Player.json", 1, Torvane::ReadFailure::TooLarge},
    };
    for (const Case& c : cases)
    {
        Torvane::ReadFailure failure = Torvane::ReadFailure::Unreadable;
        const std::optional<std::string> text = Torvane::ReadWholeFile(c.file, c.limit, &failure, c.links);
        EXPECT_EQ(failure, c.failure) << c.file << " up to " << c.limit;
        EXPECT_EQ(text.has_value(), c.failure == Torvane::ReadFailure::None) << c.file;
        if (text)
        {
            EXPECT_EQ(*text, ReadFile(c.file)) << c.file;
        }
    }
#ifndef _WIN32
    // A device that never ends stops at the limit instead of filling the memory.
    EXPECT_FALSE(Torvane::ReadWholeFile("/dev/zero", 4096).has_value());
#endif
}

TEST(SafeFile, ReadingBytesAtOffsetsGivesEachByteOrMarksItPastTheEnd)
{
    TempWorkDir dir(false);
    WriteFile("region.bin", std::string("\x01\x00\x7f\xff", 4));
    const std::optional<std::vector<int>> bytes = Torvane::ReadBytesAt("region.bin", {3, 0, 1, 2, 4, 100});
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<int>{0xff, 1, 0, 0x7f, -1, -1}));
    EXPECT_FALSE(Torvane::ReadBytesAt("missing.bin", {0}).has_value());
}

TEST(SafeFile, NothingIsWrittenOrReadThroughALinkAtAFilesOwnName)
{
    TempWorkDir dir(false);
    WriteFile("Outside/target.bin", "0123456789");
    std::filesystem::create_directory("Saves");
    std::filesystem::create_symlink("../Outside/target.bin", "Saves/region.bin");
    std::filesystem::create_symlink("../Outside/target.bin", "Saves/Player.json.tmp");
    WriteFile("Saves/plain.bin", "0123456789");

    // In place: the link is refused, a file of its own is written.
    EXPECT_FALSE(Torvane::WriteInPlace("Saves/region.bin", {{2, "AB"}}));
    EXPECT_TRUE(Torvane::WriteInPlace("Saves/plain.bin", {{2, "AB"}, {8, "CD"}}));
    EXPECT_EQ(ReadFile("Saves/plain.bin"), "01AB4567CD");
    EXPECT_FALSE(Torvane::WriteInPlace("Saves/missing.bin", {{0, "A"}}));
    EXPECT_FALSE(std::filesystem::exists("Saves/missing.bin")) << "an in-place write never makes the file";
    EXPECT_FALSE(Torvane::ReadBytesAt("Saves/region.bin", {0}).has_value());

    // A file written whole replaces a link in its way (here the temporary name), never writing
    // through it.
    EXPECT_TRUE(Torvane::WriteFileAtomic("Saves/Player.json", "{}"));
    EXPECT_EQ(ReadFile("Saves/Player.json"), "{}");

    // A link set aside is moved as the link, even one that leads nowhere.
    std::filesystem::create_symlink("../Outside/nothing", "Saves/Dangling.json");
    testsupport::CaptureOutput quiet;
    EXPECT_TRUE(Torvane::SetAsideBadFile("Saves/Dangling.json"));
    EXPECT_TRUE(std::filesystem::is_symlink("Saves/Dangling.json.bad"));
    EXPECT_TRUE(Torvane::SetAsideBadFile("Saves/region.bin"));
    EXPECT_TRUE(std::filesystem::is_symlink("Saves/region.bin.bad"));

    EXPECT_EQ(ReadFile("Outside/target.bin"), "0123456789");
    EXPECT_EQ(std::filesystem::directory_iterator("Outside")->path().filename(), "target.bin");
}

TEST(SafeFile, ALinkBelowTheSavesFolderIsFoundAndTheFolderItselfMayBeOne)
{
    TempWorkDir dir(false);
    std::filesystem::create_directories("Disk/Saves/Worlds/W/Regions");
    std::filesystem::create_directories("Elsewhere/Regions");
    std::filesystem::create_directory_symlink("Disk/Saves", "Saves");
    std::filesystem::create_directory_symlink("../../../Elsewhere", "Disk/Saves/Worlds/L");
    std::filesystem::create_directory_symlink("../../../../Elsewhere/Regions", "Disk/Saves/Worlds/W/Links");
    WriteFile("Disk/Saves/Worlds/W/Regions/0_0.bin", "x");
    std::filesystem::create_symlink("0_0.bin", "Disk/Saves/Worlds/W/Regions/1_0.bin");
    const struct
    {
        const char* path;
        const char* link; // "" for none
    } cases[] = {
        {"Saves", ""},
        {"Saves/Worlds/W/Regions/0_0.bin", ""},
        {"Saves/Worlds/W/Regions/9_9.bin", ""},
        {"Saves/Worlds/New/Regions/0_0.bin", ""},
        {"Saves/Worlds/L", "Saves/Worlds/L"},
        {"Saves/Worlds/L/Regions/0_0.bin", "Saves/Worlds/L"},
        {"Saves/Worlds/W/Links/0_0.bin", "Saves/Worlds/W/Links"},
        {"Saves/Worlds/W/Regions/1_0.bin", "Saves/Worlds/W/Regions/1_0.bin"},
        {"Saves/./Worlds//W/Regions/1_0.bin", "Saves/Worlds/W/Regions/1_0.bin"},
    };
    for (const auto& c : cases)
    {
        const std::optional<std::filesystem::path> link = Torvane::LinkBelow("Saves", c.path);
        EXPECT_EQ(link ? link->generic_string() : "", c.link) << c.path;
    }
}

TEST(SafeFile, AFileSharedWithAnotherNameKeepsItsOtherCopyWhateverWritesTheSave)
{
    // A backup made with hard links (a snapshot of the saves folder) shares each file's bytes with
    // the save; a link to a file anywhere else on the disk does too. Every way the game writes a
    // save must leave the other name's bytes as they were: only the save's own name changes.
    namespace fs = std::filesystem;
    const std::string old = "0123456789";
    const auto inPlace = [] { return Torvane::WriteInPlace("Saves/region.bin", {{2, "AB"}, {8, "CD"}}); };
    const auto whole = [] { return Torvane::WriteFileAtomic("Saves/region.bin", "new"); };
    const auto staged = [] { return Torvane::WriteAndSync("Saves/region.bin.saving", "staged"); };
    const struct
    {
        const char* what;
        std::function<void()> make;  // puts the file (and its other name) in place
        std::function<bool()> write; // the save's write
        const char* file;            // the file written
        const char* now;             // what it holds afterwards
        const char* shared;          // the other name, which must keep `old` ("" for none)
        bool sameFile;               // written in place: still the same file
    } cases[] = {
        {"in place, a file of its own", [] { WriteFile("Saves/region.bin", "0123456789"); }, inPlace,
         "Saves/region.bin", "01AB4567CD", "", true},
        {"in place, a snapshot's hard link to it",
         []
         {
             WriteFile("Saves/region.bin", "0123456789");
             fs::create_hard_link("Saves/region.bin", "Backup/region.bin");
         },
         inPlace, "Saves/region.bin", "01AB4567CD", "Backup/region.bin", false},
        {"in place, a hard link to a file outside the saves",
         [] { fs::create_hard_link("Outside/target.bin", "Saves/region.bin"); }, inPlace, "Saves/region.bin",
         "01AB4567CD", "Outside/target.bin", false},
        {"in place, a hard link, and a link left at its copy's name",
         []
         {
             fs::create_hard_link("Outside/target.bin", "Saves/region.bin");
             fs::create_hard_link("Outside/other.bin", "Saves/region.bin.saving");
         },
         inPlace, "Saves/region.bin", "01AB4567CD", "Outside/target.bin", false},
        {"in place, a symbolic link", [] { fs::create_symlink("../Outside/target.bin", "Saves/region.bin"); },
         inPlace, "Outside/target.bin", "0123456789", "Outside/target.bin", true},
        {"whole, a hard link to a file outside the saves",
         [] { fs::create_hard_link("Outside/target.bin", "Saves/region.bin"); }, whole, "Saves/region.bin",
         "new", "Outside/target.bin", false},
        {"whole, a hard link at the temporary name",
         []
         {
             WriteFile("Saves/region.bin", "0123456789");
             fs::create_hard_link("Outside/target.bin", "Saves/region.bin.tmp");
         },
         whole, "Saves/region.bin", "new", "Outside/target.bin", false},
        {"whole, a symbolic link at the temporary name",
         []
         {
             WriteFile("Saves/region.bin", "0123456789");
             fs::create_symlink("../Outside/target.bin", "Saves/region.bin.tmp");
         },
         whole, "Saves/region.bin", "new", "Outside/target.bin", false},
        {"staged, a snapshot's hard link at the staged name",
         []
         {
             WriteFile("Saves/region.bin.saving", "0123456789");
             fs::create_hard_link("Saves/region.bin.saving", "Backup/region.bin.saving");
         },
         staged, "Saves/region.bin.saving", "staged", "Backup/region.bin.saving", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        fs::create_directories("Saves");
        fs::create_directories("Backup");
        WriteFile("Outside/target.bin", old);
        WriteFile("Outside/other.bin", "other");
        c.make();
        struct stat was = {};
        ::lstat(c.file, &was);
        const bool refused = fs::is_symlink(fs::symlink_status("Saves/region.bin"));
        EXPECT_EQ(c.write(), !refused);
        EXPECT_EQ(ReadFile(c.file), c.now);
        if (*c.shared)
        {
            EXPECT_EQ(ReadFile(c.shared), old) << "the other name changed";
        }
        EXPECT_EQ(ReadFile("Outside/other.bin"), "other");
        struct stat is = {};
        ::lstat(c.file, &is);
        EXPECT_EQ(is.st_ino == was.st_ino, c.sameFile) << "written in place";
        if (refused) continue;
        EXPECT_EQ(fs::hard_link_count(c.file), 1u) << "the save's file is its own now";
        if (std::string_view(c.what).starts_with("in place"))
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status("Saves/region.bin.saving"))) << "a copy stayed behind";
        }
    }
}

TEST(SafeFile, APrivateCopyKeepsTheFilesPermissions)
{
    TempWorkDir dir(false);
    WriteFile("Saves/region.bin", "0123456789");
    std::filesystem::permissions("Saves/region.bin", std::filesystem::perms(0640));
    std::filesystem::create_hard_link("Saves/region.bin", "Saves/backup.bin");
    ASSERT_TRUE(Torvane::WriteInPlace("Saves/region.bin", {{0, "X"}}));
    EXPECT_EQ(ReadFile("Saves/region.bin"), "X123456789");
    EXPECT_EQ(ReadFile("Saves/backup.bin"), "0123456789");
    EXPECT_EQ(std::filesystem::status("Saves/region.bin").permissions(), std::filesystem::perms(0640));
}

TEST(SafeFile, AFileTheGameMayNotWriteIsReplacedWhereItsFolderMayBeWritten)
{
    // A world received read-only (from an archive, a disc): its folder decides, as for every file
    // written whole. A file it may not open for writing in a folder it may write gets the runs in a
    // private copy renamed over it, with its permissions; in a folder it may not write either, the
    // write fails and says why.
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        fs::perms file;
        fs::perms folder;
        bool written;
        bool sameFile;
    } cases[] = {
        {"a read-only file in a folder it may write", fs::perms(0444), fs::perms(0755), true, false},
        {"a read-only file in a folder it may not write", fs::perms(0444), fs::perms(0555), false, true},
        {"a file it may write in a folder it may not", fs::perms(0644), fs::perms(0555), true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        WriteFile("Regions/4_1.bin", "0123456789");
        fs::permissions("Regions/4_1.bin", c.file);
        fs::permissions("Regions", c.folder);
        struct stat was = {};
        ::lstat("Regions/4_1.bin", &was);
        std::error_code why;
        bool written = false;
        {
            testsupport::OrdinaryUser user;
            written = Torvane::WriteInPlace("Regions/4_1.bin", {{2, "AB"}}, &why);
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(ReadFile("Regions/4_1.bin"), c.written ? "01AB456789" : "0123456789");
        EXPECT_EQ(fs::status("Regions/4_1.bin").permissions(), c.file) << "its permissions are kept";
        struct stat is = {};
        ::lstat("Regions/4_1.bin", &is);
        EXPECT_EQ(is.st_ino == was.st_ino, c.sameFile);
        EXPECT_FALSE(fs::exists("Regions/4_1.bin.saving")) << "a copy stayed behind";
        if (!c.written)
        {
            EXPECT_EQ(why, std::errc::permission_denied) << why.message();
        }
        fs::permissions("Regions", fs::perms(0755));
    }
}

TEST(SafeFile, AWriteThatFailsGivesTheSystemsReason)
{
    // What the player is told of a save that could not be written: the file and why.
    namespace fs = std::filesystem;
    TempWorkDir dir(false);
    WriteFile("Folder/inside", "x");
    WriteFile("save.json", "old");
    WriteFile("save.json.tmp/inside", "x");
    const struct
    {
        const char* what;
        std::function<bool(std::error_code*)> write;
        std::errc reason;
    } cases[] = {
        {"in place, no file", [](std::error_code* why) { return Torvane::WriteInPlace("Missing.bin", {{0, "x"}}, why); },
         std::errc::no_such_file_or_directory},
        {"in place, a folder", [](std::error_code* why) { return Torvane::WriteInPlace("Folder", {{0, "x"}}, why); },
         std::errc::is_a_directory},
        {"a new file in no folder",
         [](std::error_code* why) { return Torvane::WriteAndSync("Nowhere/new.json", "x", why); },
         std::errc::no_such_file_or_directory},
        {"whole, a folder where it is written aside",
         [](std::error_code* why) { return Torvane::WriteFileAtomic("save.json", "new", std::cout, why); },
         std::errc::is_a_directory},
    };
    testsupport::CaptureOutput capture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::error_code why;
        EXPECT_FALSE(c.write(&why));
        EXPECT_EQ(why, c.reason) << why.message();
    }
    EXPECT_NE(capture.Out().find("Failed to open file for writing: save.json (Is a directory)"), std::string::npos)
        << capture.Out();
    EXPECT_EQ(ReadFile("save.json"), "old");
}

TEST(SafeFile, AFileWrittenWholeKeepsThePermissionsOfTheFileItReplaces)
{
    // A world received read-only keeps its files so once saved, as its region files do: the new file
    // takes the old one's permissions. A new file, or one in place of a link, gets the usual ones.
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        std::function<void()> make; // what is at "save.json" before
        bool keeps;                 // it gets 0444 / 0640 back, else the usual permissions
    } cases[] = {
        {"a read-only file", [] { WriteFile("save.json", "old"); fs::permissions("save.json", fs::perms(0444)); }, true},
        {"no file", [] {}, false},
        {"a link to a read-only file",
         []
         {
             WriteFile("elsewhere.json", "old");
             fs::permissions("elsewhere.json", fs::perms(0444));
             fs::create_symlink("elsewhere.json", "save.json");
         },
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        c.make();
        const mode_t mask = ::umask(022);
        testsupport::CaptureOutput capture;
        bool written = false;
        {
            testsupport::OrdinaryUser user;
            written = Torvane::WriteFileAtomic("save.json", "new");
        }
        ::umask(mask);
        EXPECT_TRUE(written) << capture.Out();
        EXPECT_EQ(ReadFile("save.json"), "new");
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status("save.json")));
        EXPECT_EQ(fs::symlink_status("save.json").permissions(), fs::perms(c.keeps ? 0444 : 0644));
        if (fs::exists("elsewhere.json"))
        {
            EXPECT_EQ(ReadFile("elsewhere.json"), "old");
        }
    }
    // A file staged beside the one it will replace, as a save stages each of its files.
    TempWorkDir dir(false);
    WriteFile("Player.json", "old");
    fs::permissions("Player.json", fs::perms(0640));
    ASSERT_TRUE(Torvane::WriteAndSync("Player.json.saving", "new", nullptr, "Player.json"));
    EXPECT_EQ(fs::status("Player.json.saving").permissions(), fs::perms(0640));
}

TEST(SafeFile, APrivateCopyThatCannotBeMadeTellsItsOwnReason)
{
    // A read-only file in a folder the game may write is patched in a copy; where the copy cannot
    // be written whole (a full disk, here a file-size limit), that is the reason given, not the
    // file's permissions.
    namespace fs = std::filesystem;
    TempWorkDir dir(false);
    WriteFile("Regions/4_1.bin", std::string(200000, 'r'));
    fs::permissions("Regions/4_1.bin", fs::perms(0444));
    struct rlimit was = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // The write past the limit fails instead of ending the process.
    struct sigaction ignore = {}, oldSignal = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &oldSignal), 0);
    std::error_code why;
    bool written = true;
    {
        testsupport::OrdinaryUser user;
        struct rlimit small = was;
        small.rlim_cur = 100000;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        written = Torvane::WriteInPlace("Regions/4_1.bin", {{2, "AB"}}, &why);
        ::setrlimit(RLIMIT_FSIZE, &was);
    }
    ::sigaction(SIGXFSZ, &oldSignal, nullptr);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, std::errc::file_too_large) << why.message();
    EXPECT_EQ(ReadFile("Regions/4_1.bin"), std::string(200000, 'r'));
    EXPECT_FALSE(fs::exists("Regions/4_1.bin.saving")) << "a copy stayed behind";
}
