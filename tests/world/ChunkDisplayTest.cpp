// Building and drawing a chunk's layer pictures (needs textures, so a display).
#include "WorldTestKit.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockTerrain.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <cmath>
#include <gtest/gtest.h>

using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
void BuildAll(World& world, Chunk& chunk, Chunk::OpaqueFrames* opaqueFrames = nullptr)
{
    Chunk::TextureCache cache;
    for (int layer : {1, 0, 2})
        chunk.RenderToTexture(world, cache, layer, opaqueFrames);
}

size_t QuadCount(const Chunk::Layer& layer)
{
    size_t vertices = 0;
    for (const auto& batch : layer.picture->batches)
        vertices += batch.quads.size();
    return vertices / 4;
}
} // namespace

TEST(ChunkDisplay, RebuildingALayerStoresTheVariantsOfVisibleCellsOnly)
{
    testsupport::TempWorkDir dir;
    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    for (int y = 5; y < 8; ++y)
        for (int x = 5; x < 8; ++x)
            small.Set(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, BlockId::Stone, 77);
    small.Set(0, 0, 0, BlockId::Air, 7);
    small.Set(20, 20, 0, BlockId::Water, 6);
    small.Set(20, 21, 0, BlockId::Stone);
    small.Set(3, 3, 1, BlockId::Dirt, 50);

    uint16_t drawn = 0;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    const WorldView view{{0.0f, 0.0f}, 2.0f};
    chunk.Draw(target, view, drawn);
    EXPECT_EQ(drawn, 0) << "a chunk whose layers were never built is not drawn";

    Chunk::TextureCache cache;
    chunk.RenderToTexture(small.world, cache, 0);
    EXPECT_FALSE(chunk.layers[0].dirty);
    chunk.Draw(target, view, drawn);
    EXPECT_EQ(drawn, 0) << "not until all three layers are built";
    chunk.RenderToTexture(small.world, cache, 1);
    chunk.RenderToTexture(small.world, cache, 2);
    chunk.Draw(target, view, drawn);
    EXPECT_EQ(drawn, 1);

    EXPECT_EQ(small.world.GetBlockData(6, 6, 0), 9);   // inside
    EXPECT_EQ(small.world.GetBlockData(5, 5, 0), 1);   // top-left corner
    EXPECT_EQ(small.world.GetBlockData(7, 7, 0), 4);   // bottom-right corner
    EXPECT_EQ(small.world.GetBlockData(0, 0, 0), 7);   // Air is not drawn and keeps its byte
    EXPECT_EQ(small.world.GetBlockData(20, 20, 0), 6); // a liquid keeps its level
    EXPECT_EQ(small.world.GetBlockData(3, 3, 1), 0);   // a lone wall cell
    EXPECT_EQ(QuadCount(chunk.layers[0]), 11u);
    EXPECT_EQ(QuadCount(chunk.layers[1]), 1u);
    EXPECT_EQ(QuadCount(chunk.layers[2]), 0u);
    // One batch per tile texture.
    EXPECT_EQ(chunk.layers[0].picture->batches.size(), 2u);
    EXPECT_EQ(cache.count("TileSet/Stone.png"), 1u);

    // A clean layer is left alone; unloading drops the pictures, so an unloaded chunk is not drawn.
    const Chunk::Picture* before = chunk.layers[0].picture.get();
    chunk.RenderToTexture(small.world, cache, 0);
    EXPECT_EQ(chunk.layers[0].picture.get(), before);
    chunk.Unload(small.world.Map().Picture());
    chunk.Draw(target, view, drawn);
    EXPECT_EQ(drawn, 1);
}

