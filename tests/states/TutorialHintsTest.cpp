// The tutorial's hints tell what the game holds: the hammer and what it is crafted from, the bell
// that calls the slime and the sword to fight it, and what can be eaten, in both languages.
#include "engine/Localization.h"
#include "engine/MultilineText.h"
#include "items/CraftingRecipes.h"
#include "items/ItemInteract.h"
#include "items/MaterialItems.h"
#include "items/SmeltingTable.h"
#include "items/Weapon.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <string>

namespace
{
// An item a hint names, and the words that name it in each language.
struct Named
{
    const char* key;
    const char* item;
    const char* english;
    const char* french;
};

const Named kNamed[] = {
    {"tutorial.minebg", "Hammer", "hammer", "marteau"},
    {"tutorial.minebg", "Block_Stone_Brick", "stone brick", "brique de pierre"},
    {"tutorial.minebg", "Stick", "stick", "bâton"},
    {"tutorial.minebg", "Ingot_Iron", "iron ingot", "lingot de fer"},
    {"tutorial.minebg", "Block_Stone", "smelted stone", "pierre fondue"},
    // The item's name as its tooltip shows it.
    {"tutorial.kill", "Summon_Slime", "summon slime", "summon slime"},
    {"tutorial.kill", "Iron_Sword", "iron sword", "épée de fer"},
    {"tutorial.eat", "Acorn", "acorn", "gland"},
    {"tutorial.eat", "Pinecone", "pinecone", "pommes de pin"},
    {"tutorial.eat", "Full_Coconut", "coconut", "noix de coco"},
    {"tutorial.eat", "Potion", "potion", "potion"},
    {"tutorial.eat", "Gel", "gel", "gel"},
};

// The hint as the player reads it, its lines joined, in lower case.
std::wstring Read(const sf::String& text)
{
    std::wstring wide;
    for (const sf::String& line : Torvane::MultilineText::SplitLines(text))
        wide += (wide.empty() ? L"" : L" ") + line.toWideString();
    for (wchar_t& c : wide)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return wide;
}

std::wstring Wide(const char* utf8)
{
    const std::string s(utf8);
    return sf::String::fromUtf8(s.begin(), s.end()).toWideString();
}

// The names of the items a hint names.
std::set<std::string> NamedIn(const std::string& key)
{
    std::set<std::string> items;
    for (const Named& n : kNamed)
        if (key == n.key) items.insert(n.item);
    return items;
}
} // namespace

TEST(TutorialHints, NameTheItemsInBothLanguages)
{
    testsupport::TempWorkDir dir;
    for (const Torvane::Language language : {0u, 1u})
    {
        Torvane::Localization::Instance().Load(language);
        for (const Named& n : kNamed)
        {
            EXPECT_NE(testsupport::Items().GetItem(n.item), nullptr) << n.item;
            const char* word = language == 1 ? n.french : n.english;
            EXPECT_NE(Read(Torvane::Localization::Get(n.key)).find(Wide(word)), std::wstring::npos)
                << Torvane::Localization::CodeOf(language) << " " << n.key << " does not name " << n.item
                << " (" << word << ")";
        }
    }
    Torvane::Localization::Instance().Load(0);
}

TEST(TutorialHints, TellTheRecipeTheBellTheSwordAndWhatCanBeEaten)
{
    const ItemRegistry& items = testsupport::Items();

    // The hammer mines back walls; the hint names every ingredient of its recipe, and the stone
    // its brick is smelted from.
    EXPECT_TRUE(dynamic_cast<const ItemHammer*>(items.GetItem("Hammer")));
    const std::set<std::string> named = NamedIn("tutorial.minebg");
    int hammers = 0;
    for (const CraftingRecipe& recipe : CraftingRecipes)
    {
        if (recipe.result.second != "Hammer") continue;
        ++hammers;
        for (const IngredientSlot& slot : recipe.ingredients)
            for (const auto& [name, count] : slot)
            {
                if (name.empty()) continue;
                EXPECT_TRUE(named.count(name)) << "the hint leaves out " << name;
            }
    }
    EXPECT_EQ(hammers, 1);
    const auto brick = SmeltingTable.find("Block_Stone");
    ASSERT_NE(brick, SmeltingTable.end());
    EXPECT_EQ(brick->second, "Block_Stone_Brick");

    // The bell calls a slime; the sword is a weapon.
    EXPECT_TRUE(dynamic_cast<const ItemSummonSlime*>(items.GetItem("Summon_Slime")));
    const auto* sword = dynamic_cast<const Weapon*>(items.GetItem("Iron_Sword"));
    ASSERT_NE(sword, nullptr);
    EXPECT_GT(sword->GetDamage(), 0);

    // What the hint says can be eaten can, and the slime's gel cannot.
    for (const std::string& name : NamedIn("tutorial.eat"))
        EXPECT_EQ(dynamic_cast<const Ingredients*>(items.GetItem(name)) != nullptr, name != "Gel") << name;
}
