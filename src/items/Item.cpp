/*
 * Fills an item's common fields; each initializer reads the parameter, not the member.
 */
#include "Item.h"

Item::Item(std::string name, std::string texturePath, int32_t maxStack, int32_t id)
    : name(std::move(name)), texturePath(std::move(texturePath)), maxStack(maxStack), id(id)
{
}