TEST(ChunkDisplay, DrawsTheAtlasFramesWhereTheViewPutsThem)
{
    testsupport::TempWorkDir dir;
    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    small.Set(1, 1, 0, BlockId::Stone); // a lone stone: the frame of variant 0
    small.Set(2, 1, 1, BlockId::Dirt);  // a lone wall of dirt, tinted grey
    BuildAll(small.world, chunk);

    sf::Image stone, dirt;
    ASSERT_TRUE(stone.loadFromFile("Assets/TileSet/Stone.png"));
    ASSERT_TRUE(dirt.loadFromFile("Assets/TileSet/Dirt.png"));
    const sf::IntRect lone = *BlockTerrain::Frame(0);

    struct Case
    {
        WorldView view;
        sf::Vector2i stoneCell; // where cell (1, 1) lands, in pixels
        int cellPixels;
    };
    const Case cases[] = {
        {{{0, 0}, 64}, {64, 64}, 64},
        {{{1, 0}, 64}, {0, 64}, 64},  // the corner one cell to the right
        {{{0, 1}, 64}, {64, 0}, 64},  // one cell down
        {{{0, 0}, 32}, {32, 32}, 32}, // zoomed out
    };
    for (const Case& c : cases)
    {
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(256, 256));
        target.clear(sf::Color::Black);
        uint16_t drawn = 0;
        chunk.Draw(target, c.view, drawn);
        target.display();
        const sf::Image shot = target.getTexture().copyToImage();
        const int scale = 64 / c.cellPixels;
        // Points of the frame, each inside one logical pixel of the art.
        for (auto [px, py] : {std::pair{9, 9}, {21, 41}, {33, 13}, {61, 57}})
        {
            const sf::Color want = stone.getPixel(lone.left + px, lone.top + py);
            const sf::Color got = shot.getPixel(c.stoneCell.x + px / scale, c.stoneCell.y + py / scale);
            EXPECT_EQ(got, want) << "zoom " << c.view.zoom << " at " << px << "," << py;
        }
        // The wall is the dirt frame darkened to 144/255.
        const sf::Color raw = dirt.getPixel(lone.left + 24 * scale, lone.top + 24 * scale);
        const sf::Color wall = shot.getPixel(c.stoneCell.x + c.cellPixels + 24, c.stoneCell.y + 24);
        EXPECT_NEAR(wall.r, raw.r * 144 / 255.0, 1.5);
        EXPECT_NEAR(wall.g, raw.g * 144 / 255.0, 1.5);
        EXPECT_NEAR(wall.b, raw.b * 144 / 255.0, 1.5);
    }
}

// A chunk sends only the rows its target shows: whatever part of it a window shows, at a whole
// or a broken row, the picture is the one the whole chunk drawn gives there.
TEST(ChunkDisplay, AWindowOnPartOfTheChunkShowsWhatTheWholeChunkShowsThere)
{
    testsupport::TempWorkDir dir;
    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    // Rows that differ from each other: stone and dirt in bands of varying width, walls behind.
    for (int y = 0; y < Chunk::kSize; ++y)
        for (int x = 0; x < Chunk::kSize; ++x)
        {
            const auto cx = static_cast<uint16_t>(x);
            const auto cy = static_cast<uint16_t>(y);
            if ((x + y * 3) % 7 < 4) small.Set(cx, cy, 0, (y / 3) % 2 ? BlockId::Stone : BlockId::Dirt);
            if ((x * y) % 5 == 0) small.Set(cx, cy, 1, BlockId::Dirt);
        }
    BuildAll(small.world, chunk);

    // Pixels per cell: one pixel of the art to one on screen, so that where a pixel lands cannot
    // change which pixel of the art it shows. The chunk is 2048 pixels high.
    constexpr float kZoom = 64.0f;
    constexpr int kHigh = Chunk::kSize * 64;
    uint16_t drawn = 0;
    sf::RenderTexture whole;
    ASSERT_TRUE(whole.create(64, kHigh));
    whole.clear(sf::Color::Black);
    chunk.Draw(whole, WorldView{{0.0f, 0.0f}, kZoom}, drawn);
    whole.display();
    const sf::Image all = whole.getTexture().copyToImage();

    // The window's top in cells.
    for (float top : {0.0f, 3.5f, 10.25f, 20.0f, 27.875f, 31.5f, -0.25f, 31.75f})
    {
        sf::RenderTexture window;
        ASSERT_TRUE(window.create(64, 40));
        window.clear(sf::Color::Black);
        chunk.Draw(window, WorldView{{0.0f, top}, kZoom}, drawn);
        window.display();
        const sf::Image part = window.getTexture().copyToImage();
        const int shift = static_cast<int>(top * kZoom);
        int wrong = 0;
        for (unsigned y = 0; y < 40; ++y)
            for (unsigned x = 0; x < 64; ++x)
            {
                const int wholeY = static_cast<int>(y) + shift;
                const sf::Color want = wholeY >= 0 && wholeY < kHigh ? all.getPixel(x, static_cast<unsigned>(wholeY))
                                                                    : sf::Color::Black;
                wrong += part.getPixel(x, y) != want;
            }
        EXPECT_EQ(wrong, 0) << "window from row " << top;
    }
}

