#pragma once
// First cut of the main menu: the game's title; Escape closes the window.
#include "engine/GameState.h"

#include <SFML/Graphics/Text.hpp>

class StateMainMenu : public Torvane::GameState
{
public:
    StateMainMenu();

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void Render(sf::RenderTarget& target) override;

private:
    sf::Text title;
};
