#pragma once
// Base of every item. The registry keeps one prototype per item name; every stack anywhere else
// (slots, the held stack, stations, the crafting grid) is its own copy with its own quantity.
// A slot is an owning Item*, null when empty; its owner deletes the item when the stack runs out.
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

    // A new item of the class the prototype's type code names, with every field copied
    // (quantity included); null for a code that names no class. The caller owns the result.
    static Item* Clone(const Item& prototype);

    // Creates the stack in an empty slot or grows the stack of the same name, by `count` items
    // of the registry item `name`. False, with the slot exactly as it was, for an empty or unknown
    // name, another item in the slot, a count below 1, or a count or resulting stack above the
    // item's maximum stack.
    static bool AddToSlot(Item*& slot, const std::string& name, int count);

    std::string name;        // registry key, e.g. "Raw_Iron"
    std::string texturePath; // icon, relative to "Assets/"
    int32_t maxStack = 1;
    int32_t id = 0;       // catalogue position, 1-240
    int32_t quantity = 0; // 0 in registry prototypes
};
