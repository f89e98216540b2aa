// The menu background's choices that need no window: the weighted pick and which files make up
// a scene's layers.
#include "states/MenuBackground.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

TEST(MenuBackground, EachSceneIsPickedInProportionToItsWeight)
{
    const auto& entries = MenuBackground::DefaultEntries();
    // Every draw from [0, 100) lands on exactly one scene; the counts are the weights.
    std::map<uint32_t, int> hits;
    // The weights add up to 100, so r from 0 to 99 covers each draw once. A scene that is never
    // picked has no key in hits, and the comparison of the maps fails for it too.
    for (int r = 0; r < 100; ++r)
        ++hits[MenuBackground::PickIndex(entries, r)];
    const std::map<uint32_t, int> weights = {{0, 15}, {1, 20}, {2, 15}, {3, 15}, {4, 20}, {5, 10}, {6, 5}};
    EXPECT_EQ(hits, weights);

    // Mostly the first and last draws of a scene's range, found from the running sum of the
    // weights: Caves starts at 15 + 20 + 15 + 15 = 65, and Deep_Caves 20 later at 85.
    const struct
    {
        int r;
        const char* scene;
    } edges[] = {{0, "Sky"},    {14, "Sky"},        {15, "Plains"}, {34, "Plains"}, {35, "Mountains"},
                 {65, "Caves"}, {85, "Deep_Caves"}, {95, "Hell"},   {99, "Hell"}};
    for (const auto& e : edges)
        EXPECT_EQ(entries[MenuBackground::PickIndex(entries, e.r)].name, e.scene) << e.r;
    // Past the total there is no scene: the first one stands in.
    EXPECT_EQ(MenuBackground::PickIndex(entries, 100), 0u);
    // An empty list also gives 0, which is no valid index there, so a caller has to check for
    // entries before using it.
    EXPECT_EQ(MenuBackground::PickIndex({}, 0), 0u);
}

TEST(MenuBackground, RandomPicksStayAmongTheScenes)
{
    MenuBackground background;
    // With no entries size() would be 0, and no index could be below it.
    background.entries = MenuBackground::DefaultEntries();
    for (int i = 0; i < 200; ++i)
        EXPECT_LT(background.PickRandom(), background.entries.size());
}

TEST(MenuBackground, ASceneIsTheFilesStartingWithItsNameBackToFront)
{
    testsupport::TempWorkDir dir{false};
    const fs::path folder = "Backgrounds";
    // Written out of order, since a directory listing promises none: the sorted result has to come
    // from LayerFiles. "Deep_Caves_0.png" contains "Caves" but does not start with it, so it must
    // stay out of that scene.
    for (const char* name : {"Caves_2.png", "Caves_0.png", "Deep_Caves_0.png", "Caves_1.png", "Sky_0.png"})
        testsupport::WriteFile(folder / name, "");
    fs::create_directories(folder / "Caves_folder"); // not a file: not a layer

    EXPECT_EQ(MenuBackground::LayerFiles(folder, "Caves"),
              (std::vector<std::string>{"Caves_0.png", "Caves_1.png", "Caves_2.png"}));
    EXPECT_EQ(MenuBackground::LayerFiles(folder, "Deep_Caves"),
              (std::vector<std::string>{"Deep_Caves_0.png"}));
    EXPECT_TRUE(MenuBackground::LayerFiles(folder, "Hell").empty());
}

TEST(MenuBackground, AMissingFolderGivesNoLayersAndALogLine)
{
    testsupport::TempWorkDir dir{false};
    testsupport::CaptureOutput capture;
    EXPECT_TRUE(MenuBackground::LayerFiles("Nowhere", "Sky").empty());
    EXPECT_NE(capture.Out().find("Failed to list menu backgrounds: Nowhere"), std::string::npos)
        << capture.Out();
}

TEST(MenuBackground, EveryGeneratedSceneHasLayers)
{
    // This one reads the real assets, so a scene renamed in the entries but not in its files fails
    // here.
    const fs::path folder = testsupport::AssetsDir() / MenuBackground::kFolder;
    for (const auto& entry : MenuBackground::DefaultEntries())
        EXPECT_FALSE(MenuBackground::LayerFiles(folder, entry.name).empty()) << entry.name;
}
