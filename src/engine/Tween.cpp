#include "Tween.h"

#include "Easing.h"

#include <cmath>

namespace Torvane
{
Tween::Tween(uint32_t kind, float start, float target, float duration)
    : kind(kind), progress(start), value(start), duration(duration), start(start), target(target)
{
    ComputeSpeed();
}

void Tween::ComputeSpeed()
{
    // Without a duration there is no speed to speak of; Update then ends the run at once.
    speed = duration > 0.0f ? std::abs(target - start) / duration : 0.0f;
    increasing = target > start;
}

void Tween::Reverse()
{
    const float oldStart = start;
    start = target;
    target = oldStart;
    progress = start;
    value = start;
    ComputeSpeed();
}

void Tween::Update(float dt)
{
    if (progress != target)
    {
        // A run without a usable speed (no duration) cannot make progress: it ends at once
        // instead of stepping by NaN or infinity.
        if (!(duration > 0.0f) || !std::isfinite(speed))
            progress = target;
        else if (increasing)
        {
            if (progress >= target)
                progress = target;
            else
            {
                progress += dt * speed;
                if (progress > target) progress = target;
            }
        }
        else
        {
            if (progress <= target)
                progress = target;
            else
            {
                progress -= dt * speed;
                if (progress < target) progress = target;
            }
        }
    }

    if (kind == 0)
        value = progress;
    else if (target == start)
        value = target; // no distance to ease over
    else
        value = start + Easing::Apply((progress - start) / (target - start), kind) * (target - start);
}
} // namespace Torvane
