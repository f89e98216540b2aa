#pragma once
// The furnace's panel: frame, fuel bar and the four lists of a const Furnace, with the tooltip of
// the hovered stack. It lays the squares out with Furnace::LayoutFor at the window's size, keeps
// the furnace's `s` and `display` to it and hands the presses to the furnace as window points.
// The furnace's own work (Furnace::Advance) is not the panel's: the sandbox runs it.
#include "states/StationPanel.h"
#include "states/TooltipBox.h"
#include "stations/Furnace.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

namespace Torvane
{
class ResourceManager;
}

class FurnacePanel
{
public:
    explicit FurnacePanel(Torvane::ResourceManager& resources) : resources(resources) {}

    // One frame: lays out, spreads the held stack while Left Alt is down, shows the hovered
    // stack's tooltip. Returns the cursor it asks for.
    int Frame(Furnace& furnace, const PanelScreen& screen);
    void Draw(sf::RenderTarget& target, const Furnace& furnace);
    void OnMousePressed(Furnace& furnace, const sf::Event::MouseButtonEvent& button,
                        const PanelScreen& screen);
    void OnKeyPressed(Furnace& furnace, const sf::Event::KeyEvent& key, const PanelScreen& screen);
    void OnKeyReleased(Furnace& furnace, const sf::Event::KeyEvent& key);

    float Unit() const { return s; }
    // The furnace's picture as last drawn: everything of the panel lies on it.
    sf::FloatRect Background() const { return frame.getGlobalBounds(); }
    const TooltipBox& Tooltip() const { return tooltip; }
    // The slots' counts of the last drawing, each with its square.
    std::vector<panels::PanelText> shownTexts;

private:
    Torvane::ResourceManager& resources;
    Furnace::Layout layout;
    TooltipBox tooltip;
    sf::RectangleShape fuelBar;
    sf::Sprite frame, background, fuelTwo, fuelThree, melt;
    bool built = false;
    float s = 0.f; // the panel unit, UIScale(0.65)
};
