#pragma once
// FIRST CUT of the in-game state, only so that the road from the menus through the loading
// screen into a world runs end to end. The real sandbox (player, HUD, panels, saving) replaces
// this file as a whole.
//
// Built on the loading task from the world's name, seed, bonus-chest flag and size class: it
// reports its stages to the loading screen, generates a new world (or finds the saved one) and
// then shows a plain placeholder; Escape goes back to the main menu.
#include "engine/GameState.h"
#include "world/World.h"

#include <SFML/Graphics/Text.hpp>

#include <cstdint>
#include <string>

class StateSandbox : public Torvane::GameState
{
public:
    StateSandbox(std::string worldName, int32_t seed, bool bonusChest, int32_t sizeClass);

    void Init() override; // on the loading task
    void OnResize(sf::Vector2u size) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void Render(sf::RenderTarget& target) override;

    World world;
    std::string worldName;
    int32_t seed;
    bool bonusChest;
    int32_t sizeClass;

private:
    void CreateOrFindWorld();

    sf::Text placeholder;
};
