#pragma once
// The crafting panel beside the open inventory: the recipe list in pages of 28 with its search
// field, the five-slot grid and its result, the chosen recipe's ingredients shown in the grid and
// in a banner at the top of the window, and the item tooltip. The items themselves are the
// CraftingGrid's; the hand is the inventory's held stack.
#include "engine/TextInputBox.h"
#include "items/CraftingGrid.h"
#include "items/RecipeList.h"
#include "states/FabricLayout.h"
#include "states/PanelDrawing.h"
#include "states/TooltipBox.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <filesystem>
#include <string>
#include <vector>

class Inventory;
class ItemRegistry;

class Fabric
{
public:
    // The recipes and stacks it shows are items of `items`, which outlives the panel.
    explicit Fabric(const ItemRegistry& items);

    // Fonts, the search field and the full recipe list. The panel's pictures are read when it is
    // first updated or drawn (Pictures names them, to read them ahead).
    void Load();
    static std::vector<std::filesystem::path> Pictures();
    FabricLayout Layout() const;

    // One frame while the panel is open; returns the cursor kind it asks for (1 over something
    // that can be used, else 0).
    int Update(float dt, Inventory& inventory, sf::Vector2i mouse, bool rightDown, bool altDown);
    // A press on the open panel; returns what a click on the result slot did.
    CraftingGrid::Craft OnMouseButtonPressed(const sf::Event::MouseButtonEvent& event, Inventory& inventory,
                                             bool altDown);
    // Every key refilters the list with the search text; Left Shift moves the hovered stack.
    void OnKeyPressed(const sf::Event::KeyEvent& key, Inventory& inventory, sf::Vector2i mouse);
    // Typed text reaches the search field while it has the focus; the list follows at once.
    void OnTextEntered(uint32_t unicode);
    bool SearchActive() const { return search.active; }
    void EndSearch() { search.active = false; }
    void Draw(sf::RenderTarget& target);
    // The panel's base picture as placed by the last update: the list, the grid, the search field
    // and the page buttons lie on it (the chosen recipe's banner is the window's, at its top).
    sf::FloatRect Background() const { return base.getGlobalBounds(); }
    // The hovered stack's tooltip, drawn by the sandbox over every panel.
    const TooltipBox& Tooltip() const { return tooltip; }
    void EndSpread() { grid.EndSpread(); }

    CraftingGrid grid;
    RecipeList list;
    std::string selected;                // the result of the recipe last picked in the list
    RecipeList::Preview preview;         // its ingredients
    std::vector<ItemStack> previewItems; // one of each ingredient, for their icons and tooltips
    // The texts of the last drawing (counts, the search field's, the banner's), each with the
    // rectangle it keeps to.
    std::vector<panels::PanelText> shownTexts;

private:
    void Select(int listIndex);
    void ClearSelection();
    void DrawBanner(sf::RenderTarget& target, float s, float width);
    // The search field's text on its line, grey while the field does not have the keys.
    void DrawSearch(sf::RenderTarget& target, sf::FloatRect line);
    void LoadPictures();

    const ItemRegistry* items;
    sf::Sprite base, listButton, pageLeft, pageRight;
    const sf::Font* font = nullptr;
    Torvane::TextInputBox search;
    TooltipBox tooltip;
    bool loaded = false;
    bool picturesLoaded = false;
    sf::Vector2i lastMouse;
};
