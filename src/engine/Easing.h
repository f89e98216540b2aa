#pragma once
// Easing curves: map a ratio in [0, 1] onto a shaped ratio. Every curve starts exactly at 0 and
// ends exactly at 1; back and elastic curves leave [0, 1] in between.
#include <cstdint>

namespace Torvane
{
enum EasingType : uint32_t
{
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InQuint = 7,
    OutQuint = 8,
    InOutQuint = 9,
    InCirc = 10,
    OutCirc = 11,
    InOutCirc = 12,
    InElastic = 13,
    OutElastic = 14,
    InOutElastic = 15,
    InQuad = 16,
    OutQuad = 17,
    InOutQuad = 18,
    InQuart = 19,
    OutQuart = 20,
    InOutQuart = 21,
    InExpo = 22,
    OutExpo = 23,
    InOutExpo = 24,
    InBack = 25,
    OutBack = 26,
    InOutBack = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

class Easing
{
public:
    // t <= 0 gives 0 and t >= 1 gives 1 for every kind; kind 0 or above 30 is linear.
    static float Apply(float t, uint32_t kind);
    static float BounceOut(float t);
};
} // namespace Torvane
