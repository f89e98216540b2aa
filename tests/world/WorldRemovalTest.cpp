// Deleting a world from the list: whole or not at all, the world's own folder and nothing else.
#include "support/TestSupport.h"
#include "world/WorldRemoval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::CaptureOutput;
using testsupport::FolderContents;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Result = WorldRemoval::Outcome::Result;

namespace
{
const fs::path kWorlds = "Saves/Worlds";

void MakeWorld(const fs::path& folder)
{
    WriteFile(folder / "settings.bin", std::string(53, 'h'));
    WriteFile(folder / "Inventory.json", "[]");
    WriteFile(folder / "Regions/0_0.bin", std::string(9225, 'r'));
}
} // namespace

TEST(WorldRemoval, AWorldGoesWholeOrNotAtAll)
{
    // A world the game may remove goes with everything in it; one holding a folder the game may not
    // change (its Regions, received read-only) keeps every file and its name, and says what and why.
    // A world that is a link goes as the link. Other worlds are not touched.
    const struct
    {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> make;
        bool ordinaryUser; // deleted as an ordinary user (permissions do not bind root)
        Result result;
    } cases[] = {
        {"a world", "Road", MakeWorld, false, Result::Deleted},
        {"a world whose name is as long as a file system takes", std::string(250, 'w'), MakeWorld, false,
         Result::Deleted},
        {"a world whose regions may not be removed", "Road",
         [](const fs::path& folder)
         {
             MakeWorld(folder);
             fs::permissions(folder / "Regions", fs::perms(0555));
         },
         true, Result::NotDeleted},
        {"a world that is a link",
         "Linked",
         [](const fs::path& folder)
         {
             MakeWorld("Elsewhere");
             fs::create_directory_symlink(fs::absolute("Elsewhere"), folder);
         },
         false, Result::Deleted},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        MakeWorld(kWorlds / "Other");
        const fs::path folder = kWorlds / c.name;
        c.make(folder);
        const auto before = FolderContents("Saves");
        const auto other = FolderContents(kWorlds / "Other");
        const auto elsewhere = FolderContents("Elsewhere");
        CaptureOutput out;
        WorldRemoval::Outcome outcome;
        {
            std::optional<testsupport::OrdinaryUser> user;
            if (c.ordinaryUser) user.emplace();
            outcome = WorldRemoval::Delete(folder);
        }
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(FolderContents("Elsewhere"), elsewhere) << "what a link led to was touched";
        EXPECT_EQ(FolderContents(kWorlds / "Other"), other);
        if (c.result == Result::Deleted)
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(kWorlds))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"Other"}) << "something was left aside";
            continue;
        }
        fs::permissions(folder / "Regions", fs::perms(0755));
        EXPECT_EQ(FolderContents("Saves"), before) << "part of the world was removed, or its name changed";
        EXPECT_EQ(outcome.file, folder / "Regions");
        EXPECT_EQ(outcome.reason, std::errc::permission_denied) << outcome.reason.message();
    }
}

TEST(WorldRemoval, WhatADeleteCutShortLeftAsideGoesTheNextTime)
{
    // A kill after the world was moved aside: it is no longer listed, its name is free, and the
    // next showing of the list removes the rest. Nothing else in the worlds folder goes.
    TempWorkDir dir(false);
    MakeWorld(kWorlds / ".deleting-Road");
    MakeWorld(kWorlds / ".deleting-Road-2");
    MakeWorld(kWorlds / "Road");
    WriteFile(kWorlds / "deleting-Road", "not one of ours");
    EXPECT_TRUE(WorldRemoval::IsAside(".deleting-Road"));
    EXPECT_FALSE(WorldRemoval::IsAside("deleting-Road"));
    CaptureOutput out;
    WorldRemoval::FinishCutDeletes(kWorlds);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(kWorlds))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Road", "deleting-Road"}));
    EXPECT_NE(out.Out().find("Removed the rest of a deleted World: Saves/Worlds/.deleting-Road"), std::string::npos);
}
