#pragma once
// The settings screen: three tabs (General, Display, Audio) that edit the settings record, each
// change taking effect at once (language, interface size, fullscreen, frame-rate limit, vertical
// sync, the music's volume while dragging); a credits button and a back button. The screen does
// not write "Settings.cfg": the game saves the record when it shuts down.
#include "engine/Context.h"
#include "engine/CursorSet.h"
#include "engine/GameState.h"
#include "engine/ImageButton.h"
#include "engine/OptionSelector.h"
#include "engine/SettingsCategoryTab.h"
#include "engine/SettingsSlider.h"
#include "engine/SpriteButton.h"
#include "engine/UIText.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <array>
#include <cstdint>

enum class SettingsTab : uint32_t
{
    General = 0,
    Display = 1,
    Audio = 2,
};

class StateSettings : public Torvane::GameState
{
public:
    explicit StateSettings(const Torvane::Context& context);

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void HandleEvent(const sf::Event& event) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // The frame's update with the pointer at `mouse` (window pixels).
    void UpdateAt(float dt, sf::Vector2i mouse);

    // The frame-rate options and the selector index a limit shows: the option of that number,
    // the unlimited one for 0, "30" for any other number.
    static uint32_t FpsIndexOf(uint32_t limit);
    static uint32_t FpsOfIndex(uint32_t index);
    // The interface-size options: 0.75, 1.0, 1.25; any other scale shows as the normal one.
    static uint32_t UiScaleIndexOf(float scale);
    static float UiScaleOfIndex(uint32_t index);

    SettingsTab tab = SettingsTab::General;

    sf::Sprite background;
    Torvane::UIText title;
    std::array<Torvane::SettingsCategoryTab, 3> tabs;
    Torvane::ImageButton creditsButton;
    Torvane::ImageButton backButton;
    sf::RectangleShape separator;

    // General
    Torvane::UIText languageLabel, simulationLabel, zoomLabel, uiScaleLabel, hintsLabel;
    Torvane::OptionSelector languageSelector;
    Torvane::SettingsSlider simulationSlider;
    Torvane::SettingsSlider zoomSlider;
    Torvane::OptionSelector uiScaleSelector;
    Torvane::SpriteButton hintsBox;
    // Display
    Torvane::UIText fullscreenLabel, fpsLabel, vsyncLabel;
    Torvane::SpriteButton fullscreenBox;
    Torvane::OptionSelector fpsSelector;
    Torvane::SpriteButton vsyncBox;
    // Audio: master, music, effects, interface, each beside the label of its own volume.
    std::array<Torvane::UIText, 4> volumeLabels;
    std::array<Torvane::SettingsSlider, 4> volumeSliders;

    int cursorIndex = 0;
    Torvane::CursorSet cursors;

private:
    void Rebuild();
    void PressGeneral(const sf::Event::MouseButtonEvent& button);
    void PressDisplay();
    void PressAudio(const sf::Event::MouseButtonEvent& button);
    // Sets the audio field of slider i from its value; the music follows master and music.
    void ApplyVolume(size_t i, bool toMusic);
    void Click();

    Torvane::Context context;
};
