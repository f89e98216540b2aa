// The credits at 1280 x 720: the lines of the language's file scroll up, and once the last one
// has passed the middle the screen waits, fades to black and returns to the main menu, which
// fades in; a missing file ends the same way instead of waiting for a line that never comes.
#include "ScreenTestKit.h"
#include "states/StateCredits.h"
#include "states/StateMainMenu.h"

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
    Start<StateCredits>();
    ASSERT_FALSE(Screen().lines.empty());
    const std::string first = "-- Cindrake --";
    EXPECT_EQ(Screen().lines.front().text.getString(), sf::String::fromUtf8(first.begin(), first.end()));
    EXPECT_EQ(Screen().lines[2].text.getString(), "- Programmation -"); // the French file
    EXPECT_FALSE(Screen().EndReached());

    const float startY = Screen().lines.back().position.y;
    Screen().Update(2.5f); // still waiting to start
    EXPECT_FLOAT_EQ(Screen().lines.back().position.y, startY);
    menuFadeIn = false;
    const int steps = StepsToTheMenu();
    ASSERT_GT(steps, 0);
    EXPECT_TRUE(Screen().EndReached());
    EXPECT_LT(Screen().lines.back().position.y, 360.0f);
    EXPECT_TRUE(Screen().fadeOutStarted);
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
