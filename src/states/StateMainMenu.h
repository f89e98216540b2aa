#pragma once
// The main menu: the game's title over the menu background, play, settings and quit, and a
// footer line. The first main menu of a run, and one reached from the credits, fades in from
// black.
#include "engine/Context.h"
#include "engine/CursorSet.h"
#include "engine/GameState.h"
#include "engine/TextButton.h"
#include "engine/Tween.h"
#include "engine/UIText.h"
#include "states/MenuBackground.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

// Set while the next main menu should fade in from black; the main menu clears it once its
// fade has run.
extern bool menuFadeIn;

class StateMainMenu : public Torvane::GameState
{
public:
    explicit StateMainMenu(const Torvane::Context& context);

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // The frame's update with the pointer at `mouse` (window pixels).
    void UpdateAt(float dt, sf::Vector2i mouse);

    sf::RectangleShape fadeRect;
    Torvane::Tween fade;
    MenuBackground menuBackground;
    sf::Sprite title;
    Torvane::TextButton playButton;
    Torvane::TextButton settingsButton;
    Torvane::TextButton quitButton;
    Torvane::UIText footerText;
    int cursorIndex = 0;
    Torvane::CursorSet cursors;

private:
    Torvane::Context context;
};
