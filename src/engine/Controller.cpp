#include "Controller.h"

#include "Settings.h"

#include <algorithm>

namespace Torvane
{
namespace
{
using Axis = sf::Joystick::Axis;

constexpr unsigned kSonyVendor = 1356;

// Index 0 unused; buttons 1-11 in ControllerButton order:
// FaceDown, FaceRight, FaceLeft, FaceUp, L1, R1, L3, R3, Select, Start, Home.
constexpr int kWindowsPlayStationButtons[12] = {-1, 1, 2, 0, 3, 4, 5, 10, 11, 8, 9, 12};
constexpr int kWindowsXboxButtons[12] = {-1, 0, 1, 2, 3, 4, 5, 8, 9, 6, 7, 10};
// Linux joystick drivers number buttons by their event codes: south, east, north, west, shoulders,
// (PlayStation: trigger buttons,) select, start, mode, thumbs.
constexpr int kLinuxPlayStationButtons[12] = {-1, 0, 1, 3, 2, 4, 5, 11, 12, 8, 9, 10};
constexpr int kLinuxXboxButtons[12] = {-1, 0, 1, 2, 3, 4, 5, 9, 10, 6, 7, 8};

// Index 0 unused; axes 1-8 in ControllerAxis order:
// LeftHorizontal, LeftVertical, RightHorizontal, RightVertical, L2, R2, DPadHorizontal, DPadVertical.
constexpr Axis kWindowsPlayStationAxes[9] = {Axis::X, Axis::X, Axis::Y,    Axis::Z,   Axis::R,
                                             Axis::U, Axis::V, Axis::PovX, Axis::PovY};
// The Xbox triggers share one axis on Windows: left pushes it up, right pushes it down.
constexpr Axis kWindowsXboxAxes[9] = {Axis::X, Axis::X, Axis::Y,    Axis::U,   Axis::V,
                                      Axis::Z, Axis::Z, Axis::PovX, Axis::PovY};
// On Linux both pads report the right stick on U/V and each trigger on its own axis (Z, R),
// resting at -100.
constexpr Axis kLinuxAxes[9] = {Axis::X, Axis::X, Axis::Y,    Axis::U,   Axis::V,
                                Axis::Z, Axis::R, Axis::PovX, Axis::PovY};

class SfmlJoysticks : public JoystickSource
{
public:
    unsigned VendorId(unsigned index) const override
    {
        return sf::Joystick::getIdentification(index).vendorId;
    }
    bool IsButtonPressed(unsigned index, unsigned button) const override
    {
        return sf::Joystick::isButtonPressed(index, button);
    }
    float AxisPosition(unsigned index, Axis axis) const override
    {
        return sf::Joystick::getAxisPosition(index, axis);
    }
};

const SfmlJoysticks sfmlJoysticks;
const JoystickSource* currentSource = &sfmlJoysticks;

bool InDeadZone(float p, float d)
{
    return -d < p && p < d;
}

// A trigger that reports -100 released and 100 fully pressed, read as 0 to 100. A trigger that
// has not moved since the pad was connected reports exactly 0 and reads as released.
float SplitTrigger(float p)
{
    return p == 0.0f ? 0.0f : (p + 100.0f) * 0.5f;
}
} // namespace

ControllerPlatform Controller::NativePlatform()
{
#ifdef _WIN32
    return ControllerPlatform::Windows;
#else
    return ControllerPlatform::Linux;
#endif
}

PadLayout Controller::LayoutOf(unsigned vendorId)
{
    return vendorId == kSonyVendor ? PadLayout::PlayStation : PadLayout::Xbox;
}

int Controller::MapButton(ControllerPlatform platform, PadLayout layout, int32_t button)
{
    if (button < FaceDown || button > Home) return -1;
    const bool ps = layout == PadLayout::PlayStation;
    if (platform == ControllerPlatform::Windows)
        return ps ? kWindowsPlayStationButtons[button] : kWindowsXboxButtons[button];
    return ps ? kLinuxPlayStationButtons[button] : kLinuxXboxButtons[button];
}

bool Controller::MapAxis(ControllerPlatform platform, PadLayout layout, int32_t axis, Axis& out)
{
    if (axis < LeftHorizontal || axis > DPadVertical) return false;
    if (platform == ControllerPlatform::Linux)
        out = kLinuxAxes[axis];
    else
        out = layout == PadLayout::PlayStation ? kWindowsPlayStationAxes[axis] : kWindowsXboxAxes[axis];
    return true;
}

bool Controller::ReadButton(ControllerPlatform platform, const JoystickSource& source, unsigned index,
                            int32_t button)
{
    const int mapped = MapButton(platform, LayoutOf(source.VendorId(index)), button);
    return mapped >= 0 && source.IsButtonPressed(index, static_cast<unsigned>(mapped));
}

float Controller::ReadAxis(ControllerPlatform platform, const JoystickSource& source, unsigned index,
                           float deadZone, int32_t axis)
{
    const PadLayout layout = LayoutOf(source.VendorId(index));
    Axis mapped;
    if (!MapAxis(platform, layout, axis, mapped)) return 0.0f;
    const float p = source.AxisPosition(index, mapped);

    if (axis == DPadVertical) return InDeadZone(p, deadZone) ? 0.0f : -p;
    if (axis == L2 || axis == R2)
    {
        if (platform == ControllerPlatform::Windows && layout == PadLayout::Xbox)
            return axis == R2 ? std::max(0.0f, -p) : std::max(0.0f, p);
        return SplitTrigger(p);
    }
    return InDeadZone(p, deadZone) ? 0.0f : p;
}

bool Controller::IsButtonPressed(int32_t button)
{
    return ReadButton(NativePlatform(), *currentSource, Settings::Instance().ControllerIndex, button);
}

float Controller::GetAxis(int32_t axis)
{
    const Settings& s = Settings::Instance();
    return ReadAxis(NativePlatform(), *currentSource, s.ControllerIndex, s.ControllerDeadZone, axis);
}

float Controller::GetRawAxis(int32_t axis)
{
    const unsigned index = Settings::Instance().ControllerIndex;
    Axis mapped;
    if (!MapAxis(NativePlatform(), LayoutOf(currentSource->VendorId(index)), axis, mapped)) return 0.0f;
    return currentSource->AxisPosition(index, mapped);
}

void Controller::SetSource(const JoystickSource* source)
{
    currentSource = source ? source : &sfmlJoysticks;
}
} // namespace Torvane
