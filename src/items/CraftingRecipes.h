#pragma once
// The crafting recipes of the crafting panel. A recipe is five ingredient slots in grid order
// and what one craft gives. Each slot maps one item name to the count it needs; an empty slot
// is the single entry "" -> 0 (not an empty map). Recipes are shapeless: the recipe book
// compares grids and recipes after sorting their slots by name.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using IngredientSlot = std::map<std::string, int32_t>;
using IngredientSlots = std::vector<IngredientSlot>;
using RecipeResult = std::pair<int32_t, std::string>; // count, item name

struct CraftingRecipe
{
    IngredientSlots ingredients;
    RecipeResult result;
};

extern const std::vector<CraftingRecipe> CraftingRecipes;
