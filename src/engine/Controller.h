#pragma once
// Game-controller input by layout-neutral button and axis numbers, mapped per controller vendor.
//
// Sony pads (vendor 1356) use the PlayStation numbering, every other vendor the Xbox numbering.
// The numbering of SFML's buttons and axes also depends on the system's joystick driver, so each
// platform has its own table behind the same interface.
#include <SFML/Window/Joystick.hpp>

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

enum class ControllerPlatform
{
    Windows,
    Linux,
};

enum class PadLayout
{
    PlayStation,
    Xbox,
};

// Where controller state comes from: SFML's joysticks in the game, a fake pad in tests.
class JoystickSource
{
public:
    virtual ~JoystickSource() = default;
    virtual unsigned VendorId(unsigned index) const = 0;
    virtual bool IsButtonPressed(unsigned index, unsigned button) const = 0;
    virtual float AxisPosition(unsigned index, sf::Joystick::Axis axis) const = 0;
};

class Controller
{
public:
    // Whether the mapped button of the settings' controller is down (false for a number
    // outside 1-11).
    static bool IsButtonPressed(int32_t button);
    // The mapped axis position after the rules below (0 for a number outside 1-8):
    // sticks and the d-pad read 0 inside the open dead zone (-d, d); the vertical d-pad is
    // flipped so that up is positive; triggers read 0 (released) to 100 (fully pressed).
    static float GetAxis(int32_t axis);
    // SFML's position of the mapped axis of the settings' controller, before any of those rules
    // (0 for a number outside 1-8).
    static float GetRawAxis(int32_t axis);

    // The table used by this build.
    static ControllerPlatform NativePlatform();
    static PadLayout LayoutOf(unsigned vendorId);

    // SFML button index for a button number, or -1 when none is mapped.
    static int MapButton(ControllerPlatform platform, PadLayout layout, int32_t button);
    // SFML axis for an axis number; false when none is mapped.
    static bool MapAxis(ControllerPlatform platform, PadLayout layout, int32_t axis, sf::Joystick::Axis& out);

    // The same reads on an explicit platform and source.
    static bool ReadButton(ControllerPlatform platform, const JoystickSource& source, unsigned index,
                           int32_t button);
    static float ReadAxis(ControllerPlatform platform, const JoystickSource& source, unsigned index,
                          float deadZone, int32_t axis);

    // Replaces SFML's joysticks (nullptr restores them). The source must outlive its use.
    static void SetSource(const JoystickSource* source);
};
} // namespace Torvane
