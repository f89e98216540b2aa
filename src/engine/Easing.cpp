/*
 * Turns a ratio into an eased one by a closed formula per kind, keeping no state between calls.
 * Apply settles both ends and unknown kinds first, so the formulas only see t strictly between 0
 * and 1. The three bounce kinds share BounceOut, flipped or halved as needed.
 */
#include "Easing.h"

#include <cmath>

namespace Torvane
{
namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float c1 = 1.70158f;
constexpr float c2 = 2.5949094f;
// This is c1 + 1, so the back curves land on 1: c3 - c1 = 1.
constexpr float c3 = 2.70158f;
constexpr float c4 = 2.0943952f; // 2 pi / 3
constexpr float c5 = 1.3962635f; // 2 pi / 4.5
} // namespace

float Easing::BounceOut(float t)
{
    // Since n is 2.75 squared, the first arc reaches 1 at t = 1 / 2.75. Later arcs keep this
    // steepness but are centred on their own low point and raised: t = 0.5 becomes about -0.045
    // and gives 0.0156 + 0.75 = 0.7656.
    constexpr float n = 7.5625f;
    if (t < 0.36363637f) return n * t * t;
    if (t < 0.72727275f)
    {
        t -= 0.54545456f;
        return n * t * t + 0.75f;
    }
    if (t < 0.90909094f)
    {
        t -= 0.8181818f;
        return n * t * t + 0.9375f;
    }
    t -= 0.95454544f;
    return n * t * t + 0.984375f;
}

float Easing::Apply(float t, uint32_t kind)
{
    // NaN falls through both tests; treat it as the start so no NaN ever leaves this function.
    if (!(t > 0.0f)) return 0.0f;
    // The ends need this shortcut because some formulas miss them: OutExpo at 1 would give about
    // 0.999.
    if (t >= 1.0f) return 1.0f;
    if (kind == 0 || kind > 30) return t;

    const float u = 1.0f - t;
    // It falls from 1 at the middle to 0 at the end. InOutCubic at t = 0.75 has w = 0.5 and gives
    // 1 - 0.125 / 2 = 0.9375.
    const float w = 2.0f - 2.0f * t; // mirrored ratio of the second half of the InOut curves
    switch (kind)
    {
    case InSine:
        return 1.0f - std::cos(t * kPi * 0.5f);
    case OutSine:
        return std::sin(t * kPi * 0.5f);
    case InOutSine:
        return -(std::cos(t * kPi) - 1.0f) * 0.5f;
    case InCubic:
        return t * t * t;
    case OutCubic:
        return 1.0f - u * u * u;
    case InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - w * w * w * 0.5f;
    case InQuint:
        return t * t * t * t * t;
    case OutQuint:
        return 1.0f - u * u * u * u * u;
    case InOutQuint:
        return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - w * w * w * w * w * 0.5f;
    case InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - w * w) + 1.0f) * 0.5f;
    case InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c4);
    case OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
    case InOutElastic:
        // Both halves meet at 0.5: at the middle the sine's angle is -1.125 * c5, a quarter turn
        // back, so the sine is -1.
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) * 0.5f
                   : std::pow(2.0f, 10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * c5) * 0.5f + 1.0f;
    case InQuad:
        return t * t;
    case OutQuad:
        return 1.0f - u * u;
    case InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - w * w * 0.5f;
    case InQuart:
        return t * t * t * t;
    case OutQuart:
        return 1.0f - u * u * u * u;
    case InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - w * w * w * w * 0.5f;
    case InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::pow(2.0f, 10.0f - 20.0f * t)) * 0.5f;
    case InBack:
        // The squared term wins early and pulls the curve below 0, to about -0.088 at t = 0.5.
        return c3 * t * t * t - c1 * t * t;
    case OutBack:
        return 1.0f + c3 * (t - 1.0f) * (t - 1.0f) * (t - 1.0f) + c1 * (t - 1.0f) * (t - 1.0f);
    case InOutBack:
    {
        if (t < 0.5f) return (2.0f * t) * (2.0f * t) * (2.0f * (c2 + 1.0f) * t - c2) * 0.5f;
        // Runs from -1 at the middle to 0 at the end, where only the constant 2 is left and halves
        // to 1.
        const float v = 2.0f * t - 2.0f;
        return (v * v * ((c2 + 1.0f) * v + c2) + 2.0f) * 0.5f;
    }
    case InBounce:
        // Flipping both time and value makes the small bounces come first.
        return 1.0f - BounceOut(1.0f - t);
    case OutBounce:
        return BounceOut(t);
    case InOutBounce:
        return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + BounceOut(2.0f * t - 1.0f)) * 0.5f;
    default:
        return t;
    }
}
} // namespace Torvane
