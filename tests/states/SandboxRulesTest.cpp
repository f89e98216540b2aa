// The sandbox's input arithmetic and the tutorial's progress, without a window.
#include "states/SandboxRules.h"
#include "states/Tutorial.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace sandbox;

TEST(SandboxRules, NumberKeysSelectTheHotbarFromLeftToRight)
{
    const struct
    {
        sf::Keyboard::Key key;
        int slot;
    } cases[] = {{sf::Keyboard::Num1, 8}, {sf::Keyboard::Num5, 4}, {sf::Keyboard::Num9, 0},
                 {sf::Keyboard::Num0, -1}, {sf::Keyboard::Numpad1, -1}, {sf::Keyboard::G, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HotbarSlotForKey(c.key), c.slot) << c.key;
}

TEST(SandboxRules, TheWheelStepsTheHotbarRoundTheNineSlots)
{
    EXPECT_EQ(StepHotbar(0, 1.0f), 1);
    EXPECT_EQ(StepHotbar(8, 1.0f), 0);
    EXPECT_EQ(StepHotbar(0, -1.0f), 8);
    EXPECT_EQ(StepHotbar(4, -0.25f), 3);
    EXPECT_EQ(StepHotbar(4, 0.0f), 4);
}

TEST(SandboxRules, ZoomStepsRoundAwayFromZeroAndStayInsideTheLimits)
{
    EXPECT_EQ(RoundAwayFromZero(0.2f), 1.0f);
    EXPECT_EQ(RoundAwayFromZero(-0.2f), -1.0f);
    EXPECT_EQ(RoundAwayFromZero(0.0f), 0.0f);
    EXPECT_EQ(ClampZoomTarget(50.0f, 3.0f, 40.0f, 80.0f), 53.0f);
    EXPECT_EQ(ClampZoomTarget(79.0f, 3.0f, 40.0f, 80.0f), 80.0f);
    EXPECT_EQ(ClampZoomTarget(41.0f, -3.0f, 40.0f, 80.0f), 40.0f);
    EXPECT_FLOAT_EQ(ZoomSetting(40.0f, 40.0f, 80.0f), 0.5f);
    EXPECT_FLOAT_EQ(ZoomSetting(80.0f, 40.0f, 80.0f), 1.5f);
    // A window so small that both limits round to the same zoom does not divide by zero.
    EXPECT_FLOAT_EQ(ZoomSetting(0.0f, 0.0f, 0.0f), 1.0f);
}

TEST(SandboxRules, TheInventoryCellUnderThePoint)
{
    // At 1280 x 720 with s = 0.65 * 2/3 and a hotbar 60 pixels high.
    const sf::Vector2f display(1280.0f, 720.0f);
    const float s = 0.65f * 720.0f / 1080.0f;
    const float h = 60.0f;
    const auto corner = [&](int row, int column)
    {
        return sf::Vector2f(display.x - 35 * s - (9 - column) * 100 * s, display.y - h - 70 * s - (4 - row) * 100 * s);
    };
    const sf::Vector2f inside(1.0f, 1.0f);
    EXPECT_EQ(InventorySlotAt(corner(0, 0) + inside, display, s, h), 0);
    EXPECT_EQ(InventorySlotAt(corner(3, 8) + inside, display, s, h), 35);
    EXPECT_EQ(InventorySlotAt(corner(2, 4), display, s, h), 22); // the left and top edges are inside
    EXPECT_EQ(InventorySlotAt(corner(2, 4) + sf::Vector2f(80 * s, 1.0f), display, s, h), -1); // the gap
    EXPECT_EQ(InventorySlotAt({5.0f, 5.0f}, display, s, h), -1);
}

TEST(SandboxRules, GiveTakesExactlyThreeWordsAndReadsTheCountLikeAtoi)
{
    const struct
    {
        const char* text;
        bool accepted;
        const char* item;
        int quantity;
    } cases[] = {
        {"/give Raw_Iron 1", true, "Raw_Iron", 1},
        {"  /give   Raw_Iron\t12 ", true, "Raw_Iron", 12},
        {"/give Raw_Iron 3abc", true, "Raw_Iron", 3},
        {"/give Raw_Iron abc", true, "Raw_Iron", 0},
        {"/give Raw_Iron -4", true, "Raw_Iron", -4},
        {"/give Raw_Iron 99999999999999", true, "Raw_Iron", 2147483647},
        {"/give Raw_Iron", false, "", 0},
        {"/give Raw_Iron 1 2", false, "", 0},
        {"give Raw_Iron 1", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases)
    {
        const auto give = ParseGive(c.text);
        ASSERT_EQ(give.has_value(), c.accepted) << c.text;
        if (!give) continue;
        EXPECT_EQ(give->item, c.item) << c.text;
        EXPECT_EQ(give->quantity, c.quantity) << c.text;
    }
}

TEST(SandboxRules, SuggestionsFollowWhatWasTypedAfterGive)
{
    const std::vector<std::string> names{"Block_Dirt", "Raw_Gold", "Raw_Iron", "raw_lower"};
    EXPECT_EQ(GiveSuggestions("/give Raw_", names),
              (std::vector<std::string>{"/give Raw_Gold", "/give Raw_Iron"}));
    EXPECT_EQ(GiveSuggestions("/give ", names).size(), names.size());
    EXPECT_TRUE(GiveSuggestions("/give", names).empty());
    EXPECT_TRUE(GiveSuggestions("/take Raw", names).empty());
    EXPECT_TRUE(GiveSuggestions("/give Zzz", names).empty());
}

TEST(TutorialProgress, OnlyTheCurrentStepCompletesAndTheNextComesAfterTheDelay)
{
    Tutorial tutorial;
    tutorial.Trigger(2); // felling a tree before its step
    EXPECT_FALSE(tutorial.advancePending);
    tutorial.Update(0.016f, 1.0f, 0.0f); // moving completes step 0
    EXPECT_TRUE(tutorial.advancePending);
    tutorial.Update(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(tutorial.step, 0u);
    tutorial.Update(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(tutorial.step, 1u);
    EXPECT_FALSE(tutorial.advancePending);
    tutorial.Update(0.016f, 0.0f, 0.5f); // jumping completes step 1
    tutorial.Update(2.0f, 0.0f, 0.0f);
    EXPECT_EQ(tutorial.step, 2u);
    tutorial.Update(5.0f, 1.0f, 1.0f); // moving again does not skip the tree
    EXPECT_EQ(tutorial.step, 2u);
}

// Opening the skill tree completes the last step; the way out of the camp is then told until the
// player is outside it, when the tutorial is finished. Saved meanwhile, the tutorial is back at the
// skill tree's step, whose hint tells the way out as well: the file keeps 0 to 14.
TEST(TutorialProgress, AfterTheSkillTreeTheWayOutIsToldUntilThePlayerHasLeftTheCamp)
{
    testsupport::TempWorkDir dir(false);
    fs::create_directories("World");
    testsupport::CaptureOutput quiet;
    Tutorial tutorial;
    tutorial.step = Tutorial::kSkillTreeStep;
    tutorial.PlayerOutsideCamp(true); // out before the skill tree was opened: nothing yet
    EXPECT_EQ(tutorial.step, Tutorial::kSkillTreeStep);
    EXPECT_FALSE(tutorial.leavingCamp);

    tutorial.On(events::SkillTreeOpened{});
    tutorial.Update(tutorial.advanceDelay, 0.0f, 0.0f);
    EXPECT_EQ(tutorial.step, Tutorial::kSkillTreeStep);
    EXPECT_TRUE(tutorial.leavingCamp);
    tutorial.On(events::SkillTreeOpened{}); // again: the step is done already
    EXPECT_FALSE(tutorial.advancePending);
    for (int frame = 0; frame < 600; ++frame) // ten seconds in the camp
    {
        tutorial.PlayerOutsideCamp(false);
        tutorial.Update(1.0f / 60.0f, 1.0f, 1.0f);
    }
    EXPECT_TRUE(tutorial.leavingCamp);
    ASSERT_TRUE(tutorial.Save("World"));
    Tutorial reloaded;
    reloaded.Load("World");
    EXPECT_EQ(reloaded.step, Tutorial::kSkillTreeStep);
    EXPECT_FALSE(reloaded.leavingCamp);

    tutorial.PlayerOutsideCamp(true);
    EXPECT_EQ(tutorial.step, Tutorial::kFinished);
    EXPECT_FALSE(tutorial.leavingCamp);
    EXPECT_NE(quiet.Out().find("Tutorial finished"), std::string::npos);
    ASSERT_TRUE(tutorial.Save("World"));
    reloaded.Load("World");
    EXPECT_EQ(reloaded.step, Tutorial::kFinished);
    tutorial.PlayerOutsideCamp(true);
    tutorial.Update(5.0f, 1.0f, 1.0f);
    EXPECT_EQ(tutorial.step, Tutorial::kFinished);
}

// The player has left the camp once further from the world's spawn point than the camp reaches,
// on either axis (the physics' units: y up).
TEST(TutorialProgress, ThePlayerHasLeftTheCampPastItsReachOnEitherAxis)
{
    const sf::Vector2f spawn(100.5f, -40.5f);
    const float reach = Tutorial::kCampReach;
    const struct
    {
        sf::Vector2f offset;
        bool outside;
    } cases[] = {
        {{0.0f, 0.0f}, false},         {{-reach + 0.5f, 3.0f}, false}, {{reach - 0.5f, -2.0f}, false},
        {{-reach - 0.5f, 0.0f}, true}, {{reach + 0.5f, 0.0f}, true},   {{0.0f, reach + 0.5f}, true},
        {{2.0f, -reach - 0.5f}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tutorial::OutsideCamp(spawn + c.offset, spawn), c.outside)
            << c.offset.x << ", " << c.offset.y;
}

TEST(TutorialProgress, TheStepIsKeptInTheWorldFolder)
{
    testsupport::TempWorkDir dir(false);
    fs::create_directories("World");
    Tutorial saved;
    saved.step = 9;
    ASSERT_TRUE(saved.Save("World"));
    Tutorial loaded;
    loaded.Load("World");
    EXPECT_EQ(loaded.step, 9u);

    // A new world has no file: the step stays where it was; a file without "step" means 0.
    Tutorial fresh;
    fresh.step = 3;
    fresh.Load("Elsewhere");
    EXPECT_EQ(fresh.step, 3u);
    testsupport::WriteFile("World/TutoProgress.json", "{}");
    fresh.Load("World");
    EXPECT_EQ(fresh.step, 0u);
    // A step past the last is the tutorial finished, one below the first the first (both told).
    testsupport::WriteFile("World/TutoProgress.json", "{\"step\": 20}");
    fresh.Load("World");
    EXPECT_EQ(fresh.step, Tutorial::kFinished);
    EXPECT_EQ(fresh.LoadNotes().size(), 1u);
    testsupport::WriteFile("World/TutoProgress.json", "{\"step\": -1}");
    fresh.Load("World");
    EXPECT_EQ(fresh.step, 0u);
    EXPECT_EQ(fresh.LoadNotes().size(), 1u);
    // No world folder, nothing written.
    EXPECT_FALSE(saved.Save("Missing"));
    EXPECT_FALSE(fs::exists("Missing"));
}

TEST(TutorialProgress, AnUnreadableFileIsSetAsideAndNotWrittenOver)
{
    testsupport::TempWorkDir dir(false);
    fs::create_directories("World");
    for (const char* bad : {"{\"step\": ", "{\"step\": \"three\"}", "[1, 2]", "{\"step\": 2.5}"})
    {
        testsupport::WriteFile("World/TutoProgress.json", bad);
        testsupport::CaptureOutput capture;
        Tutorial tutorial;
        tutorial.step = 5;
        tutorial.Load("World");
        EXPECT_EQ(tutorial.step, 5u) << bad;
        EXPECT_NE(capture.Out().find("Refused tutorial progress"), std::string::npos) << bad;
        EXPECT_EQ(testsupport::ReadFile("World/TutoProgress.json.bad"), bad);
        fs::remove("World/TutoProgress.json.bad");
    }
}
