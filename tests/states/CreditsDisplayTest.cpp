// The credits at 1280 x 720: the lines of the language's file scroll up, and once the last one
// has passed the middle the screen waits, fades to black and returns to the main menu, which
// fades in; a missing file ends the same way instead of waiting for a line that never comes.
#include "ScreenTestKit.h"
#include "states/StateCredits.h"
#include "states/StateMainMenu.h"
#include "engine/UIScale.h"

using screentest::Screens;

class Credits : public Screens
{
protected:
    StateCredits& Screen() { return *Torvane::Game::Instance().GetState<StateCredits>(); }

    // Half-second steps until the screen asks for the main menu (at most a few minutes of play).
    int StepsToTheMenu()
    {
        for (int step = 1; step < 600; ++step)
        {
            Screen().Update(0.5f);
            if (Torvane::Game::Instance().HasRequestedSwitch()) return step;
        }
        return -1;
    }
};

TEST_F(Credits, ScrollToTheEndThenFadeBackToTheMenu)
{
    Torvane::Settings::Instance().Language = 1;
    // No frame of the game loop runs here: its steps follow the wall clock, and a slow start
    // would eat into the start delay. Time is driven by the test's own fixed steps.
    Start<StateCredits>(0);
    ASSERT_FALSE(Screen().lines.empty());
    const std::string first = "-- Cindrake --";
    EXPECT_EQ(Screen().lines.front().text.getString(), sf::String::fromUtf8(first.begin(), first.end()));
    EXPECT_EQ(Screen().lines[2].text.getString(), "- Programmation -"); // the French file
    EXPECT_FALSE(Screen().EndReached());

    // Headings are drawn larger than names; rows are 30 scaled pixels apart from below the edge.
    const float s = Torvane::UIScale(1.0f);
    ASSERT_GT(s, 0.0f);
    EXPECT_EQ(Screen().lines[0].text.getCharacterSize(), static_cast<unsigned>(30.0f * s));
    EXPECT_EQ(Screen().lines[2].text.getCharacterSize(), static_cast<unsigned>(30.0f * s));
    EXPECT_EQ(Screen().lines[3].text.getCharacterSize(), static_cast<unsigned>(26.0f * s));
    const size_t last = Screen().lines.size() - 1;
    const float startY = Screen().lines.back().position.y;
    EXPECT_FLOAT_EQ(startY, 720.0f + 15.0f + 30.0f * s * static_cast<float>(last));

    // Three seconds of waiting, then 75 scaled pixels a second.
    Screen().Update(2.5f);
    EXPECT_FLOAT_EQ(Screen().lines.back().position.y, startY);
    Screen().Update(0.5f); // the delay runs out and the scroll starts in the same step
    EXPECT_NEAR(Screen().lines.back().position.y, startY - 37.5f * s, 0.01f);
    Screen().Update(1.0f);
    EXPECT_NEAR(Screen().lines.back().position.y, startY - 112.5f * s, 0.01f);

    // Quarter-second steps until the last line passes the middle.
    int steps = 0;
    while (!Screen().EndReached() && steps < 10000)
    {
        Screen().Update(0.25f);
        ++steps;
    }
    ASSERT_TRUE(Screen().EndReached());
    EXPECT_LT(Screen().lines.back().position.y, 360.0f);
    const float endY = Screen().lines.back().position.y;

    // The end waits three seconds (twelve steps) without scrolling, then fades out.
    for (int i = 0; i < 12; ++i)
    {
        Screen().Update(0.25f);
        EXPECT_FALSE(Screen().fadeOutStarted) << "after " << (i + 1) * 0.25f << " s";
    }
    EXPECT_FLOAT_EQ(Screen().lines.back().position.y, endY);
    Screen().Update(0.25f);
    EXPECT_TRUE(Screen().fadeOutStarted);
    EXPECT_FALSE(Torvane::Game::Instance().HasRequestedSwitch());

    menuFadeIn = false;
    EXPECT_GT(StepsToTheMenu(), 0);
    Frames(1);
    EXPECT_EQ(Current(), "Main Menu");
    EXPECT_TRUE(menuFadeIn);
}

TEST_F(Credits, WithoutItsFileTheScreenStillEnds)
{
    std::filesystem::remove("Assets");
    screentest::MakeAssetsFolder();
    std::filesystem::remove("Assets/Lang");
    std::filesystem::create_directories("Assets/Lang");
    for (const char* file : {"EN_US.lang", "FR_FR.lang"})
        std::filesystem::create_symlink(testsupport::AssetsDir() / "Lang" / file,
                                        std::filesystem::path("Assets/Lang") / file);

    Start<StateCredits>();
    EXPECT_NE(capture.Err().find("Failed to open file: Assets/Lang/Credits-EN_US.lang"), std::string::npos);
    EXPECT_TRUE(Screen().lines.empty());
    EXPECT_GT(StepsToTheMenu(), 0);
}

TEST_F(Credits, AnyKeyButF11LeavesAtOnce)
{
    Start<StateCredits>();
    Key(sf::Keyboard::F11);
    Frames(1);
    EXPECT_EQ(Current(), "Credits");
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(Current(), "Main Menu");
}
