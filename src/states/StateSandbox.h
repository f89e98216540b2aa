#pragma once
// The in-game state: one played world and everything that plays in it. Built on the loading task
// behind the loading screen (never by an immediate switch), then run on the main thread: the
// tutorial's progress, the camera, the world with the player, the hotbar, the open station, the
// block cursor and every furnace, in that order, each frame; drawn world first, pause overlay
// last. It saves the player's data when play ends; the world saves itself when it goes.
//
// Blocks, stations and items reach it through SandboxAccess (the Game's current state).
#include "engine/CursorSet.h"
#include "engine/GameState.h"
#include "items/Inventory.h"
#include "player/BlockCursor.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "states/InventoryPanel.h"
#include "states/PauseMenu.h"
#include "states/Tutorial.h"
#include "world/SandboxAccess.h"
#include "world/World.h"

#include <cstdint>
#include <string>
#include <vector>

class Interactable;

class StateSandbox : public Torvane::GameState, public SandboxAccess
{
public:
    StateSandbox(std::string worldName, int32_t seed, bool bonusChest, int32_t sizeClass);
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

    // SandboxAccess
    World* GetWorld() override { return &world; }
    Player* GetPlayer() override { return &player; }
    Inventory* GetInventory() override { return &inventory; }
    Camera* GetCamera() override { return &camera; }
    void CompleteTutorialStep(int step) override;
    bool IsInventoryOpen() const override;
    void SetInventoryOpen(bool open) override { inventoryOpen = open; }
    std::optional<b2Vec2> GetPlayerPosition() override;

    // Whether a station panel is open.
    bool StationOpen() const;
    // Drops the inventory stack under the mouse in front of the player; true when one was dropped.
    bool DropStackAt(sf::Vector2i mouse);
    // Runs a developer command ("/give <item> <quantity>"); true when it did something.
    bool RunCommand(const std::string& text);

    Camera camera;
    World world;
    Player player;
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
    // Every furnace of the world once, but the one already updated this frame as the open station.
    void UpdateFurnaces(float dt, const Interactable* alreadyUpdated);
    void ScrollWheel(float delta);
    void EndAltDrag();

    bool ready = false;
    int shownCursor = -1;
    bool refocusCommand = false; // a suggestion was picked: the command line takes the keys again
};
