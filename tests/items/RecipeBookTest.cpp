// Smelting, the recipe list and the book the crafting panel searches.
#include "items/RecipeBook.h"
#include "items/ItemRegistry.h"
#include "items/SmeltingTable.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A slot with one entry of empty name and count 0, which is not the same map as {}. FindRecipe
// accepts either form, but recipe keys use this one, so exact lookups and comparisons need it.
const IngredientSlot kEmpty = {{"", 0}};

// Pads to the five slots of a recipe key. Grid({coal, stick}) becomes coal, stick and three empty
// slots; the given order is kept, since nothing is sorted here.
IngredientSlots Grid(std::initializer_list<IngredientSlot> filled)
{
    IngredientSlots grid(filled);
    while (grid.size() < 5)
        grid.push_back(kEmpty);
    return grid;
}
} // namespace

TEST(SmeltingTable, RawItemsAndWhatTheyBecome)
{
    EXPECT_EQ(SmeltingTable.size(), 14u);
    EXPECT_EQ(SmeltingTable.at("Raw_Uranium"), "Ingot_Uranium");
    EXPECT_EQ(SmeltingTable.at("Block_Sand"), "Block_Glass");
    EXPECT_EQ(SmeltingTable.at("Block_Demon_Stone"), "Block_Demon_Stone_Brick");
    EXPECT_EQ(SmeltingTable.count("Raw_Coal"), 0u);
}

// Item names in the tables are plain strings that the compiler cannot check, so a misspelt one
// would show up only when a player smelts or crafts. Each is looked up here in the real registry.
TEST(CraftingRecipes, EveryNameIsAnItem)
{
    for (const auto& [raw, smelted] : SmeltingTable)
    {
        EXPECT_NE(testsupport::Items().GetItem(raw), nullptr) << raw;
        EXPECT_NE(testsupport::Items().GetItem(smelted), nullptr) << smelted;
    }
    ASSERT_EQ(CraftingRecipes.size(), 102u);
    for (const CraftingRecipe& recipe : CraftingRecipes)
    {
        SCOPED_TRACE(recipe.result.second);
        EXPECT_NE(testsupport::Items().GetItem(recipe.result.second), nullptr);
        EXPECT_GE(recipe.result.first, 1);
        ASSERT_EQ(recipe.ingredients.size(), 5u);
        // Starts afresh for each recipe. Once an empty slot has been seen, a later filled one
        // fails, so head, empty, stick would be reported at the stick.
        bool emptySeen = false;
        for (const IngredientSlot& slot : recipe.ingredients)
        {
            // An ASSERT because the next line dereferences begin(), which is undefined on an empty
            // map.
            ASSERT_EQ(slot.size(), 1u) << "an empty slot is {\"\": 0}, never an empty map";
            const auto& [name, count] = *slot.begin();
            if (name.empty())
            {
                EXPECT_EQ(count, 0);
                emptySeen = true;
                continue;
            }
            EXPECT_FALSE(emptySeen) << "filled slots come first";
            EXPECT_NE(testsupport::Items().GetItem(name), nullptr) << name;
            EXPECT_GE(count, 1);
        }
    }
}

TEST(RecipeBook, HoldsEveryRecipe)
{
    RecipeBook::Init(CraftingRecipes);
    // The same number as in the source list. As equal keys keep only their first recipe, a smaller
    // book would mean that two recipes share one set of ingredients.
    EXPECT_EQ(RecipeBook::Recipes().size(), 102u);
}

TEST(RecipeBook, TheTwoTorchRecipes)
{
    RecipeBook::Init(CraftingRecipes);
    // A direct lookup needs the exact key, with the same order, counts and padding, and throws
    // when it is absent. FindRecipe below is the tolerant way in: it takes the slots swapped and 3
    // coal where 1 is needed, and the surplus does not raise the yield above 16.
    EXPECT_EQ(RecipeBook::Recipes().at(Grid({{{"Raw_Coal", 1}}, {{"Stick", 1}}})),
              RecipeResult(16, "Block_Torch"));
    EXPECT_EQ(RecipeBook::Recipes().at(Grid({{{"Gel", 1}}, {{"Stick", 1}}})), RecipeResult(4, "Block_Torch"));
    EXPECT_EQ(RecipeBook::FindRecipe(Grid({{{"Stick", 1}}, {{"Raw_Coal", 3}}})),
              RecipeResult(16, "Block_Torch"));
    EXPECT_EQ(RecipeBook::FindRecipe(Grid({{{"Gel", 1}}, {{"Stick", 1}}})), RecipeResult(4, "Block_Torch"));
}

