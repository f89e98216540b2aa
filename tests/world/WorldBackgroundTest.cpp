// The world background: which backdrop each place wants, the cross-fade between two, and how far
// each layer scrolls. No pictures are needed: without the folder the sets are empty.
#include "world/WorldBackground.h"
#include "support/TestServices.h"
#include "world/WorldSettings.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t kPlains = 6, kMountains = 3, kPeaks = 2, kBeach = 8, kOcean = 9, kAbyss = 12, kCaves = 13;
} // namespace

TEST(WorldBackgroundKind, RowsAndBiomesChooseTheBackdrop)
{
    const WorldSettings settings;
    struct Case
    {
        float row;
        int32_t biome;
        bool creator;
        BackgroundKind kind;
    };
    const Case cases[] = {
        {100.0f, kPlains, false, BackgroundKind::Sky},
        {199.9f, kOcean, false, BackgroundKind::Sky},
        {200.0f, kPlains, false, BackgroundKind::Plains},
        {300.0f, kCaves, false, BackgroundKind::Plains}, // any other biome near the surface
        {300.0f, kMountains, false, BackgroundKind::Mountains},
        {300.0f, kPeaks, false, BackgroundKind::Mountains},
        {600.0f, kBeach, false, BackgroundKind::Beach},
        {525.0f, kOcean, false, BackgroundKind::Beach},
        {526.0f, kOcean, false, BackgroundKind::Ocean},
        {767.0f, kAbyss, false, BackgroundKind::Ocean},
        {768.0f, kOcean, false, BackgroundKind::Caves},
        {1123.0f, kPlains, false, BackgroundKind::Caves},
        {1124.0f, kPlains, false, BackgroundKind::Deep_Caves},
        {1549.0f, kPlains, false, BackgroundKind::Deep_Caves},
        {1550.0f, kPlains, false, BackgroundKind::Hell},
        {100.0f, kPlains, true, BackgroundKind::Creator},
        {1600.0f, kPlains, true, BackgroundKind::Creator},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldBackground::Choose(c.row, c.biome, c.creator, settings), c.kind)
            << c.row << " in biome " << c.biome;
}

TEST(WorldBackgroundFade, AChangeFadesInOverOneSecondAndWaitsForARunningFade)
{
    const WorldSettings settings;
    WorldBackground background{testsupport::Services().resources};
    EXPECT_EQ(background.Kind(), BackgroundKind::Sky);
    EXPECT_FALSE(background.Fading());

    background.Update(0.0f, {0.0f, -100.0f, kPlains, false}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Sky);
    EXPECT_FALSE(background.Fading());

    // Below row 200 on the plains: a fade starts at 0.
    background.Update(0.0f, {0.0f, -300.0f, kPlains, false}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Plains);
    EXPECT_TRUE(background.Fading());
    EXPECT_EQ(background.FadeAlpha(), 0);

    // Half way the alpha eases in (a quarter of the way at half the time), and a new wish waits.
    background.Update(0.5f, {0.0f, -900.0f, kPlains, false}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Plains);
    EXPECT_TRUE(background.Fading());
    EXPECT_NEAR(background.FadeAlpha(), 63, 1);

    // The fade ends and, in the same update, the waiting change starts its own.
    background.Update(0.5f, {0.0f, -900.0f, kPlains, false}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Caves);
    EXPECT_TRUE(background.Fading());
}

TEST(WorldBackgroundFade, TheCreatorsStarsComeAtOnceAfterARunningFadeAndLeaveByAFade)
{
    const WorldSettings settings;
    WorldBackground background{testsupport::Services().resources};
    background.Update(0.0f, {0.0f, -300.0f, kPlains, false}, settings); // fading to plains
    background.Update(0.2f, {0.0f, -300.0f, kPlains, true}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Plains);
    background.Update(0.8f, {0.0f, -300.0f, kPlains, true}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Creator);
    EXPECT_FALSE(background.Fading());

    background.Update(0.1f, {0.0f, -300.0f, kPlains, false}, settings);
    EXPECT_EQ(background.Kind(), BackgroundKind::Plains);
    EXPECT_TRUE(background.Fading());
}

TEST(WorldBackgroundLayers, EachLayerScrollsFasterThanTheOneBehindAndWraps)
{
    struct Case
    {
        size_t layer;
        float x, width, offset;
    };
    const Case cases[] = {
        {0, 0.0f, 480.0f, 0.0f},    {2, 0.0f, 480.0f, 0.0f},     // at x = 0, every layer at 0 and -w
        {0, 10.0f, 480.0f, 470.0f}, {1, 10.0f, 480.0f, 450.0f},  // right: the layers move left
        {2, 10.0f, 480.0f, 420.0f},                              // six times layer 0's distance
        {0, -10.0f, 480.0f, 10.0f}, {0, 500.0f, 480.0f, 460.0f}, // wrapped into [0, w)
        {1, 3.0f, 0.0f, 0.0f},                                   // a layer without width stays put
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WorldBackground::LayerOffset(c.layer, c.x, c.width, 1.0f), c.offset)
            << "layer " << c.layer << " at " << c.x;
}
