#pragma once
// The chest's panel: the chest picture with its 36 squares over the player's inventory, the
// stacks of a const Chest drawn in them and the tooltip of the hovered one. It lays the squares
// out with Chest::Corners at the window's size, keeps the chest's `s` and `display` to it and
// hands the presses to the chest as window points.
#include "states/StationPanel.h"
#include "states/TooltipBox.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

class Chest;
namespace Torvane
{
class ResourceManager;
}

class ChestPanel
{
public:
    explicit ChestPanel(Torvane::ResourceManager& resources) : resources(resources) {}

    // One frame: lays out, runs the chest's drags, shows the hovered stack's tooltip. Returns the
    // cursor it asks for.
    int Frame(Chest& chest, const PanelScreen& screen, float dt);
    void Draw(sf::RenderTarget& target, const Chest& chest);
    void OnMousePressed(Chest& chest, const sf::Event::MouseButtonEvent& button, const PanelScreen& screen);
    void OnKeyPressed(Chest& chest, const sf::Event::KeyEvent& key, const PanelScreen& screen);
    void OnKeyReleased(Chest& chest, const sf::Event::KeyEvent& key);

    float Unit() const { return s; }
    // The chest's picture as last drawn: everything of the panel lies on it.
    sf::FloatRect Background() const { return panel.getGlobalBounds(); }
    // The slots' counts of the last drawing, each with its square.
    std::vector<panels::PanelText> shownTexts;
    const TooltipBox& Tooltip() const { return tooltip; }

private:
    void Layout(Chest& chest, const PanelScreen& screen);

    Torvane::ResourceManager& resources;
    TooltipBox tooltip;
    sf::Sprite panel;
    bool built = false;
    float s = 0.f; // the panel unit, UIScale(0.65)
    sf::Vector2f display{1280.f, 720.f};
};
