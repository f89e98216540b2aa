/*
 * Keeps one book of recipes for the whole program and answers every question by walking it in key
 * order. Storage builds the book on first use, and Init refills that same object, so a reference
 * from Recipes sees the new rows. FindRecipe sorts copies of the grid and of each recipe with one
 * comparator, then compares them position by position, which makes the player's layout irrelevant.
 * The lookups by result scan the values, since the book is keyed by ingredients.
 */
#include "RecipeBook.h"

#include <algorithm>

namespace
{
void Fill(RecipeBook::Map& book, const std::vector<CraftingRecipe>& rows)
{
    book.clear();
    for (const CraftingRecipe& row : rows)
        book.emplace(row.ingredients, row.result); // keeps the first of equal keys
}

// A slot without entries and a slot whose first name is "" both count as empty.
bool IsEmptySlot(const IngredientSlot& slot)
{
    return slot.empty() || slot.begin()->first.empty();
}

// A grid slot that holds nothing it could give (count 0 or less) is an empty slot, wherever the
// sort would otherwise have put it among the named ones.
IngredientSlot Normalised(const IngredientSlot& slot)
{
    if (!slot.empty() && slot.begin()->second <= 0) return {};
    return slot;
}

bool SlotMatches(const IngredientSlot& grid, const IngredientSlot& recipe)
{
    // IsEmptySlot goes first because begin() must not be read on a slot without entries.
    if (IsEmptySlot(recipe)) return IsEmptySlot(grid) || grid.begin()->second == 0;
    if (grid.size() != 1) return false;
    const auto& [name, count] = *recipe.begin();
    return grid.begin()->first == name && grid.begin()->second >= count;
}
} // namespace

RecipeBook::Map& RecipeBook::Storage()
{
    // Runs once, on whichever call comes first; when that is Init, the default rows are loaded and
    // then replaced.
    static Map book = []
    {
        Map made;
        Fill(made, CraftingRecipes);
        return made;
    }();
    return book;
}

void RecipeBook::Init(const std::vector<CraftingRecipe>& rows)
{
    Fill(Storage(), rows);
}

const RecipeBook::Map& RecipeBook::Recipes()
{
    return Storage();
}

bool CompareSlotsByFirstName(const IngredientSlot& a, const IngredientSlot& b)
{
    // A named empty string, so that the references below do not bind to a temporary.
    static const std::string none;
    const std::string& nameA = a.empty() ? none : a.begin()->first;
    const std::string& nameB = b.empty() ? none : b.begin()->first;
    if (nameA != nameB) return nameA < nameB;
    const int32_t countA = a.empty() ? 0 : a.begin()->second;
    const int32_t countB = b.empty() ? 0 : b.begin()->second;
    return countA < countB;
}

bool CompareRecipesByFirstKey(const std::pair<int, IngredientSlot>& a,
                              const std::pair<int, IngredientSlot>& b)
{
    return CompareSlotsByFirstName(a.second, b.second);
}

RecipeResult RecipeBook::FindRecipe(const IngredientSlots& grid)
{
    IngredientSlots sortedGrid;
    sortedGrid.reserve(grid.size());
    for (const IngredientSlot& slot : grid)
        sortedGrid.push_back(Normalised(slot));
    // Sorting by count within a name pairs small with small: a grid of 5 and 2 of one item becomes
    // 2, 5 and satisfies a recipe asking 3 and 1, sorted to 1, 3. Empty slots have the name "" and
    // come first on both sides.
    std::stable_sort(sortedGrid.begin(), sortedGrid.end(), CompareSlotsByFirstName);

    for (const auto& [ingredients, result] : Storage())
    {
        // Sizes must be equal before the loop indexes both lists, so a grid has to pass its empty
        // slots too.
        if (ingredients.size() != sortedGrid.size()) continue;
        IngredientSlots sortedRecipe = ingredients;
        std::stable_sort(sortedRecipe.begin(), sortedRecipe.end(), CompareSlotsByFirstName);
        bool all = true;
        for (size_t i = 0; i < sortedRecipe.size() && all; ++i)
            all = SlotMatches(sortedGrid[i], sortedRecipe[i]);
        if (all) return result;
    }
    return {0, ""};
}

IngredientSlots RecipeBook::GetIngredients(const RecipeResult& result)
{
    for (const auto& [ingredients, made] : Storage())
        if (made == result) return ingredients;
    return {IngredientSlot{{"", 0}}};
}

namespace
{
// The pointer leads into the book itself and is dead once Init clears it, so use it at once and do
// not store it.
const IngredientSlots* FirstRecipeMaking(const std::string& name)
{
    for (const auto& [ingredients, made] : RecipeBook::Recipes())
        if (made.second == name) return &ingredients;
    return nullptr;
}
} // namespace

std::vector<std::string> RecipeBook::GetIngredientNames(const std::string& name)
{
    std::vector<std::string> names;
    if (const IngredientSlots* slots = FirstRecipeMaking(name))
        for (const IngredientSlot& slot : *slots)
            if (!IsEmptySlot(slot)) names.push_back(slot.begin()->first);
    return names;
}

// Uses the same recipe and the same empty-slot test as GetIngredientNames; change both together or
// the lists stop lining up.
std::vector<int32_t> RecipeBook::GetIngredientCounts(const std::string& name)
{
    std::vector<int32_t> counts;
    if (const IngredientSlots* slots = FirstRecipeMaking(name))
        for (const IngredientSlot& slot : *slots)
            if (!IsEmptySlot(slot)) counts.push_back(slot.begin()->second);
    return counts;
}
