#pragma once
// Game-controller input by layout-neutral button and axis numbers, mapped per controller vendor.
#include <cstdint>

namespace Torvane
{
enum ControllerButton : int32_t
{
    FaceDown = 1,
    FaceRight = 2,
    FaceLeft = 3,
    FaceUp = 4,
    L1 = 5,
    R1 = 6,
    L3 = 7,
    R3 = 8,
    Select = 9,
    Start = 10,
    Home = 11,
};

enum ControllerAxis : int32_t
{
    LeftHorizontal = 1,
    LeftVertical = 2,
    RightHorizontal = 3,
    RightVertical = 4,
    L2 = 5,
    R2 = 6,
    DPadHorizontal = 7,
    DPadVertical = 8,
};

class Controller
{
public:
    // Whether the mapped button of the settings' controller is down.
    static bool IsButtonPressed(int32_t button);
    // The mapped axis position (-100..100, triggers 0..100) after the dead zone.
    static float GetAxis(int32_t axis);
};
} // namespace Torvane
