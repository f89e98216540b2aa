#pragma once
// Every crafting recipe, keyed by its five ingredient slots, answering the crafting panel: what a
// grid makes and what a result needs. Built from CraftingRecipes on first use; when two recipes
// have the same ingredients the first stays. "First recipe" below means first in key order.
#include "CraftingRecipes.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class RecipeBook
{
public:
    using Map = std::map<IngredientSlots, RecipeResult>;

    // Replaces the book by the given rows, in row order (the first of equal keys stays).
    static void Init(const std::vector<CraftingRecipe>& rows);
    static const Map& Recipes();

    // The result the grid makes: the first recipe whose slots, with both sides sorted by
    // CompareSlotsByFirstName, match position by position (same name, at least the count; an
    // empty recipe slot takes only an empty grid slot or one with count 0). (0, "") when none.
    static RecipeResult FindRecipe(const IngredientSlots& grid);
    // The stored slots of the first recipe giving exactly (count, name); one empty slot if none.
    static IngredientSlots GetIngredients(const RecipeResult& result);
    // Names and counts of the filled slots of the first recipe whose result is `name`, in slot
    // order; empty when nothing makes it. The two lists line up index by index.
    static std::vector<std::string> GetIngredientNames(const std::string& name);
    static std::vector<int32_t> GetIngredientCounts(const std::string& name);

private:
    static Map& Storage();
};

// Sort order of slots: by the name of the first entry ("" for a slot with none), then by its
// count, so that equal names pair the smaller counts together.
bool CompareSlotsByFirstName(const IngredientSlot& a, const IngredientSlot& b);
// The same order on (grid slot index, slot contents) entries, so that the crafting panel lines
// its grid slots up with a recipe's slots exactly as FindRecipe did.
bool CompareRecipesByFirstKey(const std::pair<int, IngredientSlot>& a,
                              const std::pair<int, IngredientSlot>& b);
