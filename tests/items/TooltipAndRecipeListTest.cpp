// The item tooltip's text for every class, and the crafting panel's recipe list.
#include "items/ItemRegistry.h"
#include "items/ItemTooltip.h"
#include "items/RecipeBook.h"
#include "items/RecipeList.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace
{
// These tests check the text TooltipText builds for a stack of one item, and the recipe list's
// search, paging and preview. The fixture holds no state of its own: items come from the shared
// testsupport registry and recipes from the static RecipeBook. The list tests build their own
// RecipeList and call Filter before they read names or pages. The paging test swaps the shared
// book for a shorter one, so it has to put the full set back at its end.
class ItemsLoaded : public ::testing::Test
{
};

TEST_F(ItemsLoaded, TheTooltipNamesTheClassAndItsValues)
{
    // Underscores of the stored name turn into spaces, and value lines follow the class line only
    // where the class has values: Stick ends after its class, Iron_Sword adds its damage of 40.
    const std::pair<const char*, const char*> cases[] = {
        {"Block_Iron_Ore", "Nom: Block Iron Ore\nClasse: Ore"},
        {"Block_Demon_Lantern", "Nom: Block Demon Lantern\nClasse: BlockItem"},
        {"Ingot_Tourmaline", "Nom: Ingot Tourmaline\nClasse: Material"},
        {"Wooden_Sword_Head", "Nom: Wooden Sword Head\nClasse: Material"},
        {"Stick", "Nom: Stick\nClasse: Material"},
        {"Potion", "Nom: Potion\nClasse: Ingredients\nLife: 10\nMana: 0\nExp: 1"},
        {"Raw_Iron", "Nom: Raw Iron\nClasse: Fonestable"},
        {"Iron_Sword", "Nom: Iron Sword\nClasse: Equipment\nDegats: 40"},
        {"Gold_Helmet", "Nom: Gold Helmet\nClasse: Armor\nDefense: 20"},
        {"Jade_Gold_Necklace", "Nom: Jade Gold Necklace\nClasse: Armor\nDefense: 20"},
        {"Magical_Stick_Vanadium",
         "Nom: Magical Stick Vanadium\nClasse: Magie\nDegats magique: 10\nCout : 50"},
        {"Hammer", "Nom: Hammer\nClasse: Interact"},
        {"Bucket_Empty", "Nom: Bucket Empty\nClasse: Interact"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(TooltipText(ItemStack::Of(testsupport::Items(), name, 1)), text) << name;
    EXPECT_EQ(TooltipText(ItemStack()), "");
}

TEST_F(ItemsLoaded, TheSearchIgnoresCaseAndMatchesNamesAsStored)
{
    RecipeList list;
    list.Filter(testsupport::Items(), "");
    ASSERT_FALSE(list.Names().empty());
    // An empty search keeps the book's own order, so the first name is the result stored in the
    // book's first entry.
    EXPECT_EQ(list.Names().front(), RecipeBook::Recipes().begin()->second.second);
    RecipeList upper, lower;
    upper.Filter(testsupport::Items(), "WOOD_");
    lower.Filter(testsupport::Items(), "wood_");
    EXPECT_EQ(upper.Names(), lower.Names());
    EXPECT_FALSE(lower.Names().empty());
    // Equal lists alone would not show what matched; each hit must contain the text in its stored
    // case.
    for (const std::string& name : lower.Names())
        EXPECT_NE(name.find("Wood_"), std::string::npos) << name;
    RecipeList spaced;
    // The search does not see names as the tooltip shows them: stored names have underscores, so a
    // space finds nothing.
    spaced.Filter(testsupport::Items(), "wood sword");
    EXPECT_TRUE(spaced.Names().empty());
}

TEST_F(ItemsLoaded, PagesHoldTwentyEightRecipes)
{
    RecipeList list;
    list.Filter(testsupport::Items(), "");
    const int total = static_cast<int>(list.Names().size());
    EXPECT_EQ(list.End() - list.First(), 28);
    int pages = 1;
    // Starting at -1 makes the body run at least once; the loop ends when PageRight leaves the
    // page unchanged, which is the last page.
    for (int before = -1; before != list.Page(); ++pages)
    {
        before = list.Page();
        list.PageRight();
    }
    // With 57 recipes this gives (57 - 1) / 28 = 2, and page 2 holds 57 - 2 * 28 = 1 recipe.
    // Subtracting one first keeps a full last page from being followed by an empty one.
    EXPECT_EQ(list.Page(), (total - 1) / 28);
    EXPECT_EQ(list.End() - list.First(), total - list.Page() * 28);
    list.PageLeft();
    EXPECT_EQ(list.Page(), (total - 1) / 28 - 1);
    // A list of exactly 28 has one page.
    RecipeBook::Init(std::vector<CraftingRecipe>(CraftingRecipes.begin(), CraftingRecipes.begin() + 28));
    RecipeList short28;
    short28.Filter(testsupport::Items(), "");
    const int shown = static_cast<int>(short28.Names().size());
    short28.PageRight();
    EXPECT_EQ(short28.Page(), shown > 28 ? 1 : 0);
    // The book outlives this test, so later tests in the same process would otherwise see only 28
    // recipes.
    RecipeBook::Init(CraftingRecipes);
}

TEST_F(ItemsLoaded, APreviewShowsTheFirstRecipeOfAResult)
{
    const RecipeList::Preview preview = RecipeList::PreviewOf("Wood_Sword");
    // Names and counts are parallel lists: one Wooden_Sword_Head and two of Stick make one
    // Wood_Sword.
    EXPECT_EQ(preview.names, (std::vector<std::string>{"Wooden_Sword_Head", "Stick"}));
    EXPECT_EQ(preview.counts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(preview.resultName, "Wood_Sword");
    EXPECT_EQ(preview.resultCount, 1);
}
} // namespace
