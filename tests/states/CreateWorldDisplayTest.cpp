// The world creation screen: which names may be created, what the create button hands to the
// loading screen, and the other controls.
#include "ScreenTestKit.h"
#include "states/StateCreateWorld.h"
#include "states/StateLoading.h"

#include <limits>

namespace fs = std::filesystem;
using screentest::Screens;

// Drives the world creation screen with typed text and presses, then reads the fields of that
// screen or of the loading screen that follows. SetUp puts a world, a bare folder and a plain file
// among the saved worlds before the screen opens, so that their names are taken. The helpers set
// the focus and hover flags directly, so a press acts on the control a test has chosen, wherever
// that control is drawn. Tests that press the create button call HoldLoading before the first
// press.
class CreateWorld : public Screens
{
protected:
    void SetUp() override
    {
        Screens::SetUp();
        fs::create_directories("Saves/Worlds/Complete/Regions");
        testsupport::WriteFile("Saves/Worlds/Complete/settings.bin", "x");
        fs::create_directories("Saves/Worlds/Unfinished");
        testsupport::WriteFile("Saves/Worlds/notes", "x");
        Start<StateCreateWorld>();
    }

    // Looked up on each call, because a test may replace the screen with SetState, and a pointer
    // taken earlier would then be to the old one.
    std::shared_ptr<StateCreateWorld> Screen()
    {
        return Torvane::Game::Instance().GetState<StateCreateWorld>();
    }

    // Focuses the name box alone while typing, so the text cannot land in the seed box. The old
    // value is cleared first, so calls do not build on each other, and an empty name leaves the
    // box empty.
    void TypeName(const std::string& name)
    {
        auto screen = Screen();
        screen->nameBox.active = true;
        screen->seedBox.active = false;
        screen->nameBox.value.clear();
        Type(name);
        screen->nameBox.active = false;
    }

    // Does not touch the name box's focus, so that box must already be inactive, as TypeName
    // leaves it; otherwise both boxes would be active while the seed is typed.
    void TypeSeed(const std::string& seed)
    {
        auto screen = Screen();
        screen->seedBox.active = true;
        screen->seedBox.value.clear();
        Type(seed);
        screen->seedBox.active = false;
    }

    // Every button of the screen unhovered, whatever the last frame saw.
    void Unhover()
    {
        auto screen = Screen();
        // A control added to the screen has to be listed here too, or its hover flag could survive
        // and catch a press meant for another control.
        for (bool* hovered :
             {&screen->bonusChestBox.hovered, &screen->createButton.hovered, &screen->cancelButton.hovered,
              &screen->sizeSelector.previousArrow.hovered, &screen->sizeSelector.nextArrow.hovered})
            *hovered = false;
    }

    // Clears the other hover flags first, so the press can only act on the create button.
    void PressCreate()
    {
        Unhover();
        Screen()->createButton.hovered = true;
        Press();
    }

    std::vector<std::string> Worlds()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("Saves/Worlds"))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CreateWorld, NamesThatAreTakenOrCannotBeFoldersDisableCreation)
{
    const struct
    {
        std::string typed;
        bool refused;
    } cases[] = {
        {"Fresh", false},     {"", false}, // the default name, which no entry has
        {"complete", true},                // an existing world in other letter case
        {"UNFINISHED", true},              // a folder that is not a world yet still holds the name
        {"notes", true},                   // so does a plain file
        {"..", true},         {".", true},    {" spaced", true},
        {"dotted.", true},    {"a/b", false}, // the box never takes the slash: "ab"
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        TypeName(c.typed);
        auto screen = Screen();
        // The verdict shows in three places that must agree: the flag, the disabled button and the
        // colour of the box.
        EXPECT_EQ(screen->nameTaken, c.refused);
        EXPECT_EQ(screen->createButton.disabled, c.refused);
        EXPECT_EQ(screen->nameBox.activeColour, c.refused ? sf::Color::Red : sf::Color::White);
    }
    TypeName("a/b");
    // Shows why "a/b" is accepted: the slash was dropped on typing, so the name checked was "ab".
    EXPECT_EQ(Screen()->nameBox.value, "ab");
}

