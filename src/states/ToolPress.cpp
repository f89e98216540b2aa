/*
 * Draws a column of ImGui buttons that act at once on the sandbox the callback returns. Draw asks
 * for that sandbox anew each frame and stops early unless it is ready and the player has a body,
 * which the teleports read. The gift buttons are generated from the table in Gifts and handed out
 * through Give.
 */
#include "states/ToolPress.h"

#include "world/blocks/BlockAltar.h"

#include "states/StateSandbox.h"

#include <imgui.h>

#include <iostream>

ToolPress::ToolPress(std::function<StateSandbox*()> sandbox)
    : DebugTool("Press Presentation"), sandbox(std::move(sandbox))
{
}

const std::vector<std::pair<std::string, std::vector<std::string>>>& ToolPress::Gifts()
{
    // Built on the first call and shared afterwards. Each label is also the button's ImGui
    // identifier, so labels must differ from one another within the window.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> gifts = {
        {"Give Crab Spawner", {"Summon_Crab"}},
        {"Give Hades Spawner", {"Forgotten_Coin"}},
        {"Potion", {"Potion"}},
        {"Diamond Stuff", {"Diamond_Sword", "Diamond_Pickaxe", "Diamond_Chestplate", "Diamond_Helmet"}},
        {"Sugilite Stuff", {"Sugilite_Sword", "Sugilite_Pickaxe", "Sugilite_Chestplate", "Sugilite_Helmet"}},
        {"Give DEBUG Sword", {"DEBUG_Sword"}},
        {"Magic", {"Block_Magic_Altar", "Magical_Stick_Sugilite"}},
    };
    return gifts;
}

void ToolPress::Give(Inventory& inventory, const std::vector<std::string>& items)
{
    // Every entry is a separate gift of one: "Diamond Stuff" makes four calls.
    for (const std::string& item : items)
        inventory.GiveToFirstEmptySlot(item, 1);
}

void ToolPress::Draw(float /*dt*/)
{
    // Calling an empty std::function throws, so it is tested first.
    StateSandbox* game = sandbox ? sandbox() : nullptr;
    if (!game || !game->IsReady() || !game->player.body)
    {
        ImGui::Text("Not in game!");
        return;
    }
    Player& player = game->player;
    const WorldSettings& world = game->world.Settings();
    const b2Vec2 p = player.body->GetPosition();
    const int column = static_cast<int>(p.x);

    if (ImGui::Button("TP to Spawn")) player.Respawn();
    if (ImGui::Button("TP to Surface"))
        player.Teleport(b2Vec2(p.x, AboveRow(world.GetSurfaceHeight(column))));
    // The landing column is fixed at 20, and the surface height must be looked up for that same
    // column.
    if (ImGui::Button("TP to Abyss")) player.Teleport(b2Vec2(20.0f, AboveRow(world.GetSurfaceHeight(20))));
    if (ImGui::Button("TP to Hell")) player.Teleport(b2Vec2(p.x, AboveRow(world.GetHellFloor(column))));
    if (ImGui::Button("TP to Aidoneus Altar"))
    {
        // The altar's cell is optional; when there is one, the player is put one row less than its
        // y, so row 50 gives 49.
        if (const auto altar = BlockAltar::AltarCell(game->world))
            player.Teleport(b2Vec2(static_cast<float>(altar->x), static_cast<float>(altar->y - 1)));
        else
            std::cout << "This world has no Aidoneus altar." << std::endl;
    }
    for (const auto& [label, items] : Gifts())
        if (ImGui::Button(label.c_str())) Give(game->inventory, items);
    if (ImGui::Button("+1K XP")) player.GainExperience(1000);
    if (ImGui::Button("Toggle Invincibility")) player.SetInvincible(!player.Invincible());
}
