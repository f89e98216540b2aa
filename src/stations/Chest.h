#pragma once
// A chest: a grid of item slots kept at the cell of a chest block, shown as a panel over the
// player's inventory and saved with the world. 36 slots when placed; a loaded chest has as many
// as its saved list (never more than 36, the panel's four rows of nine).
//
// Stacks move between chest and hand by the shared slot rules, to the inventory by Left Shift,
// one item per slot passed while the right button is held, and spread with Left Alt.
#include "items/AltSpread.h"
#include "stations/Interactable.h"
#include "stations/SlotList.h"
#include "stations/TooltipBox.h"

#include <SFML/Graphics/Sprite.hpp>

#include <unordered_set>
#include <vector>

class Inventory;

class Chest : public Interactable
{
public:
    static constexpr int kMaxSlots = 36;

    // `slotCount` is clamped to 0..36.
    Chest(int slotCount, Inventory* inventory);

    void Open() override;
    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnKeyReleased(const sf::Event::KeyEvent& key) override;

    // ---- the panel's input, at a point in window pixels (no window needed) ----
    void LeftClick(sf::Vector2f point);
    void RightClick(sf::Vector2f point);
    void ShiftClick(sf::Vector2f point);
    // One frame of the drags: the right button held drops one held item into each slot passed
    // (once per press), Left Alt spreads the held stack.
    void Drag(sf::Vector2f point, bool rightDown, bool altDown, float dt);
    // The slot under a point, or -1.
    int SlotAt(sf::Vector2f point) const;

    // Top-left corners of the 36 squares: slot 9 r + c at (w2 - 440 s + 100 s c, h2 - 90 s + 100 s r).
    static std::vector<sf::Vector2f> Corners(sf::Vector2f display, float s);

    Inventory* inventory; // the player's, not owned
    SlotList slots;
    float s = 0.f;       // the panel unit, UIScale(0.65), refreshed every frame
    sf::Vector2f display{1280.f, 720.f};

private:
    AltSpread spread;
    std::unordered_set<int> rightVisited;
    float rightTimer = 0.f;
    bool splitJustDone = false;
    TooltipBox tooltip;
    sf::Sprite panel;
    bool built = false;
};
