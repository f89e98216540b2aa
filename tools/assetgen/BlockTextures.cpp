// Block atlases: terrain and building blocks with their edge variants, liquids by level, glass
// panes that join, and the lava particle.
#include "AssetGen.h"
#include "BlockArt.h"
#include "Paint.h"

#include "world/blocks/BlockBed.h"
#include "world/blocks/BlockConnected.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockDoor.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockRegistry.h"
#include "world/blocks/BlockSign.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockStair.h"
#include "world/blocks/BlockTerrain.h"
#include "world/blocks/BlockTreeLeaves.h"
#include "world/blocks/BlockTreeTrunk.h"

#include <cmath>
#include <map>

using namespace assetgen;
using namespace assetgen::blockart;

namespace assetgen::blockart
{
// Lists the visible blocks with their picture layouts and paints the atlases for terrain, liquids
// and glass. VisibleBlocks asks the block registry once and keeps the result, which the sound and
// texture generators share. The two generators at the end pick entries by layout and pass them to
// an atlas function. That function draws 16x16 logical cells, places them at the rectangles the
// game's own block classes report and saves the picture under the entry's texture path, so drawing
// and game agree on where a frame lies.
const std::vector<BlockEntry>& VisibleBlocks()
{
    // Built by the first call and kept for the rest of the run. C++ guarantees that one thread
    // initializes a local static while others wait, so generators running side by side can call
    // this, and the returned reference stays valid.
    static const std::vector<BlockEntry> entries = []
    {
        // The registry goes away when the lambda returns. The entries hold their own strings and
        // no pointer to a block, so they outlive it.
        BlockRegistry registry;
        registry.RegisterAll();
        // The map sorts by id, which makes the order of the list independent of the order in which
        // the registry yields its blocks.
        std::map<uint16_t, BlockEntry> byId;
        for (const auto& [id, block] : registry.Blocks())
        {
            if (!block->visible) continue;
            // Single stays in place for a block that none of the tests below recognizes. The tests
            // run in order, so a block that would fit several takes the first; the name test for
            // "Leaf" comes last and catches leaves that aren't of the two tree classes.
            Layout layout = Layout::Single;
            Block* b = block.get();
            if (dynamic_cast<BlockTerrain*>(b))
                layout = Layout::Terrain;
            else if (dynamic_cast<BlockLiquid*>(b))
                layout = Layout::Liquid;
            else if (dynamic_cast<BlockConnected*>(b))
                layout = Layout::Connected;
            else if (dynamic_cast<BlockProps*>(b))
                layout = Layout::Props;
            else if (dynamic_cast<BlockSlab*>(b) || dynamic_cast<BlockStair*>(b) ||
                     dynamic_cast<BlockCorner*>(b))
                layout = Layout::Shaped;
            else if (dynamic_cast<BlockDoor*>(b))
                layout = Layout::Door;
            else if (dynamic_cast<BlockBed*>(b))
                layout = Layout::Bed;
            else if (dynamic_cast<BlockSign*>(b))
                layout = Layout::Sign;
            else if (dynamic_cast<BlockTreeTrunk*>(b) || dynamic_cast<BlockTreeLeaves*>(b) ||
                     block->name.find("Leaf") != std::string::npos)
                layout = Layout::Tree;
            // The values are matched to the fields of BlockEntry by position. The three sound
            // names have the same type, so the compiler wouldn't notice if two of them changed
            // places.
            byId[id] = {id,
                        block->name,
                        block->GetTexturePath(),
                        layout,
                        block->GetBreakSoundName(),
                        block->GetPlaceSoundName(),
                        block->GetWalkSoundName()};
        }
        std::vector<BlockEntry> list;
        for (auto& [id, entry] : byId)
            list.push_back(entry);
        return list;
    }();
    return entries;
}
} // namespace assetgen::blockart

