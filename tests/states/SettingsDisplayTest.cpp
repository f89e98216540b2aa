// The settings screen at 1280 x 720: the choices of each tab land in the settings record at once
// and make exactly the "Settings.cfg" they imply (one golden file per tab); each volume row edits
// the volume its label names; leaving writes nothing.
#include "ScreenTestKit.h"
#include "engine/Localization.h"
#include "states/StateMainMenu.h"
#include "states/StateSettings.h"

using screentest::Screens;

namespace
{
// A press on a slider at the given ratio along its bar.
sf::Vector2i AlongBar(const Torvane::SettingsSlider& slider, float ratio)
{
    const float length = slider.scale / 1.5f * slider.barWidth;
    return {static_cast<int>(slider.anchor.x + ratio * length + 0.5f), static_cast<int>(slider.anchor.y)};
}

std::string Golden(const char* name)
{
    return testsupport::ReadFile(testsupport::SourceDir() / "tests/data/settings" / name);
}
} // namespace

class SettingsScreen : public Screens
{
protected:
    StateSettings& Screen() { return *Torvane::Game::Instance().GetState<StateSettings>(); }

    void PressSlider(Torvane::SettingsSlider& slider, float ratio)
    {
        slider.hovered = true;
        Press(AlongBar(slider, ratio));
        slider.hovered = false;
        sf::Event release;
        release.type = sf::Event::MouseButtonReleased;
        release.mouseButton = {sf::Mouse::Left, 0, 0};
        Torvane::Game::Instance().HandleEvent(release);
    }
    // A press while only `hovered` is set, as the frame's update leaves it over one widget.
    void PressOver(bool& hovered)
    {
        hovered = true;
        Press();
        hovered = false;
    }
    void ChooseTab(SettingsTab tab)
    {
        Screen().tabs[static_cast<size_t>(tab)].hovered = true;
        Press();
        Screen().tabs[static_cast<size_t>(tab)].hovered = false;
        ASSERT_EQ(Screen().tab, tab);
    }
};

TEST_F(SettingsScreen, GeneralTabChoicesMakeTheirFile)
{
    Start<StateSettings>();
    PressOver(Screen().languageSelector.nextArrow.hovered);
    // The screen was rebuilt in French and stayed on its tab.
    EXPECT_EQ(Screen().tab, SettingsTab::General);
    EXPECT_EQ(Screen().title.text.getString(), Torvane::Localization::Get("settings.title"));
    EXPECT_EQ(Torvane::Settings::Instance().Language, 1u);
    const std::string french = "Param\xC3\xA8tres";
    EXPECT_EQ(Screen().title.text.getString(), sf::String::fromUtf8(french.begin(), french.end()));
    PressSlider(Screen().simulationSlider, 0.55f); // 1.5 + 0.55 × 3.5 = 3.43, snapped to 3.5
    PressSlider(Screen().zoomSlider, 0.31f);       // 0.81, snapped to 0.8
    PressOver(Screen().uiScaleSelector.nextArrow.hovered);
    PressOver(Screen().hintsBox.hovered);
    Torvane::Game::Instance().Shutdown(); // the game writes the file when it ends
    EXPECT_EQ(testsupport::ReadFile("Settings.cfg"), Golden("General.cfg"));
}

TEST_F(SettingsScreen, DisplayTabChoicesMakeTheirFile)
{
    Start<StateSettings>();
    ChooseTab(SettingsTab::Display);
    PressOver(Screen().fpsSelector.nextArrow.hovered); // 60 -> 120
    EXPECT_EQ(Torvane::Settings::Instance().FPSLimit, 120u);
    EXPECT_EQ(Torvane::Game::Instance().AppliedFramerateLimit(), 120u);
    PressOver(Screen().vsyncBox.hovered);
    PressOver(Screen().fullscreenBox.hovered);
    EXPECT_TRUE(Torvane::Settings::Instance().Fullscreen);
    // The window made for fullscreen keeps the chosen limit, and so does the one made on the way back.
    EXPECT_EQ(Torvane::Game::Instance().AppliedFramerateLimit(), 120u);
    Frames(2);
    PressOver(Screen().fullscreenBox.hovered);
    EXPECT_EQ(Torvane::Game::Instance().AppliedFramerateLimit(), 120u);
    PressOver(Screen().fullscreenBox.hovered);
    Frames(2);
    Torvane::Game::Instance().Shutdown();
    EXPECT_EQ(testsupport::ReadFile("Settings.cfg"), Golden("Display.cfg"));
}

