/*
 * Filters the recipe book into a list of result names, cuts that list into pages and previews a
 * single result. Filter rebuilds the names but leaves the page alone, so First and End clamp to
 * the list size.
 */
#include "RecipeList.h"

#include "ItemRegistry.h"
#include "RecipeBook.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char can hold for accented letters.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

void RecipeList::Filter(const ItemRegistry& items, const std::string& query)
{
    names.clear();
    const std::string wanted = Lower(query);
    for (const auto& [ingredients, made] : RecipeBook::Recipes())
    {
        const std::string& name = made.second;
        if (!wanted.empty() && Lower(name).find(wanted) == std::string::npos) continue;
        // One entry per recipe, so an item made by two recipes is listed twice.
        if (items.GetItem(name)) names.push_back(name);
    }
}

void RecipeList::PageLeft()
{
    if (page >= 1) --page;
}

void RecipeList::PageRight()
{
    // Moves only if the next page has an entry: 28 names stay on page 0, 29 allow page 1.
    if ((page + 1) * kPerPage < static_cast<int>(names.size())) ++page;
}

int RecipeList::First() const
{
    return std::min(page * kPerPage, static_cast<int>(names.size()));
}

int RecipeList::End() const
{
    return std::min((page + 1) * kPerPage, static_cast<int>(names.size()));
}

RecipeList::Preview RecipeList::PreviewOf(const std::string& result)
{
    Preview preview;
    preview.names = RecipeBook::GetIngredientNames(result);
    preview.counts = RecipeBook::GetIngredientCounts(result);
    // FindRecipe compares slot counts, so the names are padded to five slots; closing gaps does no
    // harm because it sorts.
    IngredientSlots maps(5, IngredientSlot{{"", 0}});
    for (size_t i = 0; i < maps.size() && i < preview.names.size() && i < preview.counts.size(); ++i)
        if (!preview.names[i].empty() && preview.counts[i] > 0)
            maps[i] = {{preview.names[i], preview.counts[i]}};
    const RecipeResult made = RecipeBook::FindRecipe(maps);
    preview.resultCount = made.first;
    preview.resultName = made.second;
    return preview;
}
