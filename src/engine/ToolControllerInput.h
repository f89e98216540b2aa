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
};
} // namespace Torvane
