#include "ItemStack.h"

#include "Item.h"
#include "ItemRegistry.h"
#include "ItemTypeCode.h"

#include <algorithm>

const std::string& ItemStack::Name() const
{
    static const std::string none;
    return Empty() ? none : kind->name;
}

ItemStack ItemStack::Of(const ItemRegistry& items, const std::string& name, int count)
{
    ItemStack stack;
    stack.Add(items, name, count);
    return stack;
}

ItemStack ItemStack::Of(const Item* prototype, int count)
{
    ItemStack stack;
    stack.Add(prototype, count);
    return stack;
}

bool ItemStack::Add(const ItemRegistry& items, const std::string& name, int added)
{
    if (name.empty()) return false;
    return Add(items.GetItem(name), added);
}

bool ItemStack::Add(const Item* prototype, int added)
{
    // A stack of nothing, or taking items away, is not an addition: counts that come from save
    // files, templates or commands below 1 must never leave an empty or negative stack behind.
    if (added < 1) return false;
    if (!prototype || !ItemTypeCode::NamesClass(prototype->GetType())) return false;
    if (!Empty() && kind != prototype) return false;
    if (added > prototype->maxStack) return false;
    if (Empty())
    {
        *this = ItemStack();
        kind = prototype;
        count = added;
        return true;
    }
    if (static_cast<int64_t>(count) + added > prototype->maxStack) return false;
    count += added;
    return true;
}

void ItemStack::Take(int32_t n)
{
    if (Empty() || n < 1) return;
    count -= std::min(count, n);
    if (count == 0) Clear();
}
