#pragma once
// The crafting panel's list of recipes: every recipe of the book whose result is an item, in the
// book's order, filtered by a search text and shown 28 to a page (4 rows of 7).
#include <cstdint>
#include <string>
#include <vector>

class ItemRegistry;

class RecipeList
{
public:
    static constexpr int kPerPage = 28;
    static constexpr int kColumns = 7;

    // Lists the recipes whose result name holds `query`, ignoring case ("" lists them all), and
    // is an item of `items`.
    // The page is kept, so a page beyond a shortened list shows nothing until paged back.
    void Filter(const ItemRegistry& items, const std::string& query);
    const std::vector<std::string>& Names() const { return names; }

    int Page() const { return page; }
    void PageLeft();
    void PageRight();
    // List indices shown on the current page: [first, end).
    int First() const;
    int End() const;

    // What a recipe of this result needs, slot by slot ({name: count} or an empty map), as the
    // recipe book matches them, and what those ingredients make.
    struct Preview
    {
        std::vector<std::string> names;
        std::vector<int32_t> counts;
        int32_t resultCount = 0;
        std::string resultName;
    };
    static Preview PreviewOf(const std::string& result);

private:
    std::vector<std::string> names;
    int page = 0;
};
