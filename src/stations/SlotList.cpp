#include "stations/SlotList.h"

#include "engine/ResourceManager.h"
#include "items/Item.h"

#include <algorithm>
#include <string>

SlotList::SlotList(size_t count)
{
    Grow(count);
}

SlotList::~SlotList()
{
    Clear();
}

SlotList::SlotList(SlotList&& other) noexcept
    : items(std::move(other.items)), icons(std::move(other.icons)), texts(std::move(other.texts)),
      display(other.display)
{
    other.items.clear();
}

SlotList& SlotList::operator=(SlotList&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        items = std::move(other.items);
        icons = std::move(other.icons);
        texts = std::move(other.texts);
        display = other.display;
        other.items.clear();
    }
    return *this;
}

void SlotList::Grow(size_t count)
{
    if (items.size() < count) items.resize(count, nullptr);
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
    for (Item*& item : items)
    {
        delete item;
        item = nullptr;
    }
}

void ShowSingleSlot(const Item* item, sf::Sprite& icon, sf::Text& text, float iconScale, bool display)
{
    if (!item)
    {
        icon = sf::Sprite();
        text.setString("");
        return;
    }
    text.setString(std::to_string(item->quantity));
    icon.setScale(iconScale, iconScale);
    if (display) icon.setTexture(Torvane::ResourceManager::Instance().GetTexture(item->texturePath), true);
}