// The walls behind opaque blocks are left out of the drawing, and the quads off the target are
// not sent: the picture must be the one every quad of every layer drawn in order gives, wherever
// the view puts the chunk and at any zoom, with blocks whose edge frames let the wall show through
// next to blocks that hide it.
TEST(ChunkDisplay, WallsHiddenBehindBlocksAndColumnsOffScreenAreLeftOutWithoutChangingThePicture)
{
    testsupport::TempWorkDir dir;
    RegistryScope registry;
    SmallWorld small;
    Chunk& chunk = small.Load(0, 0);
    for (int y = 0; y < Chunk::kSize; ++y)
        for (int x = 0; x < Chunk::kSize; ++x)
        {
            const auto cx = static_cast<uint16_t>(x);
            const auto cy = static_cast<uint16_t>(y);
            small.Set(cx, cy, 1, (x + y) % 3 ? BlockId::Dirt : BlockId::Stone); // walls everywhere
            // Solid ground below row 8 with a cave in it, and lone blocks in the air above.
            const bool cave = x > 10 && x < 20 && y > 14 && y < 19;
            if ((y >= 8 && !cave) || (y < 8 && (x * 7 + y * 3) % 11 == 0))
                small.Set(cx, cy, 0, (y / 4) % 2 ? BlockId::Stone : BlockId::Dirt);
        }
    Chunk::OpaqueFrames opaqueFrames;
    BuildAll(small.world, chunk, &opaqueFrames);
    ASSERT_GT(chunk.layers[0].picture->opaque.count(), 200u) << "the ground's inner blocks hide their walls";

    struct Case
    {
        WorldView view;
        unsigned size; // of the square target, in pixels
    };
    const Case cases[] = {
        {{{0.0f, 0.0f}, 64.0f}, 512},   // one pixel of the art to one on screen
        {{{0.3f, 0.7f}, 32.0f}, 512},   // broken cells
        {{{-0.25f, 1.6f}, 27.0f}, 400}, // a zoom that is no power of two, the chunk's corner in view
        {{{6.41f, 20.13f}, 40.0f}, 480},
        {{{10.2f, 3.3f}, 48.0f}, 400},  // a narrow piece: columns cut off on both sides
        {{{-20.6f, -4.1f}, 30.0f}, 768}, // only the chunk's left columns in view
    };
    for (const Case& c : cases)
    {
        const auto draw = [&](bool everyQuad)
        {
            sf::RenderTexture target;
            EXPECT_TRUE(target.create(c.size, c.size));
            target.clear(sf::Color(37, 197, 223));
            if (everyQuad)
            {
                const sf::Vector2f at = c.view.CellToScreen({0.0f, 0.0f});
                const float scale = c.view.zoom / static_cast<float>(Chunk::kCellPixels);
                sf::RenderStates states;
                states.transform.translate(at).scale(scale, scale);
                for (int layer : {1, 0, 2})
                    for (const auto& batch : chunk.layers[layer].picture->batches)
                    {
                        states.texture = batch.texture;
                        target.draw(batch.quads.data(), batch.quads.size(), sf::Quads, states);
                    }
            }
            else
            {
                uint16_t drawn = 0;
                chunk.Draw(target, c.view, drawn);
            }
            target.display();
            return target.getTexture().copyToImage();
        };
        const sf::Image want = draw(true);
        const sf::Image got = draw(false);
        // A pixel whose centre falls on the edge between two pixels of the art may show either:
        // which one is down to the renderer's rounding, and it rounds a draw it clips (any quad
        // across the target's edge) differently from one it does not. Every other pixel must match.
        const sf::Vector2f at = c.view.CellToScreen({0.0f, 0.0f});
        const float scale = c.view.zoom / static_cast<float>(Chunk::kCellPixels);
        const auto onArtEdge = [scale](float centre, float from)
        {
            const float art = (centre - from) / scale;
            return std::abs(art - std::round(art)) < 1e-3f;
        };
        int wrong = 0;
        for (unsigned y = 0; y < c.size; ++y)
            for (unsigned x = 0; x < c.size; ++x)
            {
                if (onArtEdge(static_cast<float>(x) + 0.5f, at.x) ||
                    onArtEdge(static_cast<float>(y) + 0.5f, at.y))
                    continue;
                wrong += got.getPixel(x, y) != want.getPixel(x, y);
            }
        EXPECT_EQ(wrong, 0) << "zoom " << c.view.zoom << " corner " << c.view.corner.x << ","
                            << c.view.corner.y;
    }
}
