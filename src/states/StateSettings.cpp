/*
 * Builds the settings screen and applies each change as it is made, without a confirm step. Init
 * creates the controls from the current settings, and OnResize then gives them their sizes and
 * places, so it has to run after Init; Rebuild does both when texts or sizes change. Each frame
 * UpdateAt refreshes the hover flags, and a later mouse press acts on those flags rather than
 * testing positions for the tabs, buttons and checkboxes. The chosen tab decides which controls
 * are updated, pressed, dragged and drawn. Slider drags arrive as mouse-move events and end on any
 * button release.
 */
#include "states/StateSettings.h"

#include "engine/CurrentMusic.h"
#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "states/StateCredits.h"
#include "states/StateMainMenu.h"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kTitleFont = "Fonts/RenegadePursuit.ttf";
constexpr const char* kFont = "Fonts/Rexlia-Rg.ttf";
// The position in this list is the selector's index, so FpsIndexOf and FpsOfIndex both depend on
// its order. Entry 0 is a localization key, not a number; the entries after it must stay plain
// decimal numbers, since they are compared with and parsed as limits.
const std::vector<std::string> kFpsOptions = {
    "settings.unlimited", "30", "60", "120", "144", "165", "240", "360"};
// In the order of the small, normal and large choices given to uiScaleSelector in Init.
constexpr float kUiScales[] = {0.75f, 1.0f, 1.25f};
// The tabs' names, 30 at the tabs' scale of 0.8, are the screen's smallest texts (in 1920 x 1080
// pixels).
constexpr float kSmallestText = 24.0f;

// The text is looked up once, when the label is made, so a label has to be made again to follow a
// change of language.
Torvane::UIText Label(const char* key)
{
    return Torvane::UIText(kFont, Torvane::Localization::Get(key), {0, 0}, 30);
}
} // namespace

StateSettings::StateSettings(const Torvane::Context& context) : GameState("Settings"), context(context) {}

// Turns a stored limit into a place in the list by comparing decimal texts: 144 matches at index
// 4. Zero, meaning no limit, is index 0. A limit that is not in the list, such as 75, selects
// index 1 ("30"); this changes what the selector shows, not the stored setting.
uint32_t StateSettings::FpsIndexOf(uint32_t limit)
{
    if (limit == 0) return 0;
    for (uint32_t i = 1; i < kFpsOptions.size(); ++i)
        if (kFpsOptions[i] == std::to_string(limit)) return i;
    return 1;
}

// The reverse of FpsIndexOf: index 3 gives 120. Index 0 must return before the parse, because
// std::stoul throws on the text of a localization key. An index past the end also gives 0, no
// limit.
uint32_t StateSettings::FpsOfIndex(uint32_t index)
{
    if (index == 0 || index >= kFpsOptions.size()) return 0;
    return static_cast<uint32_t>(std::stoul(kFpsOptions[index]));
}

// Exact comparison of floats works here because 0.75 and 1.25 are represented exactly in binary
// and are the very values UiScaleOfIndex returns. Any other scale, 1.0 included, is shown as
// normal.
uint32_t StateSettings::UiScaleIndexOf(float scale)
{
    if (scale == 0.75f) return 0;
    if (scale == 1.25f) return 2;
    return 1;
}

// An index outside the three choices falls back to the normal scale instead of reading past the
// array.
float StateSettings::UiScaleOfIndex(uint32_t index)
{
    return index < 3 ? kUiScales[index] : 1.0f;
}

