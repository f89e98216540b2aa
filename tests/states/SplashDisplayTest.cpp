// The splash: a key skips each phase, it reaches the main menu on its own, a missing movie goes
// straight from the logo to the menu, and the intro music starts once.
#include "ScreenTestKit.h"
#include "engine/CurrentMusic.h"
#include "engine/GameSplash.h"
#include "states/StateMainMenu.h"

using screentest::Screens;
using Splash = Torvane::GameSplash<StateMainMenu>;

class SplashScreen : public Screens
{
protected:
    Splash& Screen() { return *Torvane::Game::Instance().GetState<Splash>(); }
};

TEST_F(SplashScreen, AKeySkipsTheLogoThenTheMovie)
{
    Start<Splash>();
    EXPECT_EQ(Current(), "SplashScreen");
    EXPECT_EQ(Screen().phase, 0);
    // A mouse click does nothing.
    Press();
    EXPECT_EQ(Screen().phase, 0);
    Key(sf::Keyboard::Space);
    EXPECT_EQ(Screen().phase, 1);
    EXPECT_EQ(Screen().movie.getStatus(), Torvane::Movie::Playing);
    Frames(2);
    EXPECT_GT(Screen().movie.framesShown(), 0u);
    Key(sf::Keyboard::Enter);
    EXPECT_EQ(Current(), "Main Menu");
}

TEST_F(SplashScreen, ReachesTheMainMenuOnItsOwn)
{
    Start<Splash>();
    // The logo fades in for 2 s and out for 2 s.
    Screen().Update(2.0f);
    EXPECT_EQ(Screen().logo.getColor().a, 255);
    Screen().Update(2.0f);
    EXPECT_EQ(Screen().phase, 0);
    Screen().Update(0.01f);
    EXPECT_EQ(Screen().phase, 1);
    // The movie plays to its end and stops by itself.
    Screen().movie.advance(10.0f);
    EXPECT_EQ(Screen().movie.getStatus(), Torvane::Movie::Stopped);
    EXPECT_EQ(Screen().movie.framesShown(), 75u);
    Frames(1);
    EXPECT_EQ(Current(), "Main Menu");
}

TEST_F(SplashScreen, AMissingMovieGoesFromTheLogoToTheMenu)
{
    // Assets without the splash movie (the logo is still there).
    std::filesystem::remove("Assets");
    screentest::MakeAssetsFolder();
    std::filesystem::remove("Assets/Splash");
    std::filesystem::create_directories("Assets/Splash");
    std::filesystem::create_symlink(testsupport::AssetsDir() / "Splash/Mirandel.png",
                                    "Assets/Splash/Mirandel.png");

    Start<Splash>();
    EXPECT_NE(capture.Out().find("Failed to load Splash Intro."), std::string::npos);
    Key(sf::Keyboard::Space);
    Frames(1);
    EXPECT_EQ(Current(), "Main Menu");
}

TEST_F(SplashScreen, TheIntroMusicStartsOnceAndPlaysOn)
{
    Start<Splash>();
    ASSERT_TRUE(Torvane::CurrentMusic::Exists());
    EXPECT_EQ(Torvane::CurrentMusic::Instance().GetPath(), Splash::kMusic);
    sf::Music* music = Torvane::CurrentMusic::Instance().GetMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->getLoop());
    // A second splash leaves the same music playing.
    Torvane::Game::Instance().SetState<Splash>();
    EXPECT_EQ(Torvane::CurrentMusic::Instance().GetMusic(), music);
    Key(sf::Keyboard::Space);
    Key(sf::Keyboard::Space);
    EXPECT_EQ(Current(), "Main Menu");
    EXPECT_EQ(Torvane::CurrentMusic::Instance().GetPath(), Splash::kMusic);
}
