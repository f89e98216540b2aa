// The view transform: screen pixels to cells and back, and the chunks a window shows.
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The first three values after the name are the inputs. The four expected cells follow from them
// as corner + viewport / zoom: at 64 pixels a cell, 640 x 320 pixels cover 10 x 5 cells, so a
// corner at (10, 20) puts (20, 25) at the bottom right.
struct CornerCase
{
    const char* what;
    sf::Vector2f corner;
    float zoom;
    sf::Vector2u viewport;
    // The cells under the window's four corners: top-left, top-right, bottom-left, bottom-right.
    sf::Vector2f topLeft, topRight, bottomLeft, bottomRight;
};

const CornerCase kCornerCases[] = {
    {"origin, 1 pixel a cell", {0, 0}, 1.0f, {640, 360}, {0, 0}, {640, 0}, {0, 360}, {640, 360}},
    {"64 pixels a cell", {10, 20}, 64.0f, {640, 320}, {10, 20}, {20, 20}, {10, 25}, {20, 25}},
    {"fractional corner",
     {100.5f, 7.25f},
     32.0f,
     {1920, 1080},
     {100.5f, 7.25f},
     {160.5f, 7.25f},
     {100.5f, 41},
     {160.5f, 41}},
    {"in the sky", {30, -12}, 16.0f, {800, 600}, {30, -12}, {80, -12}, {30, 25.5f}, {80, 25.5f}},
    {"far right of a large world",
     {16000, 1900},
     40.0f,
     {1280, 720},
     {16000, 1900},
     {16032, 1900},
     {16000, 1918},
     {16032, 1918}},
};

// Neighbouring floats near 16000 are about 0.00098 apart, so for the far-right row this tolerance
// allows little more than one rounding step in x.
void ExpectNear(sf::Vector2f got, sf::Vector2f want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}
} // namespace

TEST(WorldView, TheFourCornersOfTheScreenAreTheRightCells)
{
    for (const CornerCase& c : kCornerCases)
    {
        const WorldView view{c.corner, c.zoom, c.viewport};
        const float w = static_cast<float>(c.viewport.x);
        const float h = static_cast<float>(c.viewport.y);
        const sf::Vector2f pixels[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
        const sf::Vector2f cells[4] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
        for (int i = 0; i < 4; ++i)
        {
            // Both directions are compared with the table and not only with each other, so two
            // wrong formulas that undo one another still fail.
            ExpectNear(view.ScreenToCell(pixels[i]), cells[i], c.what);
            ExpectNear(view.CellToScreen(cells[i]), pixels[i], c.what);
            ExpectNear(view.CellsToScreen().transformPoint(cells[i]), pixels[i], c.what);
            // A physics point is the cell with its row negated.
            ExpectNear(view.PhysicsToScreen().transformPoint(cells[i].x, -cells[i].y), pixels[i], c.what);
        }
    }
}

TEST(WorldView, VisibleChunksStopAtTheWorldsEdges)
{
    // A world of 8 x 4 chunks of 32 cells.
    struct Case
    {
        const char* what;
        sf::Vector2f corner;
        float zoom;
        sf::Vector2u viewport;
        // Both ends are inclusive: {1, 0, 2, 0} means chunk columns 1 and 2 of row 0.
        ChunkRange want;
    };
    // The right and bottom edges are exclusive. From cell 32, 64 cells end at 96, where chunk 3
    // begins, so the last column is 2; 65 cells end at 97 and bring in column 3. Ranges that leave
    // the world are cut to columns 0 to 7 and rows 0 to 3.
    const Case cases[] = {
        {"inside", {40, 40}, 16.0f, {800, 600}, {1, 1, 2, 2}},
        {"a window edge on a chunk edge takes no chunk beyond", {32, 0}, 1.0f, {64, 32}, {1, 0, 2, 0}},
        {"one pixel over the edge takes the next", {32, 0}, 1.0f, {65, 33}, {1, 0, 3, 1}},
        {"the sky above the top row", {0, -50}, 16.0f, {800, 1000}, {0, 0, 1, 0}},
        {"past the left edge", {-20, 10}, 16.0f, {640, 320}, {0, 0, 0, 0}},
        {"past the right and bottom edges", {240, 120}, 8.0f, {1920, 1080}, {7, 3, 7, 3}},
        {"the whole world and more", {-100, -100}, 1.0f, {1000, 500}, {0, 0, 7, 3}},
    };
    for (const Case& c : cases)
    {
        const ChunkRange got = WorldView{c.corner, c.zoom, c.viewport}.VisibleChunks(32, 8, 4);
        EXPECT_EQ(got.firstX, c.want.firstX) << c.what;
        EXPECT_EQ(got.firstY, c.want.firstY) << c.what;
        EXPECT_EQ(got.lastX, c.want.lastX) << c.what;
        EXPECT_EQ(got.lastY, c.want.lastY) << c.what;
    }
}

TEST(WorldView, AViewThatShowsNoCellOfTheWorldHasNoChunks)
{
    // The world covers cells 0 to 255 across and 0 to 127 down, so corners at 256 and 128 lie just
    // outside it. The last rows hold values that cannot become an index: a zero zoom to divide by,
    // NaN, and 3e38, whose conversion to an integer is undefined in C++.
    const struct
    {
        const char* what;
        WorldView view;
    } cases[] = {
        {"left of the world", {{-200, 0}, 1.0f, {100, 100}}},
        {"right of the world", {{256, 0}, 1.0f, {100, 100}}},
        {"above the world", {{0, -200}, 1.0f, {100, 100}}},
        {"below the world", {{0, 128}, 1.0f, {100, 100}}},
        {"no window yet", {{0, 0}, 32.0f, {0, 0}}},
        {"no zoom yet", {{0, 0}, 0.0f, {800, 600}}},
        {"a corner that is no number", {{NAN, 0}, 32.0f, {800, 600}}},
        {"far beyond any index", {{3e38f, 0}, 32.0f, {800, 600}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.view.VisibleChunks(32, 8, 4).Empty()) << c.what;
}
