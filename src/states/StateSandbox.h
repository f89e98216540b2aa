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
#include "engine/Random.h"
#include "engine/UIText.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "level/World.h"
#include "player/BlockCursor.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/Fabric.h"
#include "states/HUD.h"
#include "states/InputRouting.h"
#include "states/InventoryPanel.h"
#include "states/LoadNotice.h"
#include "states/MusicPlayer.h"
#include "states/PanelClosing.h"
#include "states/PauseMenu.h"
#include "states/SkillTreePanel.h"
#include "states/StationPanelSet.h"
#include "states/Tutorial.h"
#include "states/TutorialPopup.h"
#include "world/LoadingStatus.h"
#include "world/blocks/BlockRegistry.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Interactable;

class StateSandbox : public Torvane::GameState
{
public:
    // `loading` hears the stages of Init (the loading screen that builds this state).
    StateSandbox(const Torvane::Context& context, std::string worldName, int32_t seed, bool bonusChest,
                 int32_t sizeClass, LoadingStatus& loading);
    // Saves the player's data and the world as one save (only when Init finished, and not again
    // after SaveBeforeExit or the pause menu's quit) before the members go; the world does not
    // save itself again on its own.
    ~StateSandbox() override;

    void Init() override; // on the loading task
    void OnResize(sf::Vector2u size) override;
    void HandleEvent(const sf::Event& event) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void DebugGui(float dt) override;
    void Render(sf::RenderTarget& target) override;
    // The frame starts by clearing to the sky's colour.
    bool DrawsWholeScene() const override { return true; }
    // The game ends with this world open (its window closed, or the system asked it to end):
    // the same save as the pause menu's quit, once. True when there was nothing to save (a load
    // that never finished saves nothing).
    bool SaveBeforeExit() override;

    // The inventory's three files, the player and the tutorial progress. Tries every file whatever
    // fails; prints "Saved Game Data" only when all were written, else one line per file that was
    // not. True when all were written.
    bool SaveGameData();
    // What kept the last SaveGameData from writing everything, with the system's reasons: the
    // files a save could not stage or put in place, or that an earlier save still waits for.
    std::vector<Torvane::SaveObstacle> saveObstacles;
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
    // respawn point with full health (told as events::PlayerRespawned).
    void RespawnPlayer();

    // Whether a station panel is open.
    bool StationOpen() const;
    // Whether a field of an open panel (the crafting search, a warp's name) has the keyboard: the
    // keys are then its text, and neither a command nor the player's.
    bool FieldHasKeyboard() const;
    // Who has taken the left and right buttons' presses (a panel, a block, the held item).
    const sandbox::PressRouting& Presses() const { return presses; }
    // Drops the inventory stack under the mouse in front of the player; true when one was dropped.
    bool DropStackAt(sf::Vector2i mouse);
    // Runs a developer command ("/give <item> <quantity>"); true when it did something.
    bool RunCommand(const std::string& text);
    // What the developer window shows under its command line: the last command's refusal, or
    // nothing once a command went through.
    const std::string& CommandNotice() const { return commandNotice; }
    // One wheel step: with the zoom key (Left Alt) held it zooms the camera, else it moves the
    // hotbar selection.
    void ScrollWheel(float delta, bool zoomHeld);

    // What the loaders of this world refused, left out, repaired or made again (the player's and
    // the skill tree's files, the world's header, regions, stations and drops, the inventory's
    // files, the tutorial progress), file by file.
    Torvane::FileNotes LoadNotes() const;
    // Their notice, in the player's language, over the first seconds of play.
    static constexpr float kRepairTextSeconds = 20.0f;
    sandbox::LoadNotice loadNotice;
    float repairTextLeft = 0.0f;

    // Randomness of this world's play (fights, drops, particles), handed to the model; it is built
    // before the world.
    Torvane::Random random{std::random_device{}()};
    // The blocks this world's cells are read by: made before the world, gone after it.
    BlockRegistry::Holder blocks;
    // The items of this world's stacks: filled as the world is entered, gone after every stack
    // (the world's, the inventory's and the crafting grid's).
    ItemRegistry items;
    Camera camera;
    World world;
    Player player;
    HUD hud;
    SkillTree skillTree;
    SkillTreePanel skillTreePanel;
    BlockCursor blockCursor;
    PauseMenu pauseMenu;
    MusicPlayer musicPlayer;
    Tutorial tutorial;
    TutorialPopup tutorialPopup; // built, updated and drawn only while the hints are on
    bool inventoryOpen = false;
    bool fabricOpen = true;
    bool skillTreeOpen = false;
    Inventory inventory;
    InventoryPanel inventoryPanel;
    Fabric fabric; // the crafting panel, beside the open inventory
    StationPanelSet stationPanels; // the open station's panel
    std::string worldName;
    int32_t seed;
    bool bonusChest;
    int32_t sizeClass;
    Torvane::CursorSet cursors;

    // The item tooltip a panel shows this frame (their slots never overlap, so one at most); null
    // while none does or the skill tree covers the panels.
    const TooltipBox* ShownTooltip() const;

private:
    sf::Vector2i MousePosition() const;
    // The screen as the open station's panel sees it: the mouse, the window size, the UI scale,
    // the buttons and keys held, and where the inventory's panels begin.
    PanelScreen StationScreen() const;
    // Every furnace of the world once, but the one already updated this frame as the open station.
    void UpdateFurnaces(float dt, const Interactable* alreadyUpdated);
    void EndAltDrag();
    // The open inventory's frame, drawing and input (with the crafting panel beside it).
    void UpdatePanels(float dt);
    void DrawPanels(sf::RenderTarget& target);
    bool PanelMousePressed(const sf::Event::MouseButtonEvent& button);
    bool PanelKeyPressed(const sf::Event::KeyEvent& key);
    // Whether a press now goes to the screen: the game is paused, a panel is open or the player is
    // dead (the respawn button).
    bool ScreenTakesPresses() const;
    // Right after each input and each frame: once no panel is shown any more, whatever closed
    // them, the crafting grid and the held stack go back into the inventory; what finds no room
    // is dropped in front of the player.
    void SettlePanels();
    void ClosePanels();
    void DropInFront(const ItemStack& stack);
    // Drops a whole stack value (with what it carries) at a cell position, y down.
    void DropInWorld(float x, float y, const ItemStack& stack);
    // Saving: the grid and the hand go back into the inventory where they fit; the rest stays
    // where it is and is saved with the world.
    void StowPanelsForSave();
    // The slots of the open station that Left Shift and the chest buttons use.
    StationSlots OpenStationSlots();
    // Master × music volume, 0 to 100.
    float MusicVolume() const;

    Torvane::Context context;
    LoadingStatus* loading; // only while Init runs
    sandbox::PressRouting presses;
    sandbox::PanelCloseWatch panelsWatch;
    bool ready = false;
    bool savedForExit = false; // the save of the way out was made: the destructor does not save again
    // Frames drawn so far, up to kFramesBeforeWarmUp: once the first two are on screen (the one
    // drawn before play's first update and the first after it, which starts the backgrounds'
    // fade), the pictures play may need later are read ahead in the background. Read sooner,
    // they would take the processor from the player's first sight of the world.
    static constexpr int kFramesBeforeWarmUp = 2;
    int framesDrawn = 0;
    bool warmedUp = false;
    void WarmUpLaterPictures();
    int shownCursor = -1;
    bool refocusCommand = false; // a suggestion was picked: the command line takes the keys again
    std::string commandNotice;
};
