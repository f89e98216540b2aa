/*
 * Holds the mold maker's recipes as constant tables, built at program start by a few helpers that
 * join a material's word to common piece names. GetMoldRecipes goes from a material to its recipes
 * for the grid, and GetMoldCost goes back from a piece to its price when it is paid for. That
 * second lookup knows only the piece's name, so a piece listed under several materials needs the
 * same price in each.
 */
#include "stations/MoldTables.h"

namespace
{
using Recipes = std::map<std::string, int32_t>;

MoldRecipeList Heads(const std::string& word)
{
    return {Recipes{{word + "_Axe_Head", 3}, {word + "_Dagger_Head", 2}, {word + "_Pickaxe_Head", 4},
                    {word + "_Sword_Head", 5}}};
}

MoldRecipeList WoodenHeads()
{
    // These names mix Wood_ and Wooden_, so Heads cannot build them. As the underscore sorts
    // before e, the order becomes axe, pickaxe, dagger, sword.
    return {Recipes{{"Wood_Axe_Head", 3}, {"Wood_Pickaxe_Head", 4}, {"Wooden_Dagger_Head", 2},
                    {"Wooden_Sword_Head", 5}}};
}

MoldRecipeList IronHeads()
{
    MoldRecipeList list = Heads("Iron");
    // Heads returns a list of one map, so index 0 exists. The bucket sorts ahead of the Iron_
    // names, B before I.
    list[0]["Bucket_Empty"] = 3;
    return list;
}

MoldRecipeList ArmourPieces(const std::string& word)
{
    return {Recipes{{word + "_Chestplate", 8}, {word + "_Helmet", 5}}};
}
} // namespace

const std::map<std::string, MoldRecipeList> MoldToolRecipes = {
    {"Block_Oak_Planks", WoodenHeads()},      {"Block_Palm_Planks", WoodenHeads()},
    {"Block_Spruce_Planks", WoodenHeads()},   {"Block_Stone", Heads("Stone")},
    {"Ingot_Copper", Heads("Copper")},        {"Ingot_Iron", IronHeads()},
    {"Ingot_Gold", Heads("Gold")},            {"Ingot_Diamond", Heads("Diamond")},
    {"Ingot_Vanadium", Heads("Vanadium")},    {"Ingot_Tourmaline", Heads("Tourmaline")},
    {"Ingot_Sugilite", Heads("Sugilite")},
};

const std::map<std::string, MoldRecipeList> MoldArmorRecipes = {
    {"Ingot_Copper", ArmourPieces("Copper")},         {"Ingot_Iron", ArmourPieces("Iron")},
    {"Ingot_Gold", ArmourPieces("Gold")},             {"Ingot_Diamond", ArmourPieces("Diamond")},
    {"Ingot_Tourmaline", ArmourPieces("Tourmaline")}, {"Ingot_Vanadium", ArmourPieces("Vanadium")},
    {"Ingot_Sugilite", ArmourPieces("Sugilite")},
};

const std::map<std::string, MoldRecipeList> MoldMagicRecipes = {
    {"Ingot_Vanadium", {Recipes{{"Vanadium_Ball", 15}}}},
    {"Ingot_Sugilite", {Recipes{{"Sugilite_Ball", 15}}}},
};

const MoldRecipeList* GetMoldRecipes(MoldCategory category, const std::string& material)
{
    const std::map<std::string, MoldRecipeList>* table = nullptr;
    switch (category)
    {
    case MoldCategory::Magic: table = &MoldMagicRecipes; break;
    case MoldCategory::Tool: table = &MoldToolRecipes; break;
    case MoldCategory::Armor: table = &MoldArmorRecipes; break;
    default: return nullptr;
    }
    const auto it = table->find(material);
    return it == table->end() ? nullptr : &it->second;
}

int GetMoldCost(const std::string& result)
{
    int cost = 1;
    // Every entry is visited and the last match wins; Wooden_Sword_Head is met under three kinds
    // of planks, at 5 each time.
    for (const auto* table : {&MoldToolRecipes, &MoldArmorRecipes, &MoldMagicRecipes})
        for (const auto& [material, list] : *table)
            for (const auto& recipes : list)
                for (const auto& [name, price] : recipes)
                    if (name == result) cost = price;
    return cost;
}
