#pragma once
// Every item the game knows, once, as a prototype keyed by its name. A name the registry does not
// hold is simply not an item. The owner of a world (the sandbox, a tool, a test) makes one, fills
// it with RegisterItems before the world is entered and hands it to the model in its services;
// it is never changed while a world plays, and it outlives every stack pointing at its
// prototypes. Two registries share nothing.
#include "Item.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ItemRegistry
{
public:
    using Map = std::map<std::string, std::unique_ptr<Item>>;

    ItemRegistry() = default;
    ItemRegistry(const ItemRegistry&) = delete;
    ItemRegistry& operator=(const ItemRegistry&) = delete;

    // The prototype of exactly that name, or null. The registry keeps it; stacks point at it and
    // nothing changes or deletes it.
    const Item* GetItem(const std::string& name) const;
    // A copy of the item's texture path, "" when the name is not an item.
    std::string GetTexturePath(const std::string& name) const;

    // Stores a prototype under its name, destroying the one it replaces.
    void Register(std::unique_ptr<Item> prototype);
    // Every prototype in name order.
    const Map& Items() const { return items; }

private:
    Map items;
};

// Builds the 240 prototypes of the catalogue into `registry`, replacing those of an earlier run.
void RegisterItems(ItemRegistry& registry);
// The catalogue's prototypes in id order, fresh and owned by the caller; no registry is touched.
std::vector<std::unique_ptr<Item>> MakeCatalogue();
