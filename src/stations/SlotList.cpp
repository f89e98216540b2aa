#include "stations/SlotList.h"

#include "engine/ResourceManager.h"
#include "items/Item.h"

#include <algorithm>
#include <string>

SlotList::SlotList(size_t count)
{
    Grow(count);
}

void SlotList::Grow(size_t count)
{
    if (items.size() < count) items.resize(count);
    if (icons.size() < items.size()) icons.resize(items.size());
    if (texts.size() < items.size()) texts.resize(items.size());
}

void SlotList::ShowSlot(size_t i, float iconScale)
{
    Grow(i + 1);
    ShowSingleSlot(items[i], icons[i], texts[i], iconScale, display);
}

void SlotList::Clear()
{
    for (ItemStack& stack : items)
        stack.Clear();
}

void ShowSingleSlot(const ItemStack& stack, sf::Sprite& icon, sf::Text& text, float iconScale,
                    Torvane::ResourceManager* display)
{
    if (stack.Empty())
    {
        icon = sf::Sprite();
        text.setString("");
        return;
    }
    text.setString(std::to_string(stack.count));
    icon.setScale(iconScale, iconScale);
    if (display) icon.setTexture(display->GetTexture(stack.kind->texturePath), true);
}
