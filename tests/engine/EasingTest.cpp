/*
 * Compares each easing curve with fixed reference values, then checks properties that hold across
 * curves: clamped ends, no jumps, and In curves that mirror their Out partners. Kinds are plain
 * numbers, with 1 to 30 taken as curves in the order In, Out, InOut, and numbers beyond them
 * falling back to a straight line. The bounce helper is also called directly, without the clamping
 * that Apply does.
 */
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using Torvane::Easing;

namespace
{
// One sample lies on each side of 0.5, so both formulas of an InOut curve are checked.
struct CurveCase
{
    uint32_t kind;
    float at03; // value at t = 0.3
    float at08; // value at t = 0.8
};

// Reference values worked out independently from the curve definitions.
const CurveCase kCurves[] = {
    {Torvane::InSine, 0.108993f, 0.690983f},       {Torvane::OutSine, 0.453990f, 0.951057f},
    {Torvane::InOutSine, 0.206107f, 0.904508f},    {Torvane::InCubic, 0.027000f, 0.512000f},
    {Torvane::OutCubic, 0.657000f, 0.992000f},     {Torvane::InOutCubic, 0.108000f, 0.968000f},
    {Torvane::InQuint, 0.002430f, 0.327680f},      {Torvane::OutQuint, 0.831930f, 0.999680f},
    {Torvane::InOutQuint, 0.038880f, 0.994880f},   {Torvane::InCirc, 0.046061f, 0.400000f},
    {Torvane::OutCirc, 0.714143f, 0.979796f},      {Torvane::InOutCirc, 0.100000f, 0.958258f},
    {Torvane::InElastic, -0.003906f, -0.125000f},  {Torvane::OutElastic, 0.875000f, 1.001953f},
    {Torvane::InOutElastic, 0.023939f, 1.003906f}, {Torvane::InQuad, 0.090000f, 0.640000f},
    {Torvane::OutQuad, 0.510000f, 0.960000f},      {Torvane::InOutQuad, 0.180000f, 0.920000f},
    {Torvane::InQuart, 0.008100f, 0.409600f},      {Torvane::OutQuart, 0.759900f, 0.998400f},
    {Torvane::InOutQuart, 0.064800f, 0.987200f},   {Torvane::InExpo, 0.007812f, 0.250000f},
    {Torvane::OutExpo, 0.875000f, 0.996094f},      {Torvane::InOutExpo, 0.031250f, 0.992188f},
    {Torvane::InBack, -0.080200f, 0.294198f},      {Torvane::OutBack, 0.907132f, 1.046451f},
    {Torvane::InOutBack, -0.078833f, 1.092556f},   {Torvane::InBounce, 0.069375f, 0.697500f},
    {Torvane::OutBounce, 0.680625f, 0.940000f},    {Torvane::InOutBounce, 0.045000f, 0.886250f},
};
} // namespace

TEST(Easing, EveryCurveMatchesItsReferenceValues)
{
    for (const auto& c : kCurves)
    {
        EXPECT_NEAR(Easing::Apply(0.3f, c.kind), c.at03, 2e-5f) << "kind " << c.kind;
        EXPECT_NEAR(Easing::Apply(0.8f, c.kind), c.at08, 2e-5f) << "kind " << c.kind;
    }
}

TEST(Easing, EveryKindStartsAtZeroAndEndsAtOneOutsideTheRatio)
{
    // Runs past the last curve on purpose: unknown kinds must clamp in the same way.
    for (uint32_t kind = 0; kind <= 40; ++kind)
    {
        for (float t : {-0.2f, 0.0f, -1000.0f})
            EXPECT_EQ(Easing::Apply(t, kind), 0.0f) << "kind " << kind << " t " << t;
        for (float t : {1.0f, 1.3f, 1000.0f})
            EXPECT_EQ(Easing::Apply(t, kind), 1.0f) << "kind " << kind << " t " << t;
        // NaN compares false with everything, so a plain t <= 0 test would let it through; it has
        // to come out as 0.
        EXPECT_EQ(Easing::Apply(std::nanf(""), kind), 0.0f) << "kind " << kind;
    }
}