// Can run again on a live screen: it replaces the controls with new ones read from the settings
// and leaves the chosen tab alone, so the player stays where they were. The {0, 0} positions are
// placeholders until OnResize.
void StateSettings::Init()
{
    const Torvane::Settings& s = context.settings;
    background.setTexture(context.resources.GetTexture("UI/Background.png"), true);
    cursors.Load("Assets/Sprites/Cursor.png", "Assets/Sprites/Selector.png", "Assets/Sprites/Pickor.png");

    title = Torvane::UIText(kTitleFont, Torvane::Localization::Get("settings.title"), {0, 0}, 60, true);
    tabs[0] =
        Torvane::SettingsCategoryTab(kTitleFont, "UI/Settings/General.png", "settings.general", {0, 0}, 1.0f);
    tabs[1] =
        Torvane::SettingsCategoryTab(kTitleFont, "UI/Settings/Display.png", "settings.display", {0, 0}, 1.0f);
    tabs[2] =
        Torvane::SettingsCategoryTab(kTitleFont, "UI/Settings/Audio.png", "settings.audio", {0, 0}, 1.0f);
    creditsButton =
        Torvane::ImageButton(kFont, "UI/Settings/Button_Background.png", "mainmenu.credits", {0, 0});
    backButton = Torvane::ImageButton(kFont, "UI/Settings/Button_Background.png", "menu.back", {0, 0});

    languageLabel = Label("settings.language");
    simulationLabel = Label("settings.simulationdistance");
    zoomLabel = Label("settings.zoom");
    uiScaleLabel = Label("settings.uiscale");
    hintsLabel = Label("settings.tutorialhints");
    fullscreenLabel = Label("settings.fullscreen");
    fpsLabel = Label("settings.fps");
    vsyncLabel = Label("settings.vsync");
    volumeLabels = {Label("settings.volume.master"), Label("settings.volume.music"),
                    Label("settings.volume.sfx"), Label("settings.volume.ui")};

    // The index doubles as the stored language number; a value other than 1 selects the first
    // entry.
    languageSelector = Torvane::OptionSelector(kFont, {"en_US", "fr_FR"}, s.Language == 1 ? 1 : 0, {0, 0});
    simulationSlider = Torvane::SettingsSlider(kFont, {0, 0}, s.SimulationDistance, 1.5f, 5.0f, 0.5f, 1);
    zoomSlider = Torvane::SettingsSlider(kFont, {0, 0}, s.CameraZoom, 0.5f, 1.5f, 0.1f, 1);
    uiScaleSelector = Torvane::OptionSelector(
        kFont, {"settings.uiscale.small", "settings.uiscale.normal", "settings.uiscale.large"},
        UiScaleIndexOf(s.UIScale), {0, 0});
    hintsBox = Torvane::SpriteButton("UI/Settings/Checkbox.png", {0, 0}, 1.0f, s.ShowTutorialHints);

    fullscreenBox = Torvane::SpriteButton("UI/Settings/Checkbox.png", {0, 0}, 1.0f, s.Fullscreen);
    fpsSelector = Torvane::OptionSelector(kFont, kFpsOptions, FpsIndexOf(s.FPSLimit), {0, 0});
    vsyncBox = Torvane::SpriteButton("UI/Settings/Checkbox.png", {0, 0}, 1.0f, s.VSync);

    // Each row edits the volume its label names.
    const uint32_t volumes[] = {s.MasterVolume, s.MusicVolume, s.SFXVolume, s.UIVolume};
    // The order master, music, effects, interface is shared by volumes, volumeLabels and the
    // fields array in ApplyVolume. Changing it in one place alone would make a slider edit another
    // volume than its label names.
    for (size_t i = 0; i < volumeSliders.size(); ++i)
        volumeSliders[i] =
            Torvane::SettingsSlider(kFont, {0, 0}, static_cast<float>(volumes[i]), 0.0f, 100.0f, 1.0f, 0);
}

