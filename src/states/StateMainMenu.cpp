/*
 * Shows the main menu and turns a press on one of its three buttons into a switch of state or the
 * closing of the window. Init creates the texts at placeholder positions and sizes, and OnResize
 * lays them out, so it has to follow Init before anything is drawn. Each update passes the pointer
 * to the buttons, and a later press acts on the hover flags they hold rather than on the event's
 * own position. The fade from black hangs on a global flag that outlives the state.
 */
#include "states/StateMainMenu.h"

#include "engine/Easing.h"
#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "states/StateSelectWorld.h"
#include "states/StateSettings.h"
#include "states/TextPlate.h"

#include <SFML/Window/Mouse.hpp>

#include <iostream>

// Starts true for the first menu of a run. It is cleared only by an update that finds the fade
// finished, so a menu left in mid-fade leaves it set and the next one fades in again.
bool menuFadeIn = true;

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";
// The footer's size for a 1920 x 1080 window, the smallest text of the menu.
constexpr float kFooterSize = 15.0f;
} // namespace

StateMainMenu::StateMainMenu(const Torvane::Context& context) : GameState("Main Menu"), context(context) {}

void StateMainMenu::Init()
{
    menuBackground.Init(context.game.DisplaySize());
    cursors.Load("Assets/Sprites/Cursor.png", "Assets/Sprites/Selector.png", "Assets/Sprites/Pickor.png");

    title.setTexture(context.resources.GetTexture("UI/Game.png"), true);
    const sf::Vector2u titleSize = title.getTexture()->getSize();
    // The origin is the picture's middle, so OnResize can scale the title and centre it on a point
    // without correcting for its size.
    title.setOrigin(titleSize.x / 2.0f, titleSize.y / 2.0f);

    playButton = Torvane::TextButton(kFont, "mainmenu.play", {0, 0}, 30);
    settingsButton = Torvane::TextButton(kFont, "mainmenu.settings", {0, 0}, 30);
    quitButton = Torvane::TextButton(kFont, "mainmenu.quit", {0, 0}, 30);

    footerText = Torvane::UIText(kFont, Torvane::Localization::Get("copyright"), {0, 0}, 30);

    if (menuFadeIn)
    {
        fade = Torvane::Tween(Torvane::InQuint, 255.0f, 0.0f, 0.5f);
        // Black from the start, so that a frame drawn before the first update does not show the
        // menu uncovered.
        fadeRect.setFillColor(sf::Color::Black);
    }
}

void StateMainMenu::OnResize(sf::Vector2u size)
{
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    // The menu's unit: UIScale(1), or larger where the footer would be too small to read (small
    // windows at a small interface size); the title and the buttons keep their proportions to it.
    const float s = Torvane::ReadableUnit(Torvane::UIScale(1.0f), kFooterSize);

    menuBackground.Resize(size);
    title.setScale(0.6f * s, 0.6f * s);
    title.setPosition(w * 0.5f, h * 0.25f);

    footerText.SetCharacterSize(Torvane::TextSize(kFooterSize * s, footerText));
    footerText.SetPosition({7.0f * s, h - 25.0f * s});

    // The buttons stand on rows 48 units apart, with an empty row before quit: at h = 1080 and s =
    // 1, play is at 492, settings at 540 and quit at 636.
    const float d = 48.0f * s;
    // A button and its label hold separate positions, so both are set together; moving only one
    // would part the words from the button.
    const auto place = [](Torvane::TextButton& button, sf::Vector2f position, float characterSize)
    {
        button.position = position;
        button.label.SetCharacterSize(Torvane::TextSize(characterSize, button.label));
        button.label.SetPosition(position);
    };
    place(playButton, {w / 2.0f, h / 2.0f - d}, 40.0f * s);
    place(settingsButton, {w / 2.0f, h / 2.0f}, 30.0f * s);
    place(quitButton, {w / 2.0f, h / 2.0f + 2.0f * d}, 30.0f * s);

    // The rectangle needs a size only while the flag is set, as Render does not draw it otherwise.
    if (menuFadeIn) fadeRect.setSize({w, h});
}

void StateMainMenu::Update(float dt)
{
    UpdateAt(dt, Torvane::FrameInput::MousePosition(context.window));
}

// Takes the pointer as an argument, so a frame can be run for a given position without reading the
// window.
void StateMainMenu::UpdateAt(float dt, sf::Vector2i mouse)
{
    cursorIndex = 0;
    menuBackground.Update(dt);
    playButton.Update(dt, mouse);
    settingsButton.Update(dt, mouse);
    quitButton.Update(dt, mouse);

    if (menuFadeIn)
    {
        // The flag falls one update after the tween ends. Render checks the tween as well, so the
        // rectangle is already gone in the frame between.
        if (!fade.IsFinished())
        {
            fade.Update(dt);
            fadeRect.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(fade.value)));
        }
        else
            menuFadeIn = false;
    }

    // Read after the buttons' updates, so the cursor follows this frame's pointer; the index was
    // reset to 0 above and goes back by itself when the pointer leaves.
    if (playButton.hovered || settingsButton.hovered || quitButton.hovered) cursorIndex = 1;
    cursors.Show(cursorIndex);
}

void StateMainMenu::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& /*button*/)
{
    // Any mouse button: the menu reads only where the pointer is.
    if (playButton.hovered)
    {
        context.sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
        context.game.RequestSwitch<StateSelectWorld>();
    }
    else if (settingsButton.hovered)
    {
        context.sounds.Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
        context.game.RequestSwitch<StateSettings>();
    }
    else if (quitButton.hovered)
        context.window.close();
}

void StateMainMenu::Render(sf::RenderTarget& target)
{
    menuBackground.DrawAll(target);
    target.draw(title);
    // The footer and the buttons' words are read over whichever scene passes behind the menu,
    // bright sky included: each stands on its plate.
    target.draw(plates::Under(footerText));
    footerText.Draw(target);
    // The list holds pointers so that the loop draws the menu's own buttons, not copies. Each
    // plate is drawn before its label, which would otherwise be covered.
    for (Torvane::TextButton* button : {&playButton, &settingsButton, &quitButton})
    {
        target.draw(plates::Under(button->label));
        button->Draw(target);
    }
    // Drawn last, so that the fade covers the background, the title and the buttons alike.
    if (menuFadeIn && !fade.IsFinished()) target.draw(fadeRect);
}
