/*
 * Checks how Controller turns its own button and axis numbers into SFML ones, and how it shapes
 * the values, with a fake pad in place of hardware. Most tests hand the platform and the pad to
 * the static functions directly, so the Windows and Linux layouts are both covered on either
 * system. The last test instead installs the pad with SetSource and reads through the shared
 * Settings, then puts both back. The tables here are written out by hand, so a deliberate change
 * of mapping has to be made in them too.
 */
#include "engine/Controller.h"
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <map>

using Torvane::Controller;
using Torvane::ControllerPlatform;
using Torvane::JoystickSource;
using Axis = sf::Joystick::Axis;

namespace
{
// The vendor id is what selects between the PlayStation and the Xbox layout.
constexpr unsigned kSony = 1356;
constexpr unsigned kMicrosoft = 1118;

// A pad whose state is set by filling the maps. Whatever is not in them reads as released or 0,
// and the joystick index is ignored.
class FakePad : public JoystickSource
{
public:
    unsigned vendor = kMicrosoft;
    std::map<unsigned, bool> buttons;
    std::map<Axis, float> axes;

    unsigned VendorId(unsigned) const override { return vendor; }
    bool IsButtonPressed(unsigned, unsigned button) const override
    {
        auto it = buttons.find(button);
        return it != buttons.end() && it->second;
    }
    float AxisPosition(unsigned, Axis axis) const override
    {
        auto it = axes.find(axis);
        return it == axes.end() ? 0.0f : it->second;
    }
};

// One expected mapping. Controller numbers start at 1 and the arrays at 0, so number n is found at
// n - 1.
struct Layout
{
    const char* name;
    ControllerPlatform platform;
    unsigned vendor;
    int buttons[11]; // SFML button for ControllerButton 1..11
    Axis axes[8];    // SFML axis for ControllerAxis 1..8
};

// On Windows PlayStation, for instance, button 3 is SFML button 0. Windows Xbox lists Axis::Z
// twice because both triggers share that axis.
const Layout kLayouts[] = {
    {"Windows PlayStation",
     ControllerPlatform::Windows,
     kSony,
     {1, 2, 0, 3, 4, 5, 10, 11, 8, 9, 12},
     {Axis::X, Axis::Y, Axis::Z, Axis::R, Axis::U, Axis::V, Axis::PovX, Axis::PovY}},
    {"Windows Xbox",
     ControllerPlatform::Windows,
     kMicrosoft,
     {0, 1, 2, 3, 4, 5, 8, 9, 6, 7, 10},
     {Axis::X, Axis::Y, Axis::U, Axis::V, Axis::Z, Axis::Z, Axis::PovX, Axis::PovY}},
    {"Linux PlayStation",
     ControllerPlatform::Linux,
     kSony,
     {0, 1, 3, 2, 4, 5, 11, 12, 8, 9, 10},
     {Axis::X, Axis::Y, Axis::U, Axis::V, Axis::Z, Axis::R, Axis::PovX, Axis::PovY}},
    {"Linux Xbox",
     ControllerPlatform::Linux,
     kMicrosoft,
     {0, 1, 2, 3, 4, 5, 9, 10, 6, 7, 8},
     {Axis::X, Axis::Y, Axis::U, Axis::V, Axis::Z, Axis::R, Axis::PovX, Axis::PovY}},
};

// Presses one button at a time and reads all eleven, so two numbers mapped to the same SFML button
// fail as surely as a wrong one. With SFML button 0 held on Windows PlayStation, only button 3 may
// read true.
TEST(Controller, EachButtonReadsItsOwnSfmlButtonOnEveryLayout)
{
    for (const auto& layout : kLayouts)
        for (int button = 1; button <= 11; ++button)
        {
            FakePad pad;
            pad.vendor = layout.vendor;
            pad.buttons[static_cast<unsigned>(layout.buttons[button - 1])] = true;
            for (int other = 1; other <= 11; ++other)
                EXPECT_EQ(Controller::ReadButton(layout.platform, pad, 0, other), other == button)
                    << layout.name << " pressed " << button << " read " << other;
        }
}

// Compares the mapping rather than values read: with the axis shared by the Windows Xbox triggers,
// moving one axis could not tell numbers 5 and 6 apart.
TEST(Controller, EachAxisReadsItsOwnSfmlAxisOnEveryLayout)
{
    for (const auto& layout : kLayouts)
        for (int axis = 1; axis <= 8; ++axis)
        {
            Axis mapped;
            // A failed mapping has to end the test here, since mapped has no value of its own to
            // compare.
            ASSERT_TRUE(
                Controller::MapAxis(layout.platform, Controller::LayoutOf(layout.vendor), axis, mapped));
            EXPECT_EQ(mapped, layout.axes[axis - 1]) << layout.name << " axis " << axis;
        }
}

// Valid numbers are 1 to 11 for buttons and 1 to 8 for axes; the tests take the neighbours on
// either side. All 32 SFML buttons are held and X is at full deflection, so a number that slipped
// through to one of them would show.
TEST(Controller, NumbersOutsideTheTablesReadNothing)
{
    FakePad pad;
    for (unsigned b = 0; b < 32; ++b)
        pad.buttons[b] = true;
    pad.axes[Axis::X] = 100;
    for (auto platform : {ControllerPlatform::Windows, ControllerPlatform::Linux})
    {
        EXPECT_FALSE(Controller::ReadButton(platform, pad, 0, 0));
        EXPECT_FALSE(Controller::ReadButton(platform, pad, 0, 12));
        EXPECT_EQ(Controller::ReadAxis(platform, pad, 0, 50, 0), 0.0f);
        EXPECT_EQ(Controller::ReadAxis(platform, pad, 0, 50, 9), 0.0f);
    }
}

// A position whose size equals the dead zone already counts: 49.9 gives 0, 50 gives 50. Past it
// the value is passed on unscaled, so 75 stays 75. The vertical d-pad also changes sign, 100
// becoming -100.
TEST(Controller, SticksAndDPadUseTheOpenDeadZone)
{
    const struct
    {
        int axis;
        float position;
        float expected;
    } cases[] = {
        {Torvane::LeftHorizontal, 49.9f, 0.0f},    {Torvane::LeftHorizontal, 50.0f, 50.0f},
        {Torvane::LeftHorizontal, -50.0f, -50.0f}, {Torvane::LeftVertical, -49.9f, 0.0f},
        {Torvane::RightVertical, 75.0f, 75.0f},    {Torvane::DPadHorizontal, -100.0f, -100.0f},
        {Torvane::DPadVertical, 100.0f, -100.0f},  {Torvane::DPadVertical, -100.0f, 100.0f},
        {Torvane::DPadVertical, 20.0f, 0.0f},
    };
    for (const auto& layout : kLayouts)
        for (const auto& c : cases)
        {
            FakePad pad;
            pad.vendor = layout.vendor;
            // Moves the SFML axis this layout assigns to the number, so the same cases hold for
            // all four layouts.
            pad.axes[layout.axes[c.axis - 1]] = c.position;
            EXPECT_FLOAT_EQ(Controller::ReadAxis(layout.platform, pad, 0, 50.0f, c.axis), c.expected)
                << layout.name << " axis " << c.axis << " at " << c.position;
        }
}

// A raw axis state and the trigger values expected from it, on a scale from 0 released to 100
// pressed. An empty map stands for axes that read 0.
struct TriggerCase
{
    const char* what;
    ControllerPlatform platform;
    unsigned vendor;
    std::map<Axis, float> axes;
    float l2, r2;
};

// A trigger with its own axis is rescaled as (v + 100) / 2, so 0.5 gives 50.25. Exactly 0 is the
// exception: it means an axis not yet moved and reads as released, not as half pressed, which is
// why the half-way cases use 0.5. On the shared axis the sign picks the trigger and the size is
// its value.
TEST(Controller, TriggersReadFromReleasedToFullyPressed)
{
    const auto W = ControllerPlatform::Windows;
    const auto L = ControllerPlatform::Linux;
    const TriggerCase cases[] = {
        // One shared axis on a Windows Xbox pad: left up, right down, no dead zone.
        {"xbox win L2 full", W, kMicrosoft, {{Axis::Z, 100}}, 100, 0},
        {"xbox win R2 full", W, kMicrosoft, {{Axis::Z, -100}}, 0, 100},
        {"xbox win light L2", W, kMicrosoft, {{Axis::Z, 10}}, 10, 0},
        {"xbox win released", W, kMicrosoft, {{Axis::Z, 0}}, 0, 0},
        // PlayStation triggers report -100 released to 100 pressed.
        {"ps win released", W, kSony, {{Axis::U, -100}, {Axis::V, -100}}, 0, 0},
        {"ps win untouched", W, kSony, {{Axis::U, 0}, {Axis::V, 0}}, 0, 0},
        {"ps win slight", W, kSony, {{Axis::U, 0.5f}, {Axis::V, 100}}, 50.25f, 100},
        // On Linux every trigger has its own axis resting at -100: released is never pressed.
        {"xbox linux released", L, kMicrosoft, {{Axis::Z, -100}, {Axis::R, -100}}, 0, 0},
        {"xbox linux R2 full", L, kMicrosoft, {{Axis::Z, -100}, {Axis::R, 100}}, 0, 100},
        {"xbox linux L2 half", L, kMicrosoft, {{Axis::Z, 0.5f}, {Axis::R, -100}}, 50.25f, 0},
        {"xbox linux untouched", L, kMicrosoft, {}, 0, 0},
        {"ps linux released", L, kSony, {{Axis::Z, -100}, {Axis::R, -100}}, 0, 0},
        {"ps linux L2 full", L, kSony, {{Axis::Z, 100}, {Axis::R, -100}}, 100, 0},
    };
    for (const auto& c : cases)
    {
        FakePad pad;
        pad.vendor = c.vendor;
        pad.axes = c.axes;
        // A dead zone of 50 is passed although the light press expects 10 back: it must not apply
        // to triggers.
        EXPECT_FLOAT_EQ(Controller::ReadAxis(c.platform, pad, 0, 50.0f, Torvane::L2), c.l2) << c.what;
        EXPECT_FLOAT_EQ(Controller::ReadAxis(c.platform, pad, 0, 50.0f, Torvane::R2), c.r2) << c.what;
    }
}

TEST(Controller, ReadsTheSettingsControllerWithItsDeadZone)
{
    FakePad pad;
    pad.vendor = kSony;
    pad.axes[Axis::X] = 30.0f;
    // Looks the button up for the system the test runs on, because IsButtonPressed takes no
    // platform.
    pad.buttons[static_cast<unsigned>(Controller::MapButton(
        Controller::NativePlatform(), Torvane::PadLayout::PlayStation, Torvane::Start))] = true;
    Controller::SetSource(&pad);
    Torvane::Settings& settings = Torvane::Settings::Instance();
    const float oldDeadZone = settings.ControllerDeadZone;

    // The same position of 30 is cut by a dead zone of 50 and let through by 25, so the setting
    // must be read at each call.
    settings.ControllerDeadZone = 50.0f;
    EXPECT_EQ(Controller::GetAxis(Torvane::LeftHorizontal), 0.0f);
    settings.ControllerDeadZone = 25.0f;
    EXPECT_EQ(Controller::GetAxis(Torvane::LeftHorizontal), 30.0f);
    EXPECT_TRUE(Controller::IsButtonPressed(Torvane::Start));
    EXPECT_FALSE(Controller::IsButtonPressed(Torvane::Select));
    // The layout follows the pad plugged in at the time of the call: the same SFML button is
    // not Start on an Xbox pad.
    pad.vendor = kMicrosoft;
    EXPECT_FALSE(Controller::IsButtonPressed(Torvane::Start));

    // The raw read keeps what the dead zone and the flip of the vertical d-pad would change.
    sf::Joystick::Axis dpadVertical;
    // The Xbox layout is asked for because the pad's vendor was switched just above.
    ASSERT_TRUE(Controller::MapAxis(Controller::NativePlatform(), Torvane::PadLayout::Xbox,
                                    Torvane::DPadVertical, dpadVertical));
    // 10 lies within the dead zone of 25, so the raw read gives 10 where GetAxis gives 0.
    pad.axes[dpadVertical] = 10.0f;
    EXPECT_EQ(Controller::GetRawAxis(Torvane::LeftHorizontal), 30.0f);
    EXPECT_EQ(Controller::GetRawAxis(Torvane::DPadVertical), 10.0f);
    EXPECT_EQ(Controller::GetAxis(Torvane::DPadVertical), 0.0f);
    EXPECT_EQ(Controller::GetRawAxis(0), 0.0f);

    settings.ControllerDeadZone = oldDeadZone;
    // The pad is a local, so Controller must let go of it before the test returns.
    Controller::SetSource(nullptr);
}
} // namespace