void StateSettings::OnResize(sf::Vector2u size)
{
    const float W = static_cast<float>(size.x);
    const float H = static_cast<float>(size.y);
    // The screen's unit: UIScale(1), or larger where the tabs' names would be too small to read
    // (small windows at a small interface size). Everything keeps its proportions to it.
    const float s =
        Torvane::ReadableUnit(Torvane::UIScale(1.0f), kSmallestText, context.resources.GetFont(kTitleFont));
    // The texts' size, 30, no smaller than each one's font is read at.
    const auto c = [s](const Torvane::UIText& text) { return Torvane::TextSize(s * 30.0f, text); };

    if (const sf::Texture* texture = background.getTexture();
        texture && texture->getSize().x && texture->getSize().y)
    {
        // The larger of the two ratios makes the picture cover the window without distortion, with
        // the excess cut off evenly because it is centred. A 1920 x 1080 picture in a 1280 x 1024
        // window takes max(0.667, 0.948), so it fills the height and loses some of its sides. The
        // check above keeps a missing or empty texture from causing a division by zero.
        const sf::Vector2u t = texture->getSize();
        const float scale = std::max(W / t.x, H / t.y);
        background.setOrigin(t.x / 2.0f, t.y / 2.0f);
        background.setScale(scale, scale);
        background.setPosition(W / 2.0f, H / 2.0f);
    }

    title.SetCharacterSize(Torvane::TextSize(s * 60.0f, title));
    title.SetPosition({W / 2.0f, 70.0f * s});
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        tabs[i].unit = s;
        tabs[i].SetScale(0.8f * s);
        // Counted from the top in steps of 100 units: 230, 330 and 430.
        tabs[i].SetPosition({s * 50.0f, s * (230.0f + 100.0f * static_cast<float>(i))});
    }
    creditsButton.SetSize(c(creditsButton.label));
    creditsButton.SetPosition({W - 350.0f * s, H - 50.0f * s});
    backButton.SetSize(c(backButton.label));
    backButton.SetPosition({W - 125.0f * s, H - 50.0f * s});

    // It starts 170 units down and is the window's height less 200, so it ends 30 units above the
    // bottom edge.
    separator.setSize({s * 7.5f, H - s * 200.0f});
    separator.setOrigin(s * 7.5f / 2.0f, 0.0f);
    separator.setPosition(s * 450.0f, 170.0f * s);

    // 450 + 125, so labels start 575 units from the left edge, whereas the controls below are
    // measured from the right edge.
    const float labelX = separator.getPosition().x + 125.0f * s;
    // Rows count from 1: row 1 lies at 230 units, row 5 at 630. Labels of different tabs share
    // rows without overlapping on screen, because Render draws those of the chosen tab only.
    const auto placeLabel = [&](Torvane::UIText& label, int row)
    {
        label.SetCharacterSize(c(label));
        label.SetPosition({labelX, s * (230.0f + 100.0f * static_cast<float>(row - 1))});
    };
    placeLabel(languageLabel, 1);
    placeLabel(simulationLabel, 2);
    placeLabel(zoomLabel, 3);
    placeLabel(uiScaleLabel, 4);
    placeLabel(hintsLabel, 5);
    placeLabel(fullscreenLabel, 1);
    placeLabel(fpsLabel, 2);
    placeLabel(vsyncLabel, 3);
    for (size_t i = 0; i < volumeLabels.size(); ++i)
        placeLabel(volumeLabels[i], static_cast<int>(i) + 1);

    const auto placeSelector = [&](Torvane::OptionSelector& selector, float y)
    {
        selector.unit = s;
        for (Torvane::UIText* text :
             {&selector.label, &selector.previousArrow.label, &selector.nextArrow.label})
            text->SetCharacterSize(c(*text));
        selector.SetPosition({W - s * 300.0f, y});
    };
    placeSelector(languageSelector, s * 230.0f);
    placeSelector(uiScaleSelector, s * 530.0f);
    placeSelector(fpsSelector, s * 350.0f);

    const auto placeSlider = [&](Torvane::SettingsSlider& slider, float y)
    {
        slider.SetScale(c(slider.valueText));
        slider.anchor = {W - s * 500.0f, y};
        slider.bar.setPosition(slider.anchor);
        // The point (-1, -1) is outside the window, so this refresh uses no real pointer position.
        slider.Update(sf::Vector2i(-1, -1)); // thumb and value text at their places
    };
    placeSlider(simulationSlider, s * 345.0f);
    placeSlider(zoomSlider, s * 445.0f);
    for (size_t i = 0; i < volumeSliders.size(); ++i)
        placeSlider(volumeSliders[i], s * (245.0f + 100.0f * static_cast<float>(i)));

    const auto placeBox = [&](Torvane::SpriteButton& box, float y)
    {
        box.SetScale(s * 0.25f);
        box.sprite.setPosition(W - s * 220.0f, y);
    };
    placeBox(hintsBox, s * 650.0f);
    placeBox(fullscreenBox, s * 250.0f);
    placeBox(vsyncBox, s * 450.0f);
}

// Init alone would leave the new controls unplaced, so the layout must follow. Changed settings
// have to be stored before this is called, since the new controls take their values from there.
// Hover and drag states of the old controls are lost.
void StateSettings::Rebuild()
{
    Init();
    OnResize(context.game.DisplaySize());
}

void StateSettings::Click()
{
    context.sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
}

