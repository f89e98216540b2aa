#include "Item.h"

#include "Armor.h"
#include "ItemInteract.h"
#include "ItemRegistry.h"
#include "MaterialItems.h"
#include "Weapon.h"

#include <cstdint>

Item::Item(std::string name, std::string texturePath, int32_t maxStack, int32_t id)
    : name(std::move(name)), texturePath(std::move(texturePath)), maxStack(maxStack), id(id)
{
}

namespace
{
// The prototype is copied only when it really is of the class its code names, so a stray
// subclass that forgot to override GetType cannot be sliced into the wrong class.
template <class T> Item* CopyAs(const Item& prototype)
{
    if (const auto* typed = dynamic_cast<const T*>(&prototype)) return new T(*typed);
    return nullptr;
}
} // namespace

Item* Item::Clone(const Item& prototype)
{
    switch (prototype.GetType())
    {
    case ItemTypeCode::Ore:
        return CopyAs<Ore>(prototype);
    case ItemTypeCode::BlockItem:
        return CopyAs<BlockItem>(prototype);
    case ItemTypeCode::Moldable:
        return CopyAs<Moldable>(prototype);
    case ItemTypeCode::MEquipment:
        return CopyAs<MEquipment>(prototype);
    case ItemTypeCode::MMagie:
        return CopyAs<MMagie>(prototype);
    case ItemTypeCode::MArmor:
        return CopyAs<MArmor>(prototype);
    case ItemTypeCode::Material:
        return CopyAs<Material>(prototype);
    case ItemTypeCode::Smeltable:
        return CopyAs<Smeltable>(prototype);
    case ItemTypeCode::Magie:
        return CopyAs<Magie>(prototype);
    case ItemTypeCode::Armor:
        return CopyAs<Armor>(prototype);
    case ItemTypeCode::Equipment:
        return CopyAs<Equipment>(prototype);
    case ItemTypeCode::Necklace:
        return CopyAs<Necklace>(prototype);
    case ItemTypeCode::Ingredients:
        return CopyAs<Ingredients>(prototype);
    case ItemTypeCode::ItemSummonCrab:
        return CopyAs<ItemSummonCrab>(prototype);
    case ItemTypeCode::ItemSummonSlime:
        return CopyAs<ItemSummonSlime>(prototype);
    case ItemTypeCode::ItemSummonFenrir:
        return CopyAs<ItemSummonFenrir>(prototype);
    case ItemTypeCode::ItemSummonCrow:
        return CopyAs<ItemSummonCrow>(prototype);
    case ItemTypeCode::ItemHammer:
        return CopyAs<ItemHammer>(prototype);
    case ItemTypeCode::ItemBucket:
        return CopyAs<ItemBucket>(prototype);
    case ItemTypeCode::Helmet:
        return CopyAs<Helmet>(prototype);
    case ItemTypeCode::Chestplate:
        return CopyAs<Chestplate>(prototype);
    case ItemTypeCode::ItemSummonHades:
        return CopyAs<ItemSummonHades>(prototype);
    case ItemTypeCode::ItemSummonCreator:
        return CopyAs<ItemSummonCreator>(prototype);
    default:
        return nullptr;
    }
}

bool Item::AddToSlot(Item*& slot, const std::string& name, int count)
{
    if (name.empty()) return false;
    // A stack of nothing, or taking items away, is not an addition: counts that come from save
    // files, templates or commands below 1 must never leave an empty or negative stack behind.
    if (count < 1) return false;
    if (slot && slot->name != name) return false;
    const Item* prototype = ItemRegistry::GetItem(name);
    if (!prototype) return false;
    if (count > prototype->maxStack) return false;
    if (!slot)
    {
        Item* made = Clone(*prototype);
        if (!made) return false;
        made->quantity = count;
        slot = made;
        return true;
    }
    if (static_cast<int64_t>(slot->quantity) + count > prototype->maxStack) return false;
    slot->quantity += count;
    return true;
}
