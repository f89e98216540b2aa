#include "ItemRegistry.h"

ItemRegistry::Map& ItemRegistry::Storage()
{
    // Lives from first use until the program exits, so it outlives every user.
    static Map items;
    return items;
}

Item* ItemRegistry::GetItem(const std::string& name)
{
    Map& items = Storage();
    auto it = items.find(name);
    return it == items.end() ? nullptr : it->second.get();
}

std::string ItemRegistry::GetTexturePath(const std::string& name)
{
    const Item* item = GetItem(name);
    return item ? item->texturePath : std::string();
}

void ItemRegistry::Register(std::unique_ptr<Item> prototype)
{
    if (!prototype) return;
    std::string key = prototype->name;
    Storage()[std::move(key)] = std::move(prototype);
}

const ItemRegistry::Map& ItemRegistry::Items()
{
    return Storage();
}