TEST(Easing, CurvesJoinTheirEndsAndHalves)
{
    for (uint32_t kind = 1; kind <= 30; ++kind)
    {
        // Continuous at both ends: no jump into the clamped values.
        EXPECT_NEAR(Easing::Apply(1e-6f, kind), 0.0f, 0.01f) << "kind " << kind;
        // The margin is wide because some curves are steep or slightly off at their ends: OutCirc
        // already reaches about 0.0014 at t = 1e-6.
        EXPECT_NEAR(Easing::Apply(1.0f - 1e-6f, kind), 1.0f, 0.01f) << "kind " << kind;
        // The two halves of the InOut curves meet at 0.5 (0.5 itself takes the second formula).
        if (kind % 3 == 0)
        {
            // The step is tiny because InOutCirc is vertical at its middle: even 1e-7 before 0.5
            // it is still about 0.0003 short, which the 1e-3 margin allows.
            EXPECT_NEAR(Easing::Apply(0.5f - 1e-7f, kind), Easing::Apply(0.5f, kind), 1e-3f)
                << "kind " << kind;
        }
    }
}

TEST(Easing, InCurvesMirrorTheirOutCurves)
{
    // Each In curve is its Out curve turned half round: InQuad at 0.1 is 0.01, and OutQuad at 0.9
    // is 0.99. A change to one formula of a pair must be matched in the other.
    const uint32_t pairs[][2] = {
        {Torvane::InSine, Torvane::OutSine},       {Torvane::InCubic, Torvane::OutCubic},
        {Torvane::InQuint, Torvane::OutQuint},     {Torvane::InCirc, Torvane::OutCirc},
        {Torvane::InElastic, Torvane::OutElastic}, {Torvane::InQuad, Torvane::OutQuad},
        {Torvane::InQuart, Torvane::OutQuart},     {Torvane::InExpo, Torvane::OutExpo},
        {Torvane::InBack, Torvane::OutBack},       {Torvane::InBounce, Torvane::OutBounce}};
    for (const auto& p : pairs)
        for (float t : {0.1f, 0.25f, 0.5f, 0.65f, 0.9f})
            EXPECT_NEAR(Easing::Apply(t, p[0]), 1.0f - Easing::Apply(1.0f - t, p[1]), 1e-4f)
                << "kinds " << p[0] << "/" << p[1] << " t " << t;
}

TEST(Easing, BackDipsElasticOvershootsLinearOtherwise)
{
    EXPECT_NEAR(Easing::Apply(0.2f, Torvane::InBack), -0.0465f, 1e-4f);
    EXPECT_GT(Easing::Apply(0.2f, Torvane::OutElastic), 1.0f);
    // 31, 0 and 1000 name no curve, so the ratio itself comes back.
    EXPECT_FLOAT_EQ(Easing::Apply(0.25f, 31), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Apply(0.25f, 0), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Apply(0.5f, 1000), 0.5f);
}

TEST(Easing, BounceOutSegments)
{
    // The samples reach all four arcs, which meet at t = 1/2.75, 2/2.75 and 2.5/2.75. The first
    // gives 7.5625 * 0.2 * 0.2 = 0.3025; 0.5, 0.8 and 1.0 fall in the second, third and fourth.
    // The end value 1 is computed by the last arc here, not supplied by a clamp.
    EXPECT_NEAR(Easing::BounceOut(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::BounceOut(0.2f), 0.3025f, 1e-5f);
    EXPECT_NEAR(Easing::BounceOut(0.5f), 0.765625f, 1e-5f);
    EXPECT_NEAR(Easing::BounceOut(0.8f), 0.94f, 1e-5f);
    EXPECT_NEAR(Easing::BounceOut(1.0f), 1.0f, 1e-5f);
}
