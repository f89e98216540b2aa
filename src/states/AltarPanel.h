#pragma once
// The magic altar's panel: four spell rows, the slot and the "Validate" button, drawn from a
// const MagiqueModule. A press on a row, the button or the slot calls the altar's operation for
// it (ToggleRow, Validate, ClickSlot).
#include "states/StationPanel.h"
#include "states/TooltipBox.h"
#include "stations/MagiqueModule.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <array>
#include <vector>

namespace Torvane
{
class ResourceManager;
}

class AltarPanel
{
public:
    explicit AltarPanel(Torvane::ResourceManager& resources) : resources(resources) {}

    struct Layout
    {
        sf::Vector2f centre;
        std::array<sf::FloatRect, MagiqueModule::kRows> rows; // row r from the bottom up
        sf::FloatRect slot, validate;
    };
    // Centred on the window, or left of the inventory's panels (which begin at `panelsLeft`, 0 for
    // unknown) where centred it would reach them.
    static Layout LayoutFor(sf::Vector2f display, float s, float panelsLeft = 0.f);

    // One frame: lays out and shows the slot's tooltip. Returns the cursor it asks for.
    int Frame(const MagiqueModule& altar, const PanelScreen& screen);
    void Draw(sf::RenderTarget& target, const MagiqueModule& altar);
    void OnMousePressed(MagiqueModule& altar, const sf::Event::MouseButtonEvent& button);

    float Unit() const { return s; }
    // The texts of the last drawing (names, descriptions, costs, the button's, the slot's count),
    // each with the rectangle it keeps to.
    std::vector<panels::PanelText> shownTexts;
    // The altar's picture as last drawn: everything of the panel lies on it.
    sf::FloatRect Background() const { return background.getGlobalBounds(); }
    const TooltipBox& Tooltip() const { return tooltip; }

private:
    Torvane::ResourceManager& resources;
    Layout layout;
    TooltipBox tooltip;
    sf::Vector2f mouse;
    sf::Vector2f display{1280.f, 720.f};
    float panelsLeft = 0.f;
    float s = 0.f; // the panel unit, UIScale(0.65), no smaller than its texts need
    bool built = false;
    sf::Sprite background, rowSprite, selectedRow, validate;
    std::array<sf::Sprite, MagiqueModule::kRows> icons;
};
