#include "engine/SafeFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
