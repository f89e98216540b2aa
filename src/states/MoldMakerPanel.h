#pragma once
// The mold maker's panel: the base picture, the three category buttons, the grid of what the
// start slot's material makes with the cost of each, the two slots of a const MoldMaker and the
// tooltip of the hovered one. It lays itself out with MoldMaker::LayoutFor at the window's size,
// keeps the mold maker's `s` and `display` to it and hands the presses to it as window points.
#include "states/StationPanel.h"
#include "states/TooltipBox.h"
#include "stations/MoldMaker.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

class ItemRegistry;
namespace Torvane
{
class ResourceManager;
}

class MoldMakerPanel
{
public:
    MoldMakerPanel(Torvane::ResourceManager& resources, const ItemRegistry& items)
        : resources(resources), items(items)
    {
    }

    // One frame: lays out, refreshes the offer and pours while the right button is held, shows
    // the hovered slot's tooltip. Returns the cursor it asks for.
    int Frame(MoldMaker& mold, const PanelScreen& screen, float dt);
    void Draw(sf::RenderTarget& target, const MoldMaker& mold);
    void OnMousePressed(MoldMaker& mold, const sf::Event::MouseButtonEvent& button,
                        const PanelScreen& screen);
    void OnKeyPressed(MoldMaker& mold, const sf::Event::KeyEvent& key, const PanelScreen& screen);

    float Unit() const { return s; }
    // The base picture as last drawn: everything of the panel lies on it.
    sf::FloatRect Background() const { return background.getGlobalBounds(); }
    const TooltipBox& Tooltip() const { return tooltip; }
    // The texts of the last drawing (the categories', the costs, the slots' counts), each with the
    // rectangle it keeps to.
    std::vector<panels::PanelText> shownTexts;

private:
    Torvane::ResourceManager& resources;
    const ItemRegistry& items;
    MoldMaker::Layout layout;
    TooltipBox tooltip;
    int hoveredCategory = -1;
    sf::Sprite background, recipeButton, categoryButton;
    bool built = false;
    float s = 0.f; // the panel unit, UIScale(0.65)
};
