#pragma once
// What the mold maker makes of each material: per category, a map from material name to its
// recipes, each recipe a result name and the number of material items one piece costs. Recipes
// are ordered by result name (byte order), the order the panel shows them in.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum class MoldCategory : int
{
    Magic = 0,
    Tool = 1,
    Armor = 2,
};

using MoldRecipeList = std::vector<std::map<std::string, int32_t>>;

extern const std::map<std::string, MoldRecipeList> MoldToolRecipes;
extern const std::map<std::string, MoldRecipeList> MoldArmorRecipes;
extern const std::map<std::string, MoldRecipeList> MoldMagicRecipes;

// The recipes of a material in a category, or null when it has none there.
const MoldRecipeList* GetMoldRecipes(MoldCategory category, const std::string& material);
// The cost of one piece of a result (1 for a name no table holds).
int GetMoldCost(const std::string& result);