// Every widget that takes a press shows the hand cursor while the pointer is over it, sliders too.
TEST_F(SettingsScreen, TheHandCursorShowsOverSliders)
{
    Start<StateSettings>();
    struct Case
    {
        SettingsTab tab;
        Torvane::SettingsSlider StateSettings::*slider;
        size_t volume; // index into the volume sliders when slider is null
    };
    const Case cases[] = {{SettingsTab::General, &StateSettings::simulationSlider, 0},
                          {SettingsTab::General, &StateSettings::zoomSlider, 0},
                          {SettingsTab::Audio, nullptr, 0},
                          {SettingsTab::Audio, nullptr, 3}};
    for (const Case& c : cases)
    {
        Screen().tab = c.tab;
        Torvane::SettingsSlider& slider = c.slider ? Screen().*c.slider : Screen().volumeSliders[c.volume];
        Screen().UpdateAt(0.016f, {0, 0});
        EXPECT_EQ(Screen().cursorIndex, 0);
        const sf::FloatRect bar = slider.bar.getGlobalBounds();
        Screen().UpdateAt(0.016f, {static_cast<int>(bar.left + bar.width / 2), static_cast<int>(bar.top + bar.height / 2)});
        EXPECT_TRUE(slider.hovered);
        EXPECT_EQ(Screen().cursorIndex, 1) << static_cast<int>(c.tab) << " " << c.volume;
    }
}

TEST_F(SettingsScreen, EachVolumeRowEditsItsOwnVolume)
{
    Start<StateSettings>();
    ChooseTab(SettingsTab::Audio);
    const char* labels[] = {"settings.volume.master", "settings.volume.music", "settings.volume.sfx",
                            "settings.volume.ui"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Screen().volumeLabels[i].text.getString(), Torvane::Localization::Get(labels[i]));
    PressSlider(Screen().volumeSliders[0], 0.5f);
    PressSlider(Screen().volumeSliders[1], 0.25f);
    PressSlider(Screen().volumeSliders[2], 0.9f);
    PressSlider(Screen().volumeSliders[3], 0.1f);
    const Torvane::Settings& s = Torvane::Settings::Instance();
    EXPECT_EQ(s.MasterVolume, 50u);
    EXPECT_EQ(s.MusicVolume, 25u);
    EXPECT_EQ(s.SFXVolume, 90u);
    EXPECT_EQ(s.UIVolume, 10u);
    Torvane::Game::Instance().Shutdown();
    EXPECT_EQ(testsupport::ReadFile("Settings.cfg"), Golden("Audio.cfg"));
}

TEST_F(SettingsScreen, LeavingWritesNothingAndTheButtonsGoWhereTheySay)
{
    Start<StateSettings>();
    const std::string before = testsupport::ReadFile("Settings.cfg");
    PressSlider(Screen().zoomSlider, 1.0f);
    Screen().creditsButton.hovered = true;
    Press();
    EXPECT_EQ(Current(), "Credits");
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(Current(), "Main Menu");
    Torvane::Game::Instance().SetState<StateSettings>();
    Frames(1);
    Screen().backButton.hovered = true;
    Press();
    EXPECT_EQ(Current(), "Main Menu");
    Torvane::Game::Instance().SetState<StateSettings>();
    Frames(1);
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(Current(), "Main Menu");
    EXPECT_EQ(testsupport::ReadFile("Settings.cfg"), before);
    EXPECT_FLOAT_EQ(Torvane::Settings::Instance().CameraZoom, 1.5f);
}

TEST(SettingsChoices, FrameRateAndInterfaceSizeOptions)
{
    const struct
    {
        uint32_t limit, index;
    } fps[] = {{0, 0}, {30, 1}, {60, 2}, {144, 4}, {360, 7}, {75, 1}, {1000, 1}};
    for (const auto& c : fps)
        EXPECT_EQ(StateSettings::FpsIndexOf(c.limit), c.index) << c.limit;
    EXPECT_EQ(StateSettings::FpsOfIndex(0), 0u);
    EXPECT_EQ(StateSettings::FpsOfIndex(5), 165u);
    EXPECT_EQ(StateSettings::UiScaleIndexOf(0.75f), 0u);
    EXPECT_EQ(StateSettings::UiScaleIndexOf(1.1f), 1u);
    EXPECT_EQ(StateSettings::UiScaleIndexOf(1.25f), 2u);
    EXPECT_FLOAT_EQ(StateSettings::UiScaleOfIndex(1), 1.0f);
    EXPECT_FLOAT_EQ(StateSettings::UiScaleOfIndex(9), 1.0f);
}
