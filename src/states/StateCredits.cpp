/*
 * Plays the credits as a sequence driven by Update: a fade from black during an opening pause, the
 * scroll, a closing pause, a fade to black and the switch to the main menu. Init makes the lines
 * at (0, 0) and OnResize gives them their size and place, so OnResize has to run before the first
 * Update, which would otherwise take the last line as already past the middle. The distance
 * scrolled is kept in unscaled pixels, from which OnResize rebuilds the positions for a new window
 * size.
 */
#include "states/StateCredits.h"

#include "engine/Easing.h"
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "states/StateMainMenu.h"

#include <algorithm>
#include <iostream>

namespace
{
constexpr const char* kFont = "Fonts/Rexlia-Rg.ttf";
constexpr float kScrollSpeed = 75.0f; // unscaled pixels per second
constexpr float kLineSize = 26.0f, kHeadingSize = 30.0f;
} // namespace

StateCredits::StateCredits(const Torvane::Context& context) : GameState("Credits"), context(context) {}

void StateCredits::Init()
{
    const sf::Vector2f view = context.window.getView().getSize();
    background.setTexture(context.resources.GetTexture("UI/Background.png"), true);
    logo.setTexture(context.resources.GetTexture("UI/Game.png"), true);
    const sf::FloatRect bounds = logo.getLocalBounds();
    logo.setOrigin(bounds.width / 2.0f, bounds.height / 2.0f);
    logo.setPosition(view.x / 2.0f, view.y / 2.0f);

    startDelay = 3.0f;
    endDelay = 3.0f;
    fadeOutStarted = false;

    const std::filesystem::path file = credits::FileFor(context.settings.Language);
    const auto read = credits::Read(file);
    // An unreadable file ends Init here: on a new screen the lines stay empty, and EndReached is
    // then true from the first frame.
    if (!read)
    {
        std::cerr << "Failed to open file: " << file.string() << std::endl;
        return;
    }
    source = *read;
    lines.clear();
    // One text per source line, in the same order, as OnResize looks up source[i].heading for
    // lines[i]. The UTF-8 is decoded explicitly because sf::String reads a plain std::string in
    // the locale's encoding.
    for (const CreditsLine& line : source)
        lines.emplace_back(kFont, sf::String::fromUtf8(line.text.begin(), line.text.end()),
                           sf::Vector2f(0, 0), 30, true);

    fade = Torvane::Tween(Torvane::InQuint, 255.0f, 0.0f, 0.5f);
    fadeRect.setFillColor(sf::Color::Black);
    fadeRect.setSize(view);
}

float StateCredits::Unit() const
{
    // Checked against the smaller of the two sizes: where the lines can be read, the headings can
    // too.
    return Torvane::ReadableUnit(Torvane::UIScale(1.0f), kLineSize, context.resources.GetFont(kFont));
}

void StateCredits::OnResize(sf::Vector2u size)
{
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float s = Unit();
    const sf::Vector2u screen = context.game.DisplaySize();

    if (const sf::Texture* texture = background.getTexture();
        texture && texture->getSize().x && texture->getSize().y)
    {
        const sf::Vector2u t = texture->getSize();
        // The larger ratio makes the picture cover the screen and lets the rest overhang: 960 x
        // 1080 on a 1920 x 1080 screen gives ratios 2 and 1, so it is drawn 1920 x 2160, centred.
        const float scale = std::max(static_cast<float>(screen.x) / t.x, static_cast<float>(screen.y) / t.y);
        background.setOrigin(t.x / 2.0f, t.y / 2.0f);
        background.setScale(scale, scale);
        background.setPosition(screen.x / 2.0f, screen.y / 2.0f);
    }
    logo.setScale(0.8f * s, 0.8f * s);
    logo.setPosition(w / 2.0f, h / 2.0f + s * scrollOffset);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        lines[i].SetCharacterSize(
            Torvane::TextSize((source[i].heading ? kHeadingSize : kLineSize) * s, lines[i]));
        lines[i].SetPosition({w / 2.0f, h + 15.0f + 30.0f * s * static_cast<float>(i) + s * scrollOffset});
    }
    fadeRect.setSize({w, h});
}

bool StateCredits::EndReached() const
{
    // Without lines there is nothing to wait for: the screen ends after its delay.
    if (lines.empty()) return true;
    return context.window.getView().getSize().y * 0.5f > lines.back().position.y;
}

void StateCredits::Update(float dt)
{
    const float s = Unit();
    // Read before the scroll below: the frame that carries the last line past the middle still
    // moves it, and the closing wait starts with the next one.
    const bool end = EndReached();

    if (!fade.IsFinished())
    {
        fade.Update(dt);
        fadeRect.setFillColor(sf::Color(0, 0, 0, static_cast<sf::Uint8>(fade.value)));
    }

    if (end)
    {
        // One branch runs per frame. Both fades use the same tween, so fadeOutStarted is what
        // tells a finished fade-in (start the fade-out) from a finished fade-out (leave).
        if (endDelay > 0.0f)
            endDelay -= dt;
        else if (fade.IsFinished() && !fadeOutStarted)
        {
            fade = Torvane::Tween(Torvane::InQuint, 0.0f, 255.0f, 0.5f);
            fadeRect.setFillColor(sf::Color(0, 0, 0, 0));
            fadeOutStarted = true;
        }
        else if (fade.IsFinished() && fadeOutStarted)
        {
            BackToMenu();
            return;
        }
    }

    if (startDelay > 0.0f) startDelay -= dt;
    if (startDelay <= 0.0f && !end)
    {
        // The offset is unscaled, the move is in window pixels: one second at s = 2 gives an
        // offset of -75 and a move of 150, which is where OnResize puts things with s *
        // scrollOffset. If the two disagreed, the lines would jump on a resize.
        scrollOffset -= kScrollSpeed * dt;
        const float move = kScrollSpeed * s * dt;
        logo.move(0.0f, -move);
        for (Torvane::UIText& line : lines)
            line.SetPosition({line.position.x, line.position.y - move});
    }
}

void StateCredits::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::F11) return; // fullscreen, handled by the game
    BackToMenu();
}

void StateCredits::BackToMenu()
{
    // Set before the switch is asked for, since the menu's Init reads it to decide whether to
    // prepare its fade.
    menuFadeIn = true;
    context.game.RequestSwitch<StateMainMenu>();
}

void StateCredits::Render(sf::RenderTarget& target)
{
    target.draw(background);
    target.draw(logo);
    for (Torvane::UIText& line : lines)
        line.Draw(target);
    // Once the fade-out has started the rectangle is drawn even with its tween finished, so the
    // credits do not flash up again before the switch.
    if (!fade.IsFinished() || fadeOutStarted) target.draw(fadeRect);
}
