#pragma once
// The mold maker: a start slot of material, three categories (Armor, Tool, Magic), the grid of
// what the material makes in the chosen category with the cost of each, and a result slot. While
// a recipe is chosen and the start slot holds its cost, the result slot shows one piece; taking
// the piece (click or Left Shift) pays the cost from the start slot, and a piece is never handed
// over unpaid. The result slot only ever shows that piece: nothing can be put into it.
//
// Kept at the cell of a mold-maker block; only the two slots are saved with the world.
#include "items/ItemStack.h"
#include "stations/Interactable.h"
#include "stations/MoldTables.h"
#include "stations/TooltipBox.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <array>
#include <string>
#include <vector>

class Inventory;

class MoldMaker : public Interactable
{
public:
    explicit MoldMaker(Inventory* inventory);

    void Open() override;
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnKeyReleased(const sf::Event::KeyEvent&) override {}

    struct Recipe
    {
        std::string result;
        int cost = 0;
    };

    // ---- the mold maker itself, without any window ----
    // Rebuilds the grid from the start slot and the category, keeps the choice while the grid is
    // long enough, and shows the chosen piece when the start slot can pay for it.
    void Refresh();
    // Takes the piece into the hand: paid from the start slot, refused (nothing changes) when the
    // start slot cannot pay or the hand holds something it cannot join. True when taken.
    bool TakeResult();
    // Left Shift on the piece: the same, into the inventory's main slots.
    bool MoveResultToInventory();

    // ---- the panel's input, at a point in window pixels ----
    void LeftClick(sf::Vector2f point);
    void RightClick(sf::Vector2f point);
    void ShiftClick(sf::Vector2f point);
    // The right button held: after a short wait, one held item into the start slot each frame.
    void RightDrag(sf::Vector2f point, float dt);

    // Places on the screen for the window size and the panel unit s.
    struct Layout
    {
        sf::Vector2f centre;
        sf::FloatRect start, result;
        std::array<sf::FloatRect, 3> categories; // Armor, Tool, Magic, left to right
        sf::FloatRect Recipe(int k) const;       // click area of grid cell k
        float s = 0.f;
    };
    static Layout LayoutFor(sf::Vector2f display, float s);
    // The index 0-2 of the category button under a point, -1 for none.
    int HoveredCategory(sf::Vector2f point) const;

    Inventory* inventory; // the player's, not owned
    ItemStack resultSlot; // the piece on offer (paid only when taken)
    ItemStack startSlot;

    MoldCategory category = MoldCategory::Armor;
    int selected = -1; // index into `shown`, -1 for none
    std::vector<Recipe> shown;

    float s = 0.f;
    sf::Vector2f display{1280.f, 720.f};

private:
    Layout layout;
    TooltipBox tooltip;
    bool splitJustMade = false;
    float dragTimer = 0.f;
    int hoveredCategory = -1;
    sf::Sprite background, recipeButton, categoryButton;
    bool built = false;
};
