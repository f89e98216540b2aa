// The item catalogue, the smelting table and the crafting recipes against the golden tables in
// tests/data: a changed stat, icon, stack limit, smelting result or ingredient count shows up as
// the one row that differs.
#include "items/Armor.h"
#include "items/CraftingRecipes.h"
#include "items/ItemRegistry.h"
#include "items/ItemStack.h"
#include "items/MaterialItems.h"
#include "items/RecipeBook.h"
#include "items/SmeltingTable.h"
#include "items/Weapon.h"
#include "support/GoldenTable.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

using testsupport::ClassName;
using testsupport::JoinRow;
using testsupport::Num;
using testsupport::ReadGoldenTable;

namespace
{
// The class's own values, in the order its constructor takes them, separated by spaces.
std::string Stats(const Item& item)
{
    std::vector<std::string> values;
    // The first cast that fits decides, so a class that derives from another in this chain must be
    // asked before its base. The selected spell is read from a stack made of the item, and a stack
    // without spells counts as a default set.
    if (auto* m = dynamic_cast<const Magie*>(&item))
        values = {Num(m->damage),
                  Num(ItemStack::Of(testsupport::Items(), m->name, 1).spells.value_or(SpellSet{}).selected),
                  Num(m->costCapacity)};
    else if (auto* e = dynamic_cast<const Equipment*>(&item))
        values = {Num(e->damage), Num(e->secondaryStat), Num(e->miningPower)};
    else if (auto* n = dynamic_cast<const Necklace*>(&item))
        values = {Num(n->defense), Num(n->bonus1), Num(n->bonus2), Num(n->bonus3)};
    else if (auto* a = dynamic_cast<const Armor*>(&item))
        values = {Num(a->defense)};
    else if (auto* b = dynamic_cast<const BlockItem*>(&item))
        values = {Num(b->smeltTime)};
    else if (auto* s = dynamic_cast<const Smeltable*>(&item))
        values = {Num(s->smeltTime)};
    else if (auto* i = dynamic_cast<const Ingredients*>(&item))
        values = {Num(i->life), Num(i->mana), Num(i->exp), Num(i->smeltTime)};
    // An item that fits none of the classes has no values and gives an empty text, which its row
    // must then show as well.
    std::string text;
    for (const auto& v : values)
        text += (text.empty() ? "" : " ") + v;
    return text;
}

// "name:count", or "-" for an empty slot.
std::string SlotText(const IngredientSlot& slot)
{
    // An empty slot is not an empty map: it holds one entry with an empty name and the count 0.
    if (slot.size() == 1 && slot.begin()->first.empty() && slot.begin()->second == 0) return "-";
    std::string text;
    for (const auto& [name, count] : slot)
        text += (text.empty() ? "" : ",") + name + ":" + Num(count);
    return text;
}

// The reverse of SlotText for a slot with a single name: "Stick:2" becomes the name "Stick" with
// the count 2. The "-" must give the same entry that stands for an empty slot, or the lookup in
// the recipe book would not match.
IngredientSlot SlotOf(const std::string& text)
{
    if (text == "-") return {{"", 0}};
    const size_t colon = text.rfind(':');
    return {{text.substr(0, colon), std::stoi(text.substr(colon + 1))}};
}
} // namespace

TEST(DataTables, EveryItemMatchesTheGoldenCatalogue)
{
    const auto rows = ReadGoldenTable("items.tsv");
    // The loop below finds items that are missing or changed; only the size shows an item that has
    // no row.
    EXPECT_EQ(testsupport::Items().Items().size(), rows.size());
    for (const auto& row : rows)
    {
        const Item* item = testsupport::Items().GetItem(row.at(1));
        ASSERT_NE(item, nullptr) << JoinRow(row);
        // The values stand in the order of the table's columns, so that both sides can be joined
        // and compared as one line. The typeid of the dereferenced item gives its actual class,
        // not Item.
        const std::vector<std::string> actual = {
            Num(item->id),       item->name,        ClassName(typeid(*item)),
            Num(item->maxStack), item->texturePath, Stats(*item),
        };
        EXPECT_EQ(JoinRow(actual), JoinRow(row));
    }
}

TEST(DataTables, SmeltingPairsMatchTheGoldenTable)
{
    const auto rows = ReadGoldenTable("smelting.tsv");
    // The rows are looked up by key, so the size is what reveals a pair in the code that the table
    // lacks.
    EXPECT_EQ(SmeltingTable.size(), rows.size());
    for (const auto& row : rows)
    {
        const auto found = SmeltingTable.find(row.at(0));
        ASSERT_TRUE(found != SmeltingTable.end()) << JoinRow(row);
        EXPECT_EQ(found->second, row.at(1)) << row.at(0);
    }
}

TEST(DataTables, EveryRecipeMatchesTheGoldenList)
{
    const auto rows = ReadGoldenTable("recipes.tsv");
    // This must stop the test on a difference, because the loop uses the row number as an index
    // into the recipes.
    ASSERT_EQ(CraftingRecipes.size(), rows.size());
    for (size_t n = 0; n < rows.size(); ++n)
    {
        const auto& row = rows[n];
        const CraftingRecipe& recipe = CraftingRecipes[n];
        // The first column is the recipe's place counted from 1, so the order of the list is
        // checked too. The result is stored as count and name, while the table has the name first.
        std::vector<std::string> actual = {Num(n + 1), recipe.result.second, Num(recipe.result.first)};
        for (const auto& slot : recipe.ingredients)
            actual.push_back(SlotText(slot));
        EXPECT_EQ(JoinRow(actual), JoinRow(row));
    }

    // The book the crafting panel searches holds every recipe, each giving its own result.
    const RecipeBook::Map& book = RecipeBook::Recipes();
    // The book is searched by ingredients, so two recipes with the same slots would share one
    // entry and make it smaller than the table.
    EXPECT_EQ(book.size(), rows.size());
    for (const auto& row : rows)
    {
        IngredientSlots slots;
        // The first three columns are number, name and count; the slots start at the fourth. Empty
        // slots are added too, since they are part of the key.
        for (size_t i = 3; i < row.size(); ++i)
            slots.push_back(SlotOf(row[i]));
        const auto found = book.find(slots);
        ASSERT_TRUE(found != book.end()) << JoinRow(row);
        EXPECT_EQ(found->second, RecipeResult(std::stoi(row.at(2)), row.at(1))) << JoinRow(row);
    }
}
