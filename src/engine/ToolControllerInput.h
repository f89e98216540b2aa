#pragma once
// Shows what the game reads from the controller: buttons and axes through the layout mapping,
// and a line drawing of a gamepad that lights up what is pressed.
#include "DebugTool.h"

namespace Torvane
{
class ToolControllerInput : public DebugTool
{
public:
    ToolControllerInput() : DebugTool("Controller Input") {}
    void Draw(float dt) override;

    // Which arms of the drawn d-pad are lit, from the raw d-pad axes: an arm lights while its
    // axis points its way beyond the dead zone (the upper arm for a vertical axis above it).
    struct DPadArms
    {
        bool right = false, left = false, up = false, down = false;
        bool operator==(const DPadArms&) const = default;
    };
    static DPadArms LitArms(float povX, float povY, float deadZone);
};
} // namespace Torvane
