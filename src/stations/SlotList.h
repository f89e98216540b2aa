#pragma once
// A station's list of item slots with the icon and the count text of each. Every slot holds an
// ItemStack value; the icons and texts only show the stacks and own nothing.
//
// Icons get their textures once the station's panel is built (`display`, the resources they come
// from, set by the panel); until then only the items and the count texts are kept, so stations can
// be created and loaded without any graphics.
#include "items/ItemStack.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstddef>
#include <vector>

namespace Torvane
{
class ResourceManager;
}

struct SlotList
{
    SlotList() = default;
    explicit SlotList(size_t count);

    size_t Size() const { return items.size(); }
    // Grows the slots (empty) and the icon and text lists to at least `count`.
    void Grow(size_t count);
    // Makes the icon and count text of slot i show its stack: the item's texture at `iconScale`
    // (only once `display` is set) and its count; an empty slot gets an empty icon and "".
    void ShowSlot(size_t i, float iconScale);
    // Empties every slot.
    void Clear();

    std::vector<ItemStack> items;
    std::vector<sf::Sprite> icons;
    std::vector<sf::Text> texts;
    Torvane::ResourceManager* display = nullptr;
};

// The same for one slot with its icon and text (the mold maker's two, the altar's one).
void ShowSingleSlot(const ItemStack& stack, sf::Sprite& icon, sf::Text& text, float iconScale,
                    Torvane::ResourceManager* display);
