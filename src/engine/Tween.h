#pragma once
// An eased float animation advanced once per frame. A tween is running while progress differs
// from target and finished when they are equal; a zero-filled tween is a finished one.
#include <cstdint>

namespace Torvane
{
class Tween
{
public:
    Tween() = default;
    // progress = value = start; speed = |target - start| / duration.
    Tween(uint32_t kind, float start, float target, float duration);

    // Swaps start and target and restarts the run from the new start (the former target).
    void Reverse();
    // Moves progress towards target by dt x speed (never past it) and recomputes value.
    void Update(float dt);

    bool IsFinished() const { return progress == target; }

    uint32_t kind = 0;     // an EasingType; 0 = linear
    float progress = 0.0f; // linear position from start towards target
    float value = 0.0f;    // the eased output
    float duration = 0.0f; // seconds for a whole run
    float start = 0.0f;
    float target = 0.0f;
    float speed = 0.0f; // units of progress per second
    bool increasing = false;

private:
    void ComputeSpeed();
};
} // namespace Torvane
