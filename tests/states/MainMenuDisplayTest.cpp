// The main menu at 1280 x 720: its buttons answer at the places the whole-game tests click, any
// mouse button works, the pointer cursor follows the buttons, and only the first menu fades in.
#include "ScreenTestKit.h"
#include "states/StateMainMenu.h"

using screentest::Screens;

namespace
{
// Where the buttons sit at 1280 x 720 (the layout's 1920 x 1080 places times 2/3).
const sf::Vector2i kPlay(640, 328);
// In the layout this is 960, 540: 960 x 2/3 = 640 and 540 x 2/3 = 360.
const sf::Vector2i kSettings(640, 360);
const sf::Vector2i kQuit(640, 424);
const sf::Vector2i kNowhere(640, 600);
} // namespace

class MainMenu : public Screens
{
};

TEST_F(MainMenu, ButtonsAnswerWhereTheyAreDrawn)
{
    const struct
    {
        sf::Vector2i at;
        sf::Mouse::Button button;
        const char* screenAfter; // null: the window closes
        const char* logLine;
    } cases[] = {
        {kPlay, sf::Mouse::Left, "Select World", "Loaded GameState: Select World"},
        {kPlay, sf::Mouse::Right, "Select World", "Loaded GameState: Select World"},
        {kSettings, sf::Mouse::Left, "Settings", "Loaded GameState: Settings"},
        {kNowhere, sf::Mouse::Left, "Main Menu", nullptr},
        {kQuit, sf::Mouse::Left, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        // The quit row closes the window, so a row placed after it needs a new game; while the
        // window is open, the running game just returns to the main menu. Exists() is asked first,
        // so Instance() is not called without a game.
        if (!Torvane::Game::Exists() || !Torvane::Game::Instance().GetWindow().isOpen())
            Start<StateMainMenu>();
        else
            Torvane::Game::Instance().SetState<StateMainMenu>();
        Frames(2);
        // The captured output grows from row to row. Both play rows expect the same line, so the
        // search starts at this offset; otherwise the left click's line would also satisfy the
        // right click's row.
        const size_t logBefore = capture.Out().size();
        Torvane::Game::Instance().GetState<StateMainMenu>()->UpdateAt(0.016f, c.at);
        Press(c.at, c.button);
        if (c.screenAfter)
        {
            EXPECT_EQ(Current(), c.screenAfter);
            EXPECT_TRUE(Torvane::Game::Instance().GetWindow().isOpen());
        }
        else
            EXPECT_FALSE(Torvane::Game::Instance().GetWindow().isOpen());
        if (c.logLine)
        {
            EXPECT_NE(capture.Out().find(c.logLine, logBefore), std::string::npos) << capture.Out();
        }
    }
}

TEST_F(MainMenu, TheSelectorCursorShowsOverButtonsOnly)
{
    Start<StateMainMenu>();
    // The same menu is updated for each place, so the order matters: the index has to fall back to
    // 0 after the play button and rise again on quit.
    for (const auto& [at, index] : {std::pair{kPlay, 1}, {kNowhere, 0}, {kQuit, 1}, {kSettings, 1}})
    {
        auto menu = Torvane::Game::Instance().GetState<StateMainMenu>();
        menu->UpdateAt(0.016f, at);
        EXPECT_EQ(menu->cursorIndex, index) << at.x << "," << at.y;
    }
}

TEST_F(MainMenu, OnlyTheFirstMenuFadesInFromBlack)
{
    // The flag is global and outlives a menu, so the test sets it instead of relying on what ran
    // before.
    menuFadeIn = true;
    Start<StateMainMenu>(0);
    auto menu = Torvane::Game::Instance().GetState<StateMainMenu>();
    EXPECT_FALSE(menu->fade.IsFinished());
    EXPECT_EQ(menu->fadeRect.getSize(), sf::Vector2f(1280, 720));
    // Half of the half second. The alpha is only required to lie strictly between 0 and 255, which
    // leaves the exact curve and rounding free.
    menu->UpdateAt(0.25f, {0, 0});
    const sf::Uint8 halfway = menu->fadeRect.getFillColor().a;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 255);
    EXPECT_TRUE(menuFadeIn);
    menu->UpdateAt(0.3f, {0, 0}); // the half second is over
    EXPECT_EQ(menu->fadeRect.getFillColor().a, 0);
    // 0.25 + 0.3 = 0.55 already ends the fade; the flag is checked only after this further update,
    // so clearing it one update late is accepted.
    menu->UpdateAt(0.01f, {0, 0});
    EXPECT_FALSE(menuFadeIn);

    Torvane::Game::Instance().SetState<StateMainMenu>();
    // SetState put a new menu in place, so it is fetched again; the old pointer would still show
    // the first menu's fade.
    menu = Torvane::Game::Instance().GetState<StateMainMenu>();
    EXPECT_TRUE(menu->fade.IsFinished()); // nothing to fade
    menu->UpdateAt(0.01f, {0, 0});
    EXPECT_FALSE(menuFadeIn);
}

TEST_F(MainMenu, TheSceneStaysTheSameFromOneMenuScreenToTheNext)
{
    MenuBackground::State().switchTimer = 0.0f;
    Start<StateMainMenu>();
    const uint32_t shown = MenuBackground::State().shownIndex;
    // Without a scene here, the comparison at the end could pass with kNone on both sides.
    ASSERT_NE(shown, MenuBackground::kNone);
    auto menu = Torvane::Game::Instance().GetState<StateMainMenu>();
    EXPECT_FALSE(menu->menuBackground.layers.empty());
    EXPECT_TRUE(menu->menuBackground.incomingLayers.empty()); // no fade on the way in

    MenuBackground::State().switchTimer = 0.0f;
    menu->UpdateAt(0.016f, kPlay);
    Press(kPlay);
    // State() is shared by the menu screens, which is how the index can be compared after the
    // click has left the main menu.
    EXPECT_EQ(MenuBackground::State().shownIndex, shown);
}
