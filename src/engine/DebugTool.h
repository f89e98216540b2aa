#pragma once
// A developer tool of the overlay: a named window that can be opened from the "Tools" menu.
// Tools are made as shared objects, registered once and kept until shutdown.
#include <string>

namespace Torvane
{
class DebugTool
{
public:
    explicit DebugTool(std::string name = {}) : name(std::move(name)) {}
    virtual ~DebugTool() = default;

    // Draws the inside of the tool's window (the window itself is the overlay's).
    virtual void Draw(float /*dt*/) {}

    std::string name; // window title and menu label
    bool open = false;
};
} // namespace Torvane