TEST(RecipeBook, FindRecipe)
{
    RecipeBook::Init(CraftingRecipes);
    const IngredientSlot stick2 = {{"Stick", 2}};
    const IngredientSlot head = {{"Wooden_Sword_Head", 1}};
    const RecipeResult sword(1, "Wood_Sword");
    // What FindRecipe returns when nothing matches: a count of 0 and an empty name, not an
    // exception.
    const RecipeResult none(0, "");
    struct Case
    {
        const char* what;
        IngredientSlots grid;
        RecipeResult expected;
    };
    // Gel sorts before Stick and Zebra after Wooden_Sword_Head, so an extra stack is tried on both
    // sides of the needed names; a comparison that stopped after the last needed name would miss
    // Zebra. In the closet case two slots share a name, so the counts must decide which of 3 and 4
    // planks serves which need. The two staff cases differ by a single kelp, 98 against 99.
    const Case cases[] = {
        {"in recipe order", {head, stick2, kEmpty, kEmpty, kEmpty}, sword},
        {"slots permuted", {kEmpty, stick2, kEmpty, kEmpty, head}, sword},
        {"empty slots as empty maps", {{}, head, {}, stick2, {}}, sword},
        {"surplus in a slot", {head, {{"Stick", 5}}, kEmpty, kEmpty, kEmpty}, sword},
        {"too few in a slot", {head, {{"Stick", 1}}, kEmpty, kEmpty, kEmpty}, none},
        {"an extra stack", {head, stick2, {{"Gel", 1}}, kEmpty, kEmpty}, none},
        {"an extra stack that sorts last", {head, stick2, {{"Zebra", 1}}, kEmpty, kEmpty}, none},
        {"a named slot of count 0 counts as empty", {head, stick2, {{"Gel", 0}}, kEmpty, kEmpty}, sword},
        {"one that sorts after the others", {head, stick2, {{"Zebra", 0}}, kEmpty, kEmpty}, sword},
        {"two entries in one grid slot",
         {{{"Stick", 2}, {"Wooden_Sword_Head", 1}}, kEmpty, kEmpty, kEmpty, kEmpty},
         none},
        {"an empty grid", {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}, none},
        {"same names, counts only fit one way round",
         {{{"Block_Oak_Planks", 3}}, {{"Stick", 2}}, {{"Block_Oak_Planks", 4}}, kEmpty, kEmpty},
         RecipeResult(1, "Block_Closet")},
        {"the magic staff needs all of its kelp",
         {{{"Vanadium_Ball", 1}}, {{"Ingot_Diamond", 8}}, {{"Stick", 5}}, {{"Block_Kelp", 98}}, kEmpty},
         none},
        {"the magic staff",
         {{{"Block_Kelp", 99}}, {{"Stick", 5}}, {{"Ingot_Diamond", 8}}, {{"Vanadium_Ball", 1}}, kEmpty},
         RecipeResult(1, "Magical_Stick_Vanadium")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecipeBook::FindRecipe(c.grid), c.expected) << c.what;
}

TEST(RecipeBook, EveryRecipeIsFoundFromAnyArrangementOfItsSlots)
{
    RecipeBook::Init(CraftingRecipes);
    for (const CraftingRecipe& recipe : CraftingRecipes)
    {
        // A copy, because reversing in place would alter the list that every other test reads.
        IngredientSlots grid = recipe.ingredients;
        // Turns A, B, empty, empty, empty into empty, empty, empty, B, A, so both the padding and
        // the order differ from the key. Because surplus is accepted, a recipe with the same names
        // and smaller counts could answer in place of the right one; comparing the full result
        // rules that out.
        std::reverse(grid.begin(), grid.end());
        EXPECT_EQ(RecipeBook::FindRecipe(grid), recipe.result) << recipe.result.second;
    }
}

TEST(RecipeBook, TheFirstOfEqualKeysStays)
{
    const IngredientSlots key = Grid({{{"Stick", 1}}});
    // Three recipes with two distinct keys give a book of two. Init replaces the previous content,
    // or the size would depend on the tests that ran earlier.
    RecipeBook::Init({{key, {1, "First"}}, {key, {9, "Second"}}, {Grid({{{"Gel", 1}}}), {2, "Other"}}});
    EXPECT_EQ(RecipeBook::Recipes().size(), 2u);
    EXPECT_EQ(RecipeBook::FindRecipe(key), RecipeResult(1, "First"));
    // The book is static state shared by the whole process, so the real recipes are put back for
    // whatever runs next.
    RecipeBook::Init(CraftingRecipes);
}

TEST(RecipeBook, Ingredients)
{
    RecipeBook::Init(CraftingRecipes);
    EXPECT_EQ(RecipeBook::GetIngredients({1, "Wood_Sword"}),
              Grid({{{"Wooden_Sword_Head", 1}}, {{"Stick", 2}}}));
    // The yield is part of the lookup, so 2 swords find nothing. A miss returns a list with one
    // empty slot, neither five slots nor an empty list.
    EXPECT_EQ(RecipeBook::GetIngredients({2, "Wood_Sword"}), IngredientSlots{kEmpty});
    EXPECT_EQ(RecipeBook::GetIngredients({1, "Nothing"}), IngredientSlots{kEmpty});

    // Names and counts run in parallel, so index 0 of each describes the sword head, and the
    // padding slots are left out. For an unknown item both lists are empty, unlike the single
    // empty slot from GetIngredients.
    EXPECT_EQ(RecipeBook::GetIngredientNames("Wood_Sword"),
              (std::vector<std::string>{"Wooden_Sword_Head", "Stick"}));
    EXPECT_EQ(RecipeBook::GetIngredientCounts("Wood_Sword"), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(RecipeBook::GetIngredientNames("Nothing").empty());
    EXPECT_TRUE(RecipeBook::GetIngredientCounts("Nothing").empty());

    // Of the three chests, the first in key order: oak planks sort before palm and spruce.
    EXPECT_EQ(RecipeBook::GetIngredientNames("Block_Chest"),
              (std::vector<std::string>{"Block_Oak_Planks", "Stick"}));
}

TEST(RecipeBook, ThePanelsOrderMatchesTheBooks)
{
    // The number beside each slot records where it started, so the order after sorting can be read
    // without comparing maps.
    std::vector<std::pair<int, IngredientSlot>> entries = {{0, {{"Stick", 2}}},
                                                           {1, kEmpty},
                                                           {2, {{"Block_Oak_Planks", 4}}},
                                                           {3, {}},
                                                           {4, {{"Block_Oak_Planks", 3}}}};
    std::sort(entries.begin(), entries.end(), CompareRecipesByFirstKey);
    std::vector<int> order;
    for (const auto& [index, slot] : entries)
        order.push_back(index);
    // Empty slots first, then by name, equal names by count.
    EXPECT_EQ(std::vector<int>(order.begin() + 2, order.end()), (std::vector<int>{4, 2, 0}));
}
