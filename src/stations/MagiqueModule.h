#pragma once
// The magic altar: one item slot in which a magic staff is given its spells for good. The player
// puts a staff in, marks spells as long as their summed cost fits the staff's capacity and
// presses "Validate"; the staff then carries those spells wherever it goes (its stack keeps them,
// saved with it) and can no longer be changed. Kept at the cell of a magic-altar block and saved
// with the world (the slot only).
#include "items/ItemStack.h"
#include "items/SpellTable.h"
#include "stations/Interactable.h"
#include "stations/TooltipBox.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <array>

class Inventory;

class MagiqueModule : public Interactable
{
public:
    static constexpr int kRows = 4;
    // Row r offers spell id 4 - r.
    using Spell = SpellInfo;
    static const Spell& SpellOfRow(int row);

    explicit MagiqueModule(Inventory* inventory);

    void Update(float dt) override;
    void Draw(sf::RenderTarget& target) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;

    // ---- the altar itself, without any window ----
    // Marks or unmarks a row: only for a staff whose spells are not chosen, and a mark only when
    // it fits the capacity left.
    void ToggleRow(int row);
    // Gives the staff the marked spells for good; nothing without a mark.
    void Validate();
    // A click on the slot with the held stack: take, put, merge or exchange.
    void ClickSlot();
    // Whether the slot holds a staff whose spells are chosen.
    bool Chosen() const;
    // The row cannot be marked: its cost does not fit what is left.
    bool Unaffordable(int row) const;
    // The marks follow the slot: a staff's own spells, none for anything else.
    void MarksFromSlot();

    struct Layout
    {
        sf::Vector2f centre;
        std::array<sf::FloatRect, kRows> rows;
        sf::FloatRect slot, validate;
    };
    static Layout LayoutFor(sf::Vector2f display, float s);

    Inventory* inventory; // the player's, not owned
    ItemStack slot;
    std::array<bool, kRows> marks{};
    int spent = 0; // the summed cost of the marked rows

    float s = 0.f;
    sf::Vector2f display{1280.f, 720.f};

private:
    int Capacity() const;
    Layout layout;
    TooltipBox tooltip;
    sf::Vector2f mouse;
    bool built = false;
    sf::Sprite background, rowSprite, selectedRow, validate;
    std::array<sf::Sprite, kRows> icons;
};
