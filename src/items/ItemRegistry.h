#pragma once
// Every item the game knows, once, as a prototype keyed by its name. A name the registry does not
// hold is simply not an item. Filled by RegisterItems each time a world is entered (on the loading
// task, while nothing else reads it) and never cleared while the program runs.
#include "Item.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ItemRegistry
{
public:
    using Map = std::map<std::string, std::unique_ptr<Item>>;

    // The prototype of exactly that name, or null. The registry keeps it; stacks point at it and
    // nothing changes or deletes it.
    static Item* GetItem(const std::string& name);
    // A copy of the item's texture path, "" when the name is not an item.
    static std::string GetTexturePath(const std::string& name);

    // Stores a prototype under its name, destroying the one it replaces.
    static void Register(std::unique_ptr<Item> prototype);
    // Every prototype in name order.
    static const Map& Items();

private:
    static Map& Storage();
};

// Builds the 240 prototypes of the catalogue, replacing those of an earlier run.
void RegisterItems();
// The catalogue's prototypes in id order, fresh and owned by the caller; the registry is not touched.
std::vector<std::unique_ptr<Item>> MakeCatalogue();
