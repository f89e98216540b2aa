#pragma once
// The credits: the game's logo and the lines of the current language's credits file scroll up
// over the menu picture; once the last line has passed the middle of the screen the screen waits,
// fades to black and returns to the main menu. Any key but F11 returns at once.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/Tween.h"
#include "engine/UIText.h"
#include "states/CreditsLines.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <vector>

class StateCredits : public Torvane::GameState
{
public:
    explicit StateCredits(const Torvane::Context& context);

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // True once the last line is above the middle of the view; with no line at all, at once.
    bool EndReached() const;
    // The unit the logo, the lines and their scrolling are laid out in: UIScale(1), or larger where
    // the lines would be too small to read (small windows at a small interface size), so that
    // they keep their size and their spacing together.
    float Unit() const;

    sf::RectangleShape fadeRect;
    Torvane::Tween fade;
    sf::Sprite background;
    sf::Sprite logo;
    std::vector<CreditsLine> source;
    std::vector<Torvane::UIText> lines;
    float startDelay = 0.0f;
    float endDelay = 0.0f;
    float scrollOffset = 0.0f;
    bool fadeOutStarted = false;

private:
    void BackToMenu();

    Torvane::Context context;
};