// Tabs come first, then the two buttons, then the chosen tab's own controls. The hover flags are
// those of the last UpdateAt.
void StateSettings::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    bool tabChosen = false;
    for (size_t i = 0; i < tabs.size() && !tabChosen; ++i)
        if (tabs[i].hovered)
        {
            tab = static_cast<SettingsTab>(i);
            Click();
            tabChosen = true;
        }
    // Leaving the screen returns at once, so the same press does not also change a setting. After
    // a tab is chosen the switch below still runs, already with the new tab.
    if (!tabChosen)
    {
        if (creditsButton.hovered)
        {
            Click();
            context.game.RequestSwitch<StateCredits>();
            return;
        }
        if (backButton.hovered)
        {
            context.sounds.Play("Sounds/UI/Cancel.ogg", Torvane::SoundType::UI, 1.0f);
            context.game.RequestSwitch<StateMainMenu>();
            return;
        }
    }
    switch (tab)
    {
    case SettingsTab::General:
        PressGeneral(button);
        break;
    case SettingsTab::Display:
        PressDisplay();
        break;
    case SettingsTab::Audio:
        PressAudio(button);
        break;
    }
}

// The chain lets one control at most take a press. A slider reacts on the press itself, before any
// drag, and its value is stored straight away.
void StateSettings::PressGeneral(const sf::Event::MouseButtonEvent& button)
{
    Torvane::Settings& s = context.settings;
    if (languageSelector.OnClick())
    {
        s.Language = languageSelector.index;
        // The new language must be loaded before Rebuild, which looks up the texts again.
        Torvane::Localization::Instance().Load(s.Language);
        Click();
        Rebuild();
    }
    else if (simulationSlider.OnMousePressed(button))
        s.SimulationDistance = simulationSlider.ValueFromRatio(simulationSlider.ratio);
    else if (zoomSlider.OnMousePressed(button))
        s.CameraZoom = zoomSlider.ValueFromRatio(zoomSlider.ratio);
    else if (uiScaleSelector.OnClick())
    {
        // Stored before Rebuild, because Init sets the selector from this setting and would
        // otherwise return it to the previous choice.
        s.UIScale = UiScaleOfIndex(uiScaleSelector.index);
        Click();
        Rebuild();
    }
    else if (hintsBox.hovered)
    {
        hintsBox.SetToggled(!hintsBox.toggled);
        s.ShowTutorialHints = hintsBox.toggled;
        Click();
    }
}

// Full screen and the frame limit are handed to the game object; vertical sync is set on the
// window and stored here.
void StateSettings::PressDisplay()
{
    Torvane::Settings& s = context.settings;
    if (fullscreenBox.hovered)
    {
        fullscreenBox.SetToggled(!fullscreenBox.toggled);
        Click();
        context.game.SetFullscreen(fullscreenBox.toggled);
    }
    else if (fpsSelector.OnClick())
    {
        // The first choice gives 0, which stands for unlimited.
        context.game.SetFramerateLimit(FpsOfIndex(fpsSelector.index));
        Click();
    }
    else if (vsyncBox.hovered)
    {
        vsyncBox.SetToggled(!vsyncBox.toggled);
        context.window.setVerticalSyncEnabled(vsyncBox.toggled);
        s.VSync = vsyncBox.toggled;
        Click();
    }
}

// Stores the value of slider i, which must be below 4, the size of the fields array. The cast
// drops any fraction. With toMusic, the current music is updated too, but only for sliders 0 and
// 1, master and music; the other two do not concern it. A press passes false, a drag passes true.
void StateSettings::ApplyVolume(size_t i, bool toMusic)
{
    Torvane::Settings& s = context.settings;
    const auto value = static_cast<uint32_t>(volumeSliders[i].ValueFromRatio(volumeSliders[i].ratio));
    uint32_t* fields[] = {&s.MasterVolume, &s.MusicVolume, &s.SFXVolume, &s.UIVolume};
    *fields[i] = value;
    if (toMusic && i < 2) Torvane::CurrentMusic::ApplyVolume();
}

void StateSettings::PressAudio(const sf::Event::MouseButtonEvent& button)
{
    for (size_t i = 0; i < volumeSliders.size(); ++i)
        if (volumeSliders[i].OnMousePressed(button))
        {
            ApplyVolume(i, false);
            return;
        }
}

void StateSettings::HandleEvent(const sf::Event& event)
{
    // Sliders of all tabs are let go, not just those of the chosen one, so none can still be
    // dragging when its tab is opened again.
    if (event.type == sf::Event::MouseButtonReleased)
    {
        simulationSlider.dragging = false;
        zoomSlider.dragging = false;
        for (Torvane::SettingsSlider& slider : volumeSliders)
            slider.dragging = false;
    }
    else if (event.type == sf::Event::MouseMoved)
    {
        // Only the horizontal position counts, so a drag goes on when the pointer strays above or
        // below the bar. The first slider that accepts the movement ends the search.
        const int x = event.mouseMove.x;
        if (tab == SettingsTab::General)
        {
            if (simulationSlider.DragToX(x))
                context.settings.SimulationDistance = simulationSlider.ValueFromRatio(simulationSlider.ratio);
            else if (zoomSlider.DragToX(x))
                context.settings.CameraZoom = zoomSlider.ValueFromRatio(zoomSlider.ratio);
        }
        else if (tab == SettingsTab::Audio)
        {
            for (size_t i = 0; i < volumeSliders.size(); ++i)
                if (volumeSliders[i].DragToX(x))
                {
                    ApplyVolume(i, true);
                    break;
                }
        }
    }
}

