#pragma once
// The developer tool "Press Presentation": shortcuts for showing the game (teleports, ready-made
// item sets, experience, invincibility). It acts on the played world only.
#include "engine/DebugTool.h"

#include <functional>
#include <string>
#include <vector>

class StateSandbox;
class Inventory;
class WorldSettings;

class ToolPress : public Torvane::DebugTool
{
public:
    // `sandbox` answers the sandbox being played, or null outside a world.
    explicit ToolPress(std::function<StateSandbox*()> sandbox);

    void Draw(float dt) override;

    // The item sets of the buttons, in the order they are given.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& Gifts();
    // Each item of the set, one at a time, into the next empty inventory slot.
    static void Give(Inventory& inventory, const std::vector<std::string>& items);
    // The cell two above the row `row` of column x, as the teleports aim.
    static float AboveRow(int row) { return static_cast<float>(static_cast<uint16_t>(row)) - 2.0f; }

private:
    std::function<StateSandbox*()> sandbox;
};
