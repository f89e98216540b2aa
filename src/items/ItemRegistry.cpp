/*
 * Looks prototypes up in a map keyed by name and hands out borrowed pointers or copied strings.
 */
#include "ItemRegistry.h"

const Item* ItemRegistry::GetItem(const std::string& name) const
{
    auto it = items.find(name);
    return it == items.end() ? nullptr : it->second.get();
}

std::string ItemRegistry::GetTexturePath(const std::string& name) const
{
    const Item* item = GetItem(name);
    return item ? item->texturePath : std::string();
}

void ItemRegistry::Register(std::unique_ptr<Item> prototype)
{
    if (!prototype) return;
    // Copied rather than moved, so the stored prototype keeps its own name.
    std::string key = prototype->name;
    items[std::move(key)] = std::move(prototype);
}
