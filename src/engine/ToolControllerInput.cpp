/*
 * Prints the state of the configured controller as text, then draws it as a gamepad over the same
 * ImGui window. Draw reads buttons and axes through Controller and hands them to small helpers
 * that add shapes to the window's draw list. The vendor ID chooses the mapping name and where the
 * home button, left stick and d-pad are drawn. Nothing is kept between frames.
 */
#include "ToolControllerInput.h"

#include "Controller.h"
#include "Settings.h"

#include <SFML/Window/Joystick.hpp>

#include <imgui.h>

#include <utility>

namespace Torvane
{
namespace
{
constexpr unsigned kSonyVendor = 1356;
const ImU32 kWhite = IM_COL32(255, 255, 255, 255);

void Button(ImDrawList* list, ImVec2 c, float r, bool pressed)
{
    if (pressed)
        list->AddCircleFilled(c, r, kWhite);
    else
        list->AddCircle(c, r, kWhite);
}

void Box(ImDrawList* list, ImVec2 min, ImVec2 max, bool filled)
{
    if (filled)
        list->AddRectFilled(min, max, kWhite, 5.0f);
    else
        list->AddRect(min, max, kWhite, 5.0f);
}

// A trigger bar filled from below by value / 100 of its height.
void Trigger(ImDrawList* list, ImVec2 centre, float s, float value)
{
    // The bar is 2 s wide and 2.5 s high. With s = 10 and a value of 40, the filled part is the
    // lowest 10 of 25 pixels.
    const ImVec2 min(centre.x - s, centre.y - 1.25f * s);
    const ImVec2 max(centre.x + s, centre.y + 1.25f * s);
    float fraction = value / 100.0f;
    // Clamping keeps the fill inside the outline: a negative value draws as empty and one above
    // 100 as full.
    fraction = fraction < 0.0f ? 0.0f : (fraction > 1.0f ? 1.0f : fraction);
    if (fraction > 0.0f)
        list->AddRectFilled(ImVec2(min.x, max.y - (max.y - min.y) * fraction), max, kWhite, 5.0f);
    list->AddRect(min, max, kWhite, 5.0f, 0, 1.0f);
}

// The knob moves by half the axis value in pixels, whatever h is: an x of 40 shifts it 20 pixels
// to the right. A positive y moves it down, as screen coordinates grow downwards.
void Stick(ImDrawList* list, ImVec2 c, float h, float x, float y, bool pressed)
{
    const float ring = h / 5.0f;
    list->AddCircle(c, ring, kWhite);
    Button(list, ImVec2(c.x + x * 0.5f, c.y + y * 0.5f), 0.8f * ring, pressed);
}

void DPad(ImDrawList* list, ImVec2 c, float h)
{
    const float s = h / 9.0f;
    const float half = 0.75f * s; // squares of side 1.5 s
    // With h = 180, s is 20: the squares are 30 wide and their centres lie 18 from the middle, so
    // neighbouring arms overlap near the centre.
    const float d = 0.9f * s;
    // The d-pad is judged on the raw axes, with the dead zone from the settings applied in
    // LitArms; the text list in Draw prints GetAxis values instead.
    const auto lit = ToolControllerInput::LitArms(Controller::GetRawAxis(DPadHorizontal),
                                                  Controller::GetRawAxis(DPadVertical),
                                                  Settings::Instance().ControllerDeadZone);
    const struct
    {
        ImVec2 centre;
        bool on;
    } arms[] = {
        {ImVec2(c.x + d, c.y), lit.right},
        {ImVec2(c.x - d, c.y), lit.left},
        {ImVec2(c.x, c.y - d), lit.up},
        {ImVec2(c.x, c.y + d), lit.down},
    };
    for (const auto& arm : arms)
        Box(list, ImVec2(arm.centre.x - half, arm.centre.y - half),
            ImVec2(arm.centre.x + half, arm.centre.y + half), arm.on);
}
} // namespace

// Pure function of its arguments. With a dead zone of 20, a povX of 20 lights the right arm, 19
// lights none and -20 lights the left. The sign tests also keep a centred axis dark when the dead
// zone is 0, and stop opposite arms from lighting together.
ToolControllerInput::DPadArms ToolControllerInput::LitArms(float povX, float povY, float deadZone)
{
    // Inside the zone is -deadZone < p < deadZone; its bounds already count as pressed.
    const auto beyond = [deadZone](float p) { return !(p > -deadZone && p < deadZone); };
    DPadArms arms;
    arms.right = beyond(povX) && povX > 0.0f;
    arms.left = beyond(povX) && povX < 0.0f;
    arms.up = beyond(povY) && povY > 0.0f;
    arms.down = beyond(povY) && povY < 0.0f;
    return arms;
}

void ToolControllerInput::Draw(float)
{
    const unsigned index = Settings::Instance().ControllerIndex;
    // Without a controller only this message appears; the lists and the drawing are skipped.
    if (!sf::Joystick::isConnected(index))
    {
        ImGui::Text("No controller connected. (Checking for ID: %d)", static_cast<int>(index));
        return;
    }
    const bool playStation = sf::Joystick::getIdentification(index).vendorId == kSonyVendor;

    ImGui::Text("Controller ID: %d", static_cast<int>(index));
    ImGui::Text("Mapping: %s", playStation ? "PlayStation" : "Xbox");
    ImGui::Separator();
    const struct
    {
        const char* format;
        int32_t button;
    } buttons[] = {
        {"Face Down: %d", FaceDown},
        {"Face Left: %d", FaceLeft},
        {"Face Right: %d", FaceRight},
        {"Face Up: %d", FaceUp},
        {"L1: %d", L1},
        {"R1: %d", R1},
        {"L3: %d", L3},
        {"R3: %d", R3},
        {"Select: %d", Select},
        {"Start: %d", Start},
        {"Home: %d", Home},
    };
    for (const auto& b : buttons)
        ImGui::Text(b.format, Controller::IsButtonPressed(b.button) ? 1 : 0);
    ImGui::Separator();
    const struct
    {
        const char* format;
        int32_t axis;
    } axes[] = {
        {"L Hor: %f", LeftHorizontal},
        {"L Ver: %f", LeftVertical},
        {"R Hor: %f", RightHorizontal},
        {"R Ver: %f", RightVertical},
        {"D-Pad Hor: %f", DPadHorizontal},
        {"D-Pad Ver: %f", DPadVertical},
        {"L2: %f", L2},
        {"R2: %f", R2},
    };
    // The %f format takes a double, hence the cast.
    for (const auto& a : axes)
        ImGui::Text(a.format, static_cast<double>(Controller::GetAxis(a.axis)));

    // The gamepad drawing, in a square of side h centred in the window.
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Draw lists work in screen coordinates, so the window's position has to be added to every
    // point.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // Nearly all sizes below are fractions of h, so the drawing follows the window's height; a
    // narrow window does not shrink it.
    const float h = size.y * 0.5f;
    const ImVec2 c(pos.x + size.x * 0.5f, pos.y + size.y * 0.5f);

    // With h = 300 the cluster's centre lies 250 to the right, and its circles have radius 30 at
    // distance 50. Neighbours are then about 71 apart, so they do not touch.
    const ImVec2 face(c.x + h / 1.2f, c.y);
    const float faceRadius = h / 10.0f;
    const float faceDistance = h / 6.0f;
    Button(list, ImVec2(face.x, face.y + faceDistance), faceRadius, Controller::IsButtonPressed(FaceDown));
    Button(list, ImVec2(face.x + faceDistance, face.y), faceRadius, Controller::IsButtonPressed(FaceRight));
    Button(list, ImVec2(face.x - faceDistance, face.y), faceRadius, Controller::IsButtonPressed(FaceLeft));
    Button(list, ImVec2(face.x, face.y - faceDistance), faceRadius, Controller::IsButtonPressed(FaceUp));

    Button(list, ImVec2(c.x - h / 5.0f, c.y), h / 15.0f, Controller::IsButtonPressed(Select));
    Button(list, ImVec2(c.x + h / 5.0f, c.y), h / 15.0f, Controller::IsButtonPressed(Start));
    // Home goes below the middle for the PlayStation mapping and above it otherwise.
    Button(list, ImVec2(c.x, playStation ? c.y + h / 3.0f : c.y - h / 3.0f), h / 10.0f,
           Controller::IsButtonPressed(Home));

    // Shoulder buttons at the top corners of the square, the trigger bars above them.
    const float shoulderW = h / 5.0f;
    const float shoulderH = h / 10.0f;
    const ImVec2 l1(c.x - h / 1.2f, c.y - h / 2.0f);
    const ImVec2 r1(c.x + h / 1.2f, c.y - h / 2.0f);
    for (const auto& [centre, button] : {std::pair{l1, (int32_t)L1}, std::pair{r1, (int32_t)R1}})
        Box(list, ImVec2(centre.x - shoulderW * 0.5f, centre.y - shoulderH * 0.5f),
            ImVec2(centre.x + shoulderW * 0.5f, centre.y + shoulderH * 0.5f),
            Controller::IsButtonPressed(button));
    const float triggerS = h / 10.0f;
    // Half the shoulder's height, half the bar's height and a gap of 4 pixels. With h = 300 that
    // is 15 + 37.5 + 4 = 56.5, measured between the two centres.
    const float triggerLift = shoulderH * 0.5f + 1.25f * triggerS + 4.0f;
    Trigger(list, ImVec2(l1.x, l1.y - triggerLift), triggerS, Controller::GetAxis(L2));
    Trigger(list, ImVec2(r1.x, r1.y - triggerLift), triggerS, Controller::GetAxis(R2));

    const bool l3 = Controller::IsButtonPressed(L3);
    const bool r3 = Controller::IsButtonPressed(R3);
    const float lx = Controller::GetAxis(LeftHorizontal);
    const float ly = Controller::GetAxis(LeftVertical);
    const float rx = Controller::GetAxis(RightHorizontal);
    const float ry = Controller::GetAxis(RightVertical);
    // The mappings differ by swapping the d-pad and the left stick between the left side and the
    // lower left; the right stick stays where it is.
    if (playStation)
    {
        DPad(list, ImVec2(c.x - h / 1.2f, c.y), h);
        Stick(list, ImVec2(c.x - h / 3.0f, c.y + h / 2.0f), h, lx, ly, l3);
        Stick(list, ImVec2(c.x + h / 3.0f, c.y + h / 2.0f), h, rx, ry, r3);
    }
    else
    {
        Stick(list, ImVec2(c.x - h / 1.2f, c.y), h, lx, ly, l3);
        DPad(list, ImVec2(c.x - h / 3.0f, c.y + h / 2.0f), h);
        Stick(list, ImVec2(c.x + h / 3.0f, c.y + h / 2.0f), h, rx, ry, r3);
    }
}
} // namespace Torvane
