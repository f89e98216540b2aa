#pragma once
// Base of every item. The registry keeps one prototype per item name and never changes it; every
// slot anywhere (inventory, the held stack, stations, the crafting grid) holds an ItemStack that
// points at that prototype and counts its own items.
//
// Icons are not kept in the item: whoever draws one loads its texturePath through the resource
// cache. (An sf::Texture member would need a graphics context just to build the registry.)
#include "ItemTypeCode.h"

#include <cstdint>
#include <string>

class Item
{
public:
    Item(std::string name, std::string texturePath, int32_t maxStack, int32_t id);
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
    virtual ~Item() = default;

    // The class's ItemTypeCode.
    virtual int32_t GetType() const = 0;

    std::string name;        // registry key, e.g. "Raw_Iron"
    std::string texturePath; // icon, relative to "Assets/"
    int32_t maxStack = 1;
    int32_t id = 0; // catalogue position, 1-240
};
