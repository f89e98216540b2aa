#pragma once
// A furnace: input slots feeding five combustion slots that smelt while coal burns, output slots
// and three fuel slots, kept at the cell of a furnace block and saved with the world.
//
// Stacks put into the input move by themselves into the combustion slots. While coal burns, each
// stack there that the smelting table names gains progress, and each time the progress reaches
// the item's smelting time one item of it becomes one item of its result in an output slot. One
// coal burns 20 s with one combustion slot filled, 4 s with five. The sandbox advances every
// furnace of the world once a frame, open or not. The progress toward the next item is the
// stack's own (ItemStack::smeltProgress): it goes where the stack goes, and is saved with the
// furnace for the stacks in its combustion slots.
#include "items/AltSpread.h"
#include "stations/Interactable.h"
#include "stations/SlotList.h"
#include "stations/TooltipBox.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <array>
#include <vector>

class Inventory;

class Furnace : public Interactable
{
public:
    static constexpr int kCombustionSlots = 5;
    static constexpr int kFuelSlots = 3;
    static constexpr int kShownSlots = 5;       // input and output slots that are shown and fed
    static constexpr float kBurnSeconds = 20.f; // one coal, one filled combustion slot

    // The input and output lists get `slotCount` slots each (the store passes 5). What it smelts
    // becomes an item of `items` (the world's), which outlives the furnace.
    Furnace(const ItemRegistry& items, int slotCount, Inventory* inventory);

    void Open() override;
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnKeyReleased(const sf::Event::KeyEvent& key) override;

    // ---- the furnace itself, without any window ----
    // One frame of `dt` seconds: feeding, burning and smelting.
    void Advance(float dt);
    // Input stacks move into the combustion slots.
    void Feed();
    // Every combustion stack that can smelt gains `dt` of progress; finished items go out.
    void Smelt(float dt);
    // The smelting time of a stack the furnace can smelt (its table names it), else none (< 0).
    static float SmeltTime(const ItemStack& stack);

    // ---- the panel's input, at a point in window pixels ----
    void LeftClick(sf::Vector2f point);
    void RightClick(sf::Vector2f point);
    // Left Shift: the output stack under the point goes to the inventory.
    void ShiftClick(sf::Vector2f point);
    // Left Alt held over the input slots (the spread of a held stack).
    void Spread(sf::Vector2f point);

    // Squares (top-left corners) of the four lists for the window size and the panel unit s.
    struct Layout
    {
        sf::Vector2f centre;
        std::vector<sf::Vector2f> input, output, combustion, fuel;
    };
    static Layout LayoutFor(sf::Vector2f display, float s);

    Inventory* inventory;    // the player's, not owned
    SlotList preCombustion;  // input
    SlotList combustion;     // being smelted
    SlotList postCombustion; // output
    SlotList coal;           // fuel

    float burnTimer = 0.f; // seconds the current coal has burnt (times the filled slots)
    bool burning = false;  // a coal is alight

    float s = 0.f; // the panel unit, UIScale(0.65), refreshed every frame
    sf::Vector2f display{1280.f, 720.f};

private:
    const ItemRegistry* items;
    Layout layout;
    AltSpread spread;
    TooltipBox tooltip;
    sf::RectangleShape fuelBar;
    sf::Sprite frame, background, fuelTwo, fuelThree, melt;
    bool built = false;
};
