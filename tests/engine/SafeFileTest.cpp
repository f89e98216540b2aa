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
    struct Case
    {
        const char* file;
        uintmax_t limit;
        Torvane::ReadFailure failure;
    };
    const Case cases[] = {
        {"Player.json", 2, Torvane::ReadFailure::None},
        {"Large.json", 4097, Torvane::ReadFailure::None},
        {"Missing.json", 4096, Torvane::ReadFailure::Missing},
        // A folder used to escape as the stream's exception at the first read.
        {"Folder.json", 4096, Torvane::ReadFailure::NotAFile},
        {"Linked.json", 4096, Torvane::ReadFailure::NotAFile},
        {"Large.json", 4096, Torvane::ReadFailure::TooLarge},
        {"Player.json", 1, Torvane::ReadFailure::TooLarge},
    };
    for (const Case& c : cases)
    {
        Torvane::ReadFailure failure = Torvane::ReadFailure::Unreadable;
        const std::optional<std::string> text = Torvane::ReadWholeFile(c.file, c.limit, &failure);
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