void StateSettings::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    // Escape leaves exactly as the back button does, with the same sound.
    if (key.code != sf::Keyboard::Escape) return;
    context.sounds.Play("Sounds/UI/Cancel.ogg", Torvane::SoundType::UI, 1.0f);
    context.game.RequestSwitch<StateMainMenu>();
}

void StateSettings::Update(float dt)
{
    UpdateAt(dt, Torvane::FrameInput::MousePosition(context.window));
}

// Taking the pointer as a parameter keeps the frame's logic apart from reading the mouse. Only the
// chosen tab's controls are refreshed; the others keep their last hover flags, which are not
// consulted until their tab is chosen.
void StateSettings::UpdateAt(float dt, sf::Vector2i mouse)
{
    cursorIndex = 0;
    bool hover = false;
    for (Torvane::SettingsCategoryTab& t : tabs)
    {
        t.Update(dt, mouse);
        hover = hover || t.hovered;
    }
    // Update stands to the left of the || on purpose: the other way round, short-circuiting would
    // skip it once something else is hovered, leaving an old hover flag for the next press.
    hover = creditsButton.Update(dt, mouse) || hover;
    hover = backButton.Update(dt, mouse) || hover;

    switch (tab)
    {
    case SettingsTab::General:
        languageSelector.Update(dt, mouse);
        simulationSlider.Update(mouse);
        zoomSlider.Update(mouse);
        hover = hover || simulationSlider.hovered || zoomSlider.hovered;
        uiScaleSelector.Update(dt, mouse);
        hover = hintsBox.Update(mouse) || hover;
        // A selector counts as hovered through its two arrows only; pointing at the text between
        // them keeps the ordinary cursor.
        hover = hover || languageSelector.previousArrow.hovered || languageSelector.nextArrow.hovered ||
                uiScaleSelector.previousArrow.hovered || uiScaleSelector.nextArrow.hovered;
        break;
    case SettingsTab::Display:
        hover = fullscreenBox.Update(mouse) || hover;
        fpsSelector.Update(dt, mouse);
        hover = vsyncBox.Update(mouse) || hover;
        hover = hover || fpsSelector.previousArrow.hovered || fpsSelector.nextArrow.hovered;
        break;
    case SettingsTab::Audio:
        for (Torvane::SettingsSlider& slider : volumeSliders)
        {
            slider.Update(mouse);
            hover = hover || slider.hovered;
        }
        break;
    }
    if (hover) cursorIndex = 1;
    cursors.Show(cursorIndex);
}

// Drawn back to front: the background has to come first, as it covers the whole window.
void StateSettings::Render(sf::RenderTarget& target)
{
    target.draw(background);
    title.Draw(target);
    for (Torvane::SettingsCategoryTab& t : tabs)
        t.Draw(target);
    target.draw(separator);
    switch (tab)
    {
    case SettingsTab::General:
        for (Torvane::UIText* label :
             {&languageLabel, &simulationLabel, &zoomLabel, &uiScaleLabel, &hintsLabel})
            label->Draw(target);
        languageSelector.Draw(target);
        simulationSlider.Draw(target);
        zoomSlider.Draw(target);
        uiScaleSelector.Draw(target);
        hintsBox.Draw(target);
        break;
    case SettingsTab::Display:
        for (Torvane::UIText* label : {&fullscreenLabel, &fpsLabel, &vsyncLabel})
            label->Draw(target);
        fullscreenBox.Draw(target);
        fpsSelector.Draw(target);
        vsyncBox.Draw(target);
        break;
    case SettingsTab::Audio:
        for (size_t i = 0; i < volumeSliders.size(); ++i)
        {
            volumeLabels[i].Draw(target);
            volumeSliders[i].Draw(target);
        }
        break;
    }
    creditsButton.Draw(target);
    backButton.Draw(target);
}
