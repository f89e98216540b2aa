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