TEST_F(CreateWorld, ARefusedNameCreatesNothing)
{
    HoldLoading();
    // One name that cannot be a folder, one existing world and one plain file.
    for (const char* name : {"..", "Complete", "notes"})
    {
        SCOPED_TRACE(name);
        TypeName(name);
        PressCreate();
        EXPECT_EQ(Current(), "Create World");
    }
    // The same three entries as after SetUp, so no folder was made. Capitals sort before small
    // letters, which puts "notes" last.
    EXPECT_EQ(Worlds(), (std::vector<std::string>{"Complete", "Unfinished", "notes"}));
}

TEST_F(CreateWorld, EmptyBoxesMakeAMediumWorldOfTheDefaultNameAndARandomSeed)
{
    HoldLoading();
    PressCreate();
    auto loading = Torvane::Game::Instance().GetState<StateLoading>();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->worldName, "New World");
    // An empty seed box is handed over as 0, the same value the text "abc" gives in the next test.
    EXPECT_EQ(loading->seed, 0);
    // The size selector starts at index 1, and that index is passed on as the size class.
    EXPECT_EQ(loading->sizeClass, 1);
    EXPECT_FALSE(loading->bonusChest);
}

TEST_F(CreateWorld, TheCreateButtonHandsOverNameSeedSizeAndChest)
{
    const struct
    {
        std::string seedText;
        // Leading digits count and the rest is dropped, so "42abc" gives 42 and "abc" gives 0.
        // Sixteen nines still fit in the box but not in 32 bits, so the seed is held at 2147483647
        // and a line is logged.
        int32_t seed;
        bool clampedLine;
    } cases[] = {
        {"12345", 12345, false},
        {"-77", -77, false},
        {"42abc", 42, false},
        {"abc", 0, false},
        {"9999999999999999", std::numeric_limits<int32_t>::max(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.seedText);
        // The round before ended on the loading screen, so each round opens a new creation screen
        // with its defaults.
        Torvane::Game::Instance().SetState<StateCreateWorld>();
        // Loading is held only when the game is not loading already, so later rounds do not ask
        // for it twice.
        if (!Torvane::Game::Instance().IsLoading()) HoldLoading();
        auto screen = Screen();
        Unhover();
        TypeName("Road");
        TypeSeed(c.seedText);
        // Not the default of 1, so the size class checked below must come from the selector.
        screen->sizeSelector.index = 0;
        screen->bonusChestBox.hovered = true;
        Press(); // ticks the box and does nothing else
        EXPECT_TRUE(screen->bonusChestBox.toggled);
        EXPECT_EQ(Current(), "Create World");
        screen->bonusChestBox.hovered = false;
        // The captured output grows over all rounds. Searching from this offset keeps a line
        // logged in one round from counting in another.
        const size_t logBefore = capture.Out().size();
        PressCreate();

        auto loading = Torvane::Game::Instance().GetState<StateLoading>();
        ASSERT_TRUE(loading);
        EXPECT_EQ(loading->worldName, "Road");
        EXPECT_EQ(loading->seed, c.seed);
        EXPECT_EQ(loading->sizeClass, 0);
        EXPECT_TRUE(loading->bonusChest);
        EXPECT_EQ(capture.Out().find("Seed out of range", logBefore) != std::string::npos, c.clampedLine);
    }
}

TEST_F(CreateWorld, BoxesStopAtSixteenCharacters)
{
    TypeName("abcdefghijklmnopqrstuvwxyz");
    TypeSeed("123456789012345678901234");
    // The first sixteen of the 26 letters stay and later ones are ignored; typing on does not push
    // the earlier ones out.
    EXPECT_EQ(Screen()->nameBox.value, "abcdefghijklmnop");
    EXPECT_EQ(Screen()->seedBox.value, "1234567890123456");
}

TEST_F(CreateWorld, TheChestBoxTogglesAndTheSizeStepsWithItsArrows)
{
    auto screen = Screen();
    Unhover();
    EXPECT_EQ(screen->sizeSelector.index, 1u);
    // Two presses on the same box: the first ticks it, the second clears it.
    for (bool expected : {true, false})
    {
        screen->bonusChestBox.hovered = true;
        Press();
        EXPECT_EQ(screen->bonusChestBox.toggled, expected);
    }
    screen->bonusChestBox.hovered = false;
    screen->sizeSelector.nextArrow.hovered = true;
    Press();
    EXPECT_EQ(screen->sizeSelector.index, 2u);
    // Cleared before the other arrow is hovered, so the presses below step back only.
    screen->sizeSelector.nextArrow.hovered = false;
    screen->sizeSelector.previousArrow.hovered = true;
    Press();
    Press();
    Press();
    // Three steps back from 2 go to 1, 0 and then 3, the last of four sizes.
    EXPECT_EQ(screen->sizeSelector.index, 3u); // wrapped past "small"
}

TEST_F(CreateWorld, CancelAndEscapeGoBackToTheList)
{
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(Current(), "Select World");
    // Escape has left the creation screen, so it is opened again to try the cancel button.
    Torvane::Game::Instance().SetState<StateCreateWorld>();
    Unhover();
    Screen()->cancelButton.hovered = true;
    Press();
    EXPECT_EQ(Current(), "Select World");
}

TEST_F(CreateWorld, ABoxTakesFocusFromAClickInsideIt)
{
    auto screen = Screen();
    // The name box's frame at 1280 x 720.
    const sf::FloatRect frame = screen->nameBox.background.getGlobalBounds();
    EXPECT_NEAR(frame.left, 460.0f, 1.0f);
    EXPECT_NEAR(frame.top, 272.0f, 1.0f);
    Unhover();
    // This press goes to a real position, 40 pixels in from the left edge and halfway down,
    // because focus depends on where the click lands and not on a hover flag.
    Press({static_cast<int>(frame.left + 40), static_cast<int>(frame.top + frame.height / 2)});
    EXPECT_TRUE(screen->nameBox.active);
    EXPECT_FALSE(screen->seedBox.active);
    Type("Typed");
    EXPECT_EQ(screen->nameBox.value, "Typed");
    // Text goes to the focused box alone, so the seed box stays empty.
    EXPECT_EQ(screen->seedBox.value, "");
}

TEST_F(CreateWorld, TypedTextKeepsTheTextColourWhenTheBoxLosesFocus)
{
    auto screen = Screen();
    // The colour of the hint that an empty box shows.
    const sf::Color grey(176, 176, 176, 255);
    const struct
    {
        const char* name;
        const char* seed;
        sf::Color nameColour, seedColour;
    } cases[] = {
        {"", "", grey, grey},                                // both hints
        {"Fresh", "", sf::Color::White, grey},               // typed name, seed hint
        {"", "1234", grey, sf::Color::White},                // name hint, typed seed
        {"complete", "5", sf::Color::Red, sf::Color::White}, // a taken name stays red
    };
    for (const auto& c : cases)
    {
        TypeName(c.name);
        TypeSeed(c.seed);
        // The colours matter here only while neither box has focus, so the test stops if a helper
        // left one active.
        ASSERT_FALSE(screen->nameBox.active);
        ASSERT_FALSE(screen->seedBox.active);
        // The label colours are read after a frame has run, so that the screen has taken in the
        // new text and the lost focus.
        Frames(1);
        EXPECT_EQ(screen->nameBox.label.colour, c.nameColour) << c.name << " / " << c.seed;
        EXPECT_EQ(screen->seedBox.label.colour, c.seedColour) << c.name << " / " << c.seed;
    }
}
