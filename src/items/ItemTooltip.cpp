/*
 * Builds the tooltip as one string: a name line, then the lines of the first class in a chain of
 * downcasts that fits the item. The chain tests classes, not type codes, so a derived class gets
 * the lines of its base: moulding stock derived from Moldable reads as Material. An empty stack
 * returns before its kind is looked at.
 */
#include "ItemTooltip.h"

#include "Armor.h"
#include "Item.h"
#include "ItemInteract.h"
#include "MaterialItems.h"
#include "Weapon.h"

#include <algorithm>

std::string TooltipText(const ItemStack& stack)
{
    if (stack.Empty()) return "";
    std::string name = stack.Name();
    // Works on a copy, so the registry name stays intact: Block_Demon_Lantern is shown as "Block
    // Demon Lantern".
    std::replace(name.begin(), name.end(), '_', ' ');
    std::string text = "Nom: " + name + "\n";
    auto n = [](int32_t value) { return std::to_string(value); };
    // The first class the item belongs to, in this order, gives its lines.
    if (stack.As<Ore>())
        text += "Classe: Ore";
    else if (stack.As<BlockItem>())
        text += "Classe: BlockItem";
    else if (stack.As<Moldable>() || stack.As<Material>())
        text += "Classe: Material";
    else if (const auto* food = stack.As<Ingredients>())
        text += "Classe: Ingredients\nLife: " + n(food->life) + "\nMana: " + n(food->mana) +
                "\nExp: " + n(food->exp);
    else if (stack.As<Smeltable>())
        text += "Classe: Fonestable";
    else if (const auto* weapon = stack.As<Equipment>())
        text += "Classe: Equipment\nDegats: " + n(weapon->GetDamage());
    else if (const auto* armour = stack.As<Armor>())
        text += "Classe: Armor\nDefense: " + n(armour->defense);
    else if (const auto* magic = stack.As<Magie>())
        text +=
            "Classe: Magie\nDegats magique: " + n(magic->GetDamage()) + "\nCout : " + n(magic->costCapacity);
    else if (stack.As<ItemInteract>())
        text += "Classe: Interact";
    else
        text += "Classe: Inconnu";
    return text;
}
