// Tree structures: six shapes for each of the oak, spruce, snowy spruce and palm, placed by world
// generation on the ground and grown live by saplings. The anchor is the bottom trunk cell, the
// only trunk cell that needs solid ground under it (data 0); every other trunk cell carries a
// frame of 1 to 3. Crowns are heads (which spread a fall to the leaves and heads around them)
// edged with leaves, so breaking the bottom of the trunk fells the whole tree:
//   a trunk breaks the trunk or head above it and the leaves or heads beside it;
//   a head breaks the leaves and heads beside it and in the three cells above it.
// Tree frames: trunk 0 roots, 1 plain, 2 knot, 3 top; head 0 centre, 1 left side, 2 right side,
// 3 top; leaf 0 full, 1 left edge, 2 right edge, 3 top edge (palm leaves: a frond to the left,
// to the right, hanging left, hanging right).
#include "AssetGen.h"
#include "StructureBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace assetgen::structures;

namespace
{
struct TreeIds
{
    uint16_t trunk, head, leaf;
};

// Characters of the tree drawings: R root (the anchor), | trunk, k knotted trunk, i trunk top;
// H head, < head left side, > head right side, A head top; # leaves, ( left edge, ) right edge,
// ^ top edge; palm fronds q left, p right, d hanging left, b hanging right.
Legend TreeLegend(const TreeIds& ids)
{
    return {
        {'R', {ids.trunk, 0}}, {'|', {ids.trunk, 1}}, {'k', {ids.trunk, 2}}, {'i', {ids.trunk, 3}},
        {'H', {ids.head, 0}},  {'<', {ids.head, 1}},  {'>', {ids.head, 2}},  {'A', {ids.head, 3}},
        {'#', {ids.leaf, 0}},  {'(', {ids.leaf, 1}},  {')', {ids.leaf, 2}},  {'^', {ids.leaf, 3}},
        {'q', {ids.leaf, 0}},  {'p', {ids.leaf, 1}},  {'d', {ids.leaf, 2}},  {'b', {ids.leaf, 3}},
    };
}

using Drawing = std::vector<std::string_view>;

// Writes one tree; its size is the drawing's, its anchor the 'R' cell.
void SaveTree(const std::filesystem::path& assets, const std::string& name, const Drawing& rows,
              const TreeIds& ids)
{
    int width = 0, anchorX = -1, anchorY = -1;
    for (size_t y = 0; y < rows.size(); ++y)
    {
        width = std::max(width, static_cast<int>(rows[y].size()));
        if (const size_t x = rows[y].find('R'); x != std::string_view::npos)
        {
            anchorX = static_cast<int>(x);
            anchorY = static_cast<int>(y);
        }
    }
    Builder b(width, static_cast<int>(rows.size()), anchorX, anchorY);
    const Legend legend = TreeLegend(ids);
    for (size_t y = 0; y < rows.size(); ++y)
        b.Paint(0, 0, static_cast<int>(y), {rows[y]}, legend);
    b.Save(assets, name);
}

// Oaks: a round crown on a short, thick trunk.
const Drawing kOaks[6] = {
    {
        " ^^^ ",
        "(#H#)",
        "(<#>)",
        " (H) ",
        "  |  ",
        "  k  ",
        "  R  ",
    },
    {
        "  ^^^ ^^^  ",
        " (<#>(<#>) ",
        "(<#<#>#>#)",
        " (<<H>>>>) ",
        "    |      ",
        "    k      ",
        "    R      ",
    },
    {
        "  ^^^  ",
        " (<#>) ",
        "(<#H#>)",
        "(<<#>>)",
        " (<H>) ",
        "   |   ",
        "   |   ",
        "   R   ",
    },
    {
        "   ^^^   ",
        "  (#H#)  ",
        " (#<#>#) ",
        "(<<#H#>>)",
        " (<<#>>) ",
        "  (<H>)  ",
        "    k    ",
        "    |    ",
        "    R    ",
    },
    {
        "   ^^^   ",
        "  (<#>)  ",
        " (<#H#>) ",
        "(<#<#>#>)",
        "(<<#H#>>)",
        " (<<#>>) ",
        "   (H)   ",
        "    |    ",
        "    k    ",
        "    |    ",
        "    R    ",
    },
    {
        "   ^^^^^   ",
        "  (#<#>#)  ",
        " (#<#H#>#) ",
        "(#<#<#>#>#)",
        "(<<#<H>#>>)",
        " (<<#H#>>) ",
        "   (<H>)   ",
        "     |     ",
        "     k     ",
        "     |     ",
        "     |     ",
        "     R     ",
    },
};

// Spruces: a cone of needle tiers around the trunk, widening downwards, with a dense core of
// needles (the leaves) between the tiers.
const Drawing kSpruces[6] = {
    {
        "  A  ",
        "  H  ",
        " <#> ",
        " <H> ",
        "<<#>>",
        "<<H>>",
        "  |  ",
        "  R  ",
    },
    {
        "  A  ",
        "  H  ",
        " <#> ",
        "  H  ",
        " <H> ",
        " <#> ",
        "<<H>>",
        "  |  ",
        "  R  ",
    },
    {
        "   A   ",
        "   H   ",
        "  <#>  ",
        "   H   ",
        "  <H>  ",
        " <<#>> ",
        "  <H>  ",
        " <<#>> ",
        "<<<H>>>",
        "   |   ",
        "   k   ",
        "   R   ",
    },
    {
        "   A   ",
        "  <H>  ",
        "  <#>  ",
        " <<H>> ",
        "  <#>  ",
        " <<H>> ",
        "<<<#>>>",
        "<<<H>>>",
        "   |   ",
        "   |   ",
        "   R   ",
    },
    {
        " A ",
        " H ",
        "<#>",
        " H ",
        "<H>",
        "<#>",
        "<H>",
        " | ",
        " k ",
        " | ",
        " R ",
    },
    {
        "    A    ",
        "    H    ",
        "   <#>   ",
        "    H    ",
        "   <H>   ",
        "  <<#>>  ",
        "   <H>   ",
        "  <<#>>  ",
        " <<<H>>> ",
        "  <<#>>  ",
        " <<<H>>> ",
        "<<<<#>>>>",
        "<<<<H>>>>",
        "    |    ",
        "    k    ",
        "    |    ",
        "    R    ",
    },
};

// Palms: a tall ringed trunk with a crown of fronds and coconuts, fronds hanging beside the top.
const Drawing kPalms[6] = {
    {
        "  A  ",
        "q<H>p",
        " d|b ",
        "  |  ",
        "  |  ",
        "  R  ",
    },
    {
        "  A  ",
        "q<H>p",
        " d|b ",
        "  |  ",
        "  k  ",
        "  |  ",
        "  |  ",
        "  R  ",
    },
    {
        "   A   ",
        "q<<H>>p",
        "  d|b  ",
        "   |   ",
        "   |   ",
        "   |   ",
        "   k   ",
        "   |   ",
        "   R   ",
    },
    {
        " qAp ",
        "q<H>p",
        " d|b ",
        "  |  ",
        "  |  ",
        "  |  ",
        "  |  ",
        "  R  ",
    },
    {
        "  A  ",
        "q<H>p",
        " d|b ",
        "  |  ",
        "  |  ",
        "  |  ",
        "  |  ",
        "  k  ",
        "  |  ",
        "  R  ",
    },
    {
        "  qAp  ",
        "q<<H>>p",
        "  d|b  ",
        "   |   ",
        "   |   ",
        "   k   ",
        "   |   ",
        "   |   ",
        "   |   ",
        "   R   ",
    },
};

void SaveKind(const std::filesystem::path& assets, const std::string& prefix, const Drawing (&shapes)[6],
              const TreeIds& ids)
{
    for (int n = 0; n < 6; ++n)
        SaveTree(assets, prefix + std::to_string(n), shapes[n], ids);
}
} // namespace

ASSETGEN(structures_trees, "Structures: trees")
{
    SaveKind(assets, "Trees/Oak/Oak_", kOaks, {BlockId::OakTrunk, BlockId::OakHead, BlockId::OakLeaf});
    SaveKind(assets, "Trees/Spruce/Spruce_", kSpruces,
             {BlockId::SpruceTrunk, BlockId::SpruceHead, BlockId::SpruceLeaf});
    SaveKind(assets, "Trees/SnowySpruce/SnowySpruce_", kSpruces,
             {BlockId::SnowySpruceTrunk, BlockId::SnowySpruceHead, BlockId::SnowySpruceLeaf});
    SaveKind(assets, "Trees/Palm/Palm_", kPalms, {BlockId::PalmTrunk, BlockId::PalmHead, BlockId::PalmLeaf});
}