namespace
{
// The rectangle is in pixels of the finished picture, which is four times the canvas, so a left
// edge of 64 becomes column 16. The size of the rectangle isn't used: the frame is copied at its
// own size.
void Place(Canvas& atlas, const Canvas& frame, const sf::IntRect& rect)
{
    atlas.Blit(frame, rect.left / 4, rect.top / 4);
}

// The canvas of 112x64 logical pixels holds 7 by 4 cells and becomes 448x256 when saved.
void TerrainAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    const Material material = MaterialFor(entry.name);
    Canvas atlas(112, 64);
    std::array<bool, BlockTerrain::kVariantCount> done{};
    // Every combination of solid neighbours, the diagonals last, so each variant is drawn from
    // the plainest neighbourhood that gives it.
    for (int diagonals = 0; diagonals < 4; ++diagonals)
        for (int sides = 0; sides < 16; ++sides)
        {
            // The bits 8, 4, 2 and 1 stand for a solid neighbour above, below, left and right.
            // With sides = 6 the block has neighbours below and to the left, so its top and right
            // are drawn open.
            const bool up = sides & 8, down = sides & 4, left = sides & 2, right = sides & 1;
            const bool upLeft = diagonals & 1, upRight = diagonals & 2;
            const uint8_t variant = BlockTerrain::Variant(true, up, down, left, right, upLeft, upRight);
            // The 64 combinations lead to fewer variants. The first one to reach a variant draws
            // it, and later ones must not paint over it with shadows that don't belong there.
            if (done[variant]) continue;
            done[variant] = true;
            Sides open;
            open.top = !up;
            open.bottom = !down;
            open.left = !left;
            open.right = !right;
            // An overhang casts a shadow where the top is open and both the side neighbour and the
            // block above that neighbour are solid.
            open.shadowTopLeft = !up && left && upLeft;
            open.shadowTopRight = !up && right && upRight;
            // Frame's result is dereferenced directly, which relies on it having a rectangle for
            // each variant that Variant returns.
            Place(atlas, MaterialTile(material, open), *BlockTerrain::Frame(variant));
        }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

void LiquidAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    const bool lava = entry.name == "Lava";
    const uint32_t seed = SeedFromName(entry.name);
    Canvas atlas(112, 48);
    for (int level = 1; level <= BlockLiquid::kFullLevel; ++level)
    {
        Canvas frame(kCell, kCell);
        // Scales a level to rows out of 16, with at least one row: level 1 gives 1, level 8 gives
        // 8.53 and so 9 rows starting at y = 7, and level 15 gives 16.
        const int height = std::max(1, static_cast<int>(std::lround(level * kCell / 15.0)));
        const int top = kCell - height;
        const bool full = level == BlockLiquid::kFullLevel;
        for (int y = top; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
            {
                // The noise depends on the pixel's place in the cell and not on the level, so the
                // body of the liquid looks the same from frame to frame and just its surface
                // moves.
                const float n = ValueNoise(x * 0.25f, y * 0.25f, seed, 4);
                sf::Color c;
                if (lava)
                {
                    // A glowing core under a darker crust.
                    const float heat = n + 0.25f * ValueNoise(x * 0.5f, y * 0.5f, seed + 3, 8);
                    // The thresholds are tested from hottest to coolest. A heat of 0.6 misses 0.85
                    // but passes 0.55 and gives the bright orange.
                    c = heat > 0.85f   ? sf::Color(255, 214, 90)
                        : heat > 0.55f ? sf::Color(255, 150, 30)
                        : heat > 0.3f  ? sf::Color(244, 112, 10)
                                       : sf::Color(196, 62, 8);
                    // A full cell gets no surface rows, so stacked full cells show no line between
                    // them. Below full, the top row is a mix of crust and bright specks.
                    if (!full && y == top)
                        c = Hash01(x, y, seed) < 0.5f ? sf::Color(150, 40, 10) : sf::Color(255, 190, 70);
                    else if (!full && y == top + 1 && Hash01(x, y, seed) < 0.3f)
                        c = sf::Color(160, 46, 10);
                }
                else
                {
                    const float ripple = ValueNoise(x * 0.5f, y * 0.25f, seed + 5, 8);
                    // The water colours are translucent, with an alpha of 150 to 160 in the body.
                    // The sparkle on about 3% of the pixels comes next, and the surface rows come
                    // last and replace it.
                    c = Mix(sf::Color(34, 84, 214, 150), sf::Color(52, 110, 232, 160), ripple);
                    if (Hash01(x, y, seed + 1) > 0.97f) c = sf::Color(120, 170, 250, 170);
                    if (!full && y == top)
                        c = sf::Color(150, 200, 255, 210);
                    else if (!full && y == top + 1)
                        c = sf::Color(90, 150, 245, 175);
                }
                frame.Set(x, y, c);
            }
        Place(atlas, frame, BlockLiquid::LevelFrame(static_cast<uint8_t>(level)));
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

void GlassAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    Canvas atlas(64, 64);
    for (int same = 0; same < 16; ++same)
    {
        // The bits are laid out as in TerrainAtlas, here for neighbours that the pane joins. A
        // border is drawn just on the sides where it doesn't join, so connected panes read as one
        // sheet.
        const bool up = same & 8, down = same & 4, left = same & 2, right = same & 1;
        const uint8_t variant = BlockConnected::Variant(up, down, left, right);
        Canvas frame(kCell, kCell, sf::Color(170, 220, 240, 60));
        const sf::Color lit(235, 250, 255, 230), shaded(150, 196, 220, 220);
        // Where a lit and a shaded side share a corner, the lit one is set later: the bottom
        // reaches (0, 15) at i = 0, the left side at i = 15.
        for (int i = 0; i < kCell; ++i)
        {
            if (!up) frame.Set(i, 0, lit);
            if (!left) frame.Set(0, i, lit);
            if (!down) frame.Set(i, kCell - 1, shaded);
            if (!right) frame.Set(kCell - 1, i, shaded);
        }
        // A glint across each pane.
        for (int i = 0; i < 4; ++i)
        {
            // Two parallel diagonals, from (3, 7) to (6, 4) and from (5, 8) to (8, 5). They stay
            // clear of the border, so they suit all 16 variants.
            frame.Set(3 + i, 7 - i, sf::Color(255, 255, 255, 150));
            frame.Set(5 + i, 8 - i, sf::Color(255, 255, 255, 110));
        }
        Place(atlas, frame, *BlockConnected::Frame(variant));
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

// The drop thrown up by bubbling lava: 48x48.
void LavaParticle(const std::filesystem::path& assets)
{
    // The discs go from large and dark to small and bright. Their centres drift towards the upper
    // left, which makes the drop look round and lit from there.
    Canvas drop(12, 12);
    drop.Disc(6.0f, 6.5f, 4.6f, sf::Color(180, 50, 8));
    drop.Disc(5.6f, 6.1f, 3.7f, sf::Color(244, 112, 10));
    drop.Disc(5.2f, 5.6f, 2.4f, sf::Color(255, 170, 40));
    drop.Disc(4.6f, 4.9f, 1.1f, sf::Color(255, 236, 140));
    SavePng(drop, Prepare(assets, "Tileset/Lava.png"));
}
} // namespace

ASSETGEN(block_terrain, "Block textures: terrain")
{
    for (const BlockEntry& entry : VisibleBlocks())
        if (entry.layout == Layout::Terrain) TerrainAtlas(assets, entry);
}

ASSETGEN(block_liquids, "Block textures: liquids and glass")
{
    // Entries with other layouts are passed over. The particle belongs to no block entry, so it is
    // written once after the loop.
    for (const BlockEntry& entry : VisibleBlocks())
    {
        if (entry.layout == Layout::Liquid)
            LiquidAtlas(assets, entry);
        else if (entry.layout == Layout::Connected)
            GlassAtlas(assets, entry);
    }
    LavaParticle(assets);
}
