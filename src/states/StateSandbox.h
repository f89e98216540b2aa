#pragma once
// The in-game state: one played world and everything that plays in it. Built on the loading task
// behind the loading screen (never by an immediate switch), then run on the main thread: the
// tutorial's progress, the camera, the world with the player, the hotbar, the open station, the
// block cursor and every furnace, in that order, each frame; drawn world first, pause overlay
// last. It saves the player's data when play ends; the world saves itself when it goes.
//
// The model does not reach it: the world and the inventory tell what happened as events, which
// the sandbox drains at the end of its update and hands to the tutorial (and opens the inventory
// beside a station that asks for it); what the model needs of the screen is given to it.
#include "engine/Context.h"
#include "engine/CursorSet.h"
#include "engine/GameState.h"
#include "items/Inventory.h"
#include "player/BlockCursor.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/HUD.h"
#include "states/InventoryPanel.h"
#include "states/PauseMenu.h"
#include "states/SkillTreePanel.h"
#include "states/Tutorial.h"
#include "world/LoadingStatus.h"
#include "world/World.h"

#include <cstdint>
#include <string>
#include <vector>

class Interactable;

class StateSandbox : public Torvane::GameState
{
public:
    // `loading` hears the stages of Init (the loading screen that builds this state).
    StateSandbox(const Torvane::Context& context, std::string worldName, int32_t seed, bool bonusChest,
                 int32_t sizeClass, LoadingStatus& loading);
    // Saves the player's data (only when Init finished) before the members go; the world then
    // saves itself without looking at the player, who is gone by then.
    ~StateSandbox() override;

    void Init() override; // on the loading task
    void OnResize(sf::Vector2u size) override;
    void HandleEvent(const sf::Event& event) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void DebugGui(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // The inventory's three files, the player and the tutorial progress. Goes through every step
    // whatever fails and always ends with "Saved Game Data".
    void SaveGameData();
    // True once Init has built everything; a half-built sandbox never saves.
    bool IsReady() const { return ready; }

    // True while the inventory or a station panel is open.
    bool IsInventoryOpen() const;
    Inventory* GetInventory() { return &inventory; }
    // Hands the world's and the inventory's pending events, in that order, to the tutorial and
    // acts on those that concern the screen. Run at the end of every update.
    void DrainEvents();
    void OnEvent(const GameEvent& event);

    // The respawn button: living bosses leave the world, then the player comes back at the
    // respawn point with full health.
    void RespawnPlayer();

    // Whether a station panel is open.
    bool StationOpen() const;
    // Drops the inventory stack under the mouse in front of the player; true when one was dropped.
    bool DropStackAt(sf::Vector2i mouse);
    // Runs a developer command ("/give <item> <quantity>"); true when it did something.
    bool RunCommand(const std::string& text);

    Camera camera;
    World world;
    Player player;
    HUD hud;
    SkillTree skillTree;
    SkillTreePanel skillTreePanel;
    BlockCursor blockCursor;
    PauseMenu pauseMenu;
    Tutorial tutorial;
    bool inventoryOpen = false;
    bool fabricOpen = true;
    bool skillTreeOpen = false;
    Inventory inventory;
    InventoryPanel inventoryPanel;
    std::string worldName;
    int32_t seed;
    bool bonusChest;
    int32_t sizeClass;
    Torvane::CursorSet cursors;

private:
    sf::Vector2i MousePosition() const;
    // Every furnace of the world once, but the one already updated this frame as the open station.
    void UpdateFurnaces(float dt, const Interactable* alreadyUpdated);
    void ScrollWheel(float delta);
    void EndAltDrag();

    Torvane::Context context;
    LoadingStatus* loading; // only while Init runs
    bool ready = false;
    int shownCursor = -1;
    bool refocusCommand = false; // a suggestion was picked: the command line takes the keys again
};
