#include "states/StateSandbox.h"

#include "engine/CurrentMusic.h"
#include "engine/Easing.h"
#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/Overlay.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "entities/BossParts.h"
#include "entities/BossRemoval.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "states/LoadNotice.h"
#include "states/SandboxInput.h"
#include "states/SandboxRules.h"
#include "states/SaveObstacleText.h"
#include "states/StateMainMenu.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "world/WorldBackground.h"

#include <SFML/Window/Mouse.hpp>
#include <imgui.h>

#include <cmath>
#include <cstring>
#include <future>
#include <iostream>
#include <stdexcept>
#include <variant>

namespace
{
constexpr const char* kSavesFolder = "Saves";
} // namespace

StateSandbox::StateSandbox(const Torvane::Context& context, std::string worldName, int32_t seed,
                           bool bonusChest, int32_t sizeClass, LoadingStatus& loading)
    : GameState("Sandbox"),
      world(ModelServices{context.resources, context.sounds, random, items, &blocks.blocks}),
      inventory(items), fabric(items), stationPanels(context.resources, context.sounds, items),
      worldName(std::move(worldName)), seed(seed), bonusChest(bonusChest), sizeClass(sizeClass),
      context(context), loading(&loading)
{
}

StateSandbox::~StateSandbox()
{
    // The world's textures leave with it once it is destroyed. The cache is looked up again: at
    // exit it may be gone before this state.
    if (Torvane::ResourceManager::Exists()) Torvane::ResourceManager::Instance().CloseScope();
    if (ready && !savedForExit) SaveGameData();
    // The world was saved with the player's files just above, as one save; saving it again on its
    // own (whether or not that failed) could put its cells and chests on disk without the
    // inventory they were traded with. A load that failed part-way saves nothing at all.
    world.Abandon();
    // The player goes before the world: it stops following the player's bodies.
    world.SetPlayer(nullptr);
}

bool StateSandbox::SaveBeforeExit()
{
    if (!ready || savedForExit) return true;
    savedForExit = true;
    return SaveGameData();
}

void StateSandbox::Init()
{
    // Another game holding the saves owns this world's files as well: none of them is read,
    // recovered or written here (the world list refuses to start one, this is the last guard).
    if (!context.game.ClaimSaves())
        throw std::runtime_error("the saves are in use by another game");
    Torvane::Settings& settings = context.settings;
    // The textures first needed by this world are dropped when it is left.
    context.resources.OpenScope();
    // What the first frame draws of the background and of the player is read beside the rest of
    // the load: the sky the background starts with and the rows of the player's sheets it stands
    // in. The other backgrounds and rows are read once play runs (WarmUpLaterPictures).
    Torvane::ResourceManager& resources = context.resources;
    std::future<void> firstPictures = std::async(std::launch::async,
                                                 [&resources]
                                                 {
                                                     resources.LoadTextures(WorldBackground::FirstPicturePaths(), 1);
                                                     Player::ReadStandingStrips(resources);
                                                 });
    // Opening the audio device for the music takes a while and needs nothing of the load.
    std::future<void> musicStreams = std::async(std::launch::async, [this] { musicPlayer.MakeStreams(); });

    camera.Init(sandbox::StillCameraView(context.game.DisplaySize(), settings.UIScale), settings.CameraZoom);

    // A save cut short the last time is finished (or dropped) before any of its files is read.
    world.SetName(worldName);
    World::FinishInterruptedSave(world.Folder());

    loading->SetText("loading.items");
    RegisterItems(items);
    InitializeSpells();
    inventoryPanel.Init();
    fabric.Load();
    inventory.Init(worldName);
    // What the crafting grid and the hand held when the world was last left (no room for it in
    // the inventory then).
    inventory.LoadCrafting((world.Folder() / "Crafting.json").string(), fabric.grid.Slots());
    fabric.grid.RefreshResult();
    // The saved skills raise the fresh player's values before its own file is read.
    skillTree.Init(player);
    skillTreePanel.Load(skillTree, context.resources, context.game.DisplaySize());
    cursors.Load("Assets/Sprites/Cursor.png", "Assets/Sprites/Selector.png", "Assets/Sprites/Pickor.png");

    loading->SetText("loading.genworld");
    // A world that can neither be loaded nor made ends the load: the game goes back to the world
    // list, which shows what was wrong.
    if (!world.Init(&player, &inventory, worldName, static_cast<uint32_t>(seed),
                    static_cast<uint8_t>(bonusChest ? 1 : 0), static_cast<uint8_t>(sizeClass), loading))
        throw std::runtime_error(world.LoadProblem().empty()
                                     ? "the world \"" + worldName + "\" could not be loaded or created"
                                     : world.LoadProblem());
    tutorial.Load(world.Folder());
    if (settings.ShowTutorialHints)
        tutorialPopup.Init(tutorial, {context.game.DisplaySize(), settings.UIScale});

    loading->SetText("loading.player");
    player.SetInventory(&inventory);
    player.Init(world);
    const b2Vec2 start(world.PlayerPosition().x, world.PlayerPosition().y);
    player.PlaceAtStart(start);
    camera.SetCorner(start.x, start.y);
    // The first frame is drawn before the first update: it shows the player, not the sky above.
    camera.Update(0.0f, player, static_cast<int>(world.Settings().width), static_cast<int>(world.Settings().height),
                  sandbox::StillCameraView(context.game.DisplaySize(), settings.UIScale));
    // Nor the sky without the ground: the chunks round the player are read and those in view drawn,
    // the background of the player's place shown, as the frames after it show them. Beside the
    // HUD's and the menus' set-up, which touch nothing of the world.
    world.SetSimulationDistance(settings.SimulationDistance);
    std::future<void> firstView =
        std::async(std::launch::async, [this, view = camera.View()] { world.PrepareFirstView(view); });
    blockCursor.outline.setFillColor(sf::Color::Transparent);
    blockCursor.outline.setOutlineColor(sf::Color::Red);
    hud.Load(&player, context.resources, context.game.DisplaySize());
    // The HUD's numbers and the hotbar at their sizes from the first frame, as every update leaves
    // them (the hotbar is not shown at the picture's own size first).
    hud.Update(0.0f, sf::Vector2i(-1, -1));
    inventoryPanel.Update(inventory);
    pauseMenu.Init();
    firstView.get();
    // What the loaders set aside, left out or repaired is told once, over the first seconds of
    // play: the console alone is not where a player looks.
    loadNotice.Set(sandbox::LoadNoticeLines(LoadNotes(), &Torvane::Localization::Get),
                   &Torvane::Localization::Get);
    if (!loadNotice.Empty()) repairTextLeft = kRepairTextSeconds;

    loading->SetText("loading.music");
    // The menu's music ends where play begins.
    Torvane::CurrentMusic::Stop();
    musicStreams.get();
    musicPlayer.Init(start.x, start.y, world, MusicVolume());

    // The loading screen goes once this state is current, and the first frame's pictures are in.
    firstPictures.get();
    loading = nullptr;
    ready = true;
}

void StateSandbox::OnResize(sf::Vector2u size)
{
    pauseMenu.Layout(size);
    hud.SetScreen(size);
    skillTreePanel.SetScreen(size);
}

Torvane::FileNotes StateSandbox::LoadNotes() const
{
    // The files shared by every world first, then the world's own.
    Torvane::FileNotes notes = player.LoadNotes();
    for (const Torvane::FileNotes& more :
         {skillTree.LoadNotes(), world.LoadNotes(), inventory.LoadNotes(), tutorial.LoadNotes()})
        notes.insert(notes.end(), more.begin(), more.end());
    return notes;
}

bool StateSandbox::StationOpen() const
{
    return world.GetInteractables().OpenStation() != nullptr;
}

bool StateSandbox::IsInventoryOpen() const
{
    return inventoryOpen || StationOpen();
}

bool StateSandbox::FieldHasKeyboard() const
{
    if (fabric.SearchActive()) return true;
    const Interactable* station = world.GetInteractables().OpenStation();
    return station && stationPanels.TakesKeys(*station);
}

bool StateSandbox::ScreenTakesPresses() const
{
    return pauseMenu.paused || IsInventoryOpen() || skillTreeOpen || player.IsDead();
}

sf::Vector2i StateSandbox::MousePosition() const
{
    return Torvane::FrameInput::MousePosition(context.window);
}

void StateSandbox::DrainEvents()
{
    for (const GameEvent& event : world.Events().Take())
        OnEvent(event);
    for (const GameEvent& event : inventory.Events().Take())
        OnEvent(event);
}

void StateSandbox::OnEvent(const GameEvent& event)
{
    tutorial.On(event);
    // A chest, a furnace, the mold maker and the altar show the inventory beside their panel.
    if (std::holds_alternative<events::StationOpened>(event)) inventoryOpen = true;
    // The player's death and return are told here once each: the HUD shows the respawn button
    // between them.
    hud.On(event);
    if (std::holds_alternative<events::PlayerDied>(event)) std::cout << "Player died" << std::endl;
    if (std::holds_alternative<events::PlayerRespawned>(event)) std::cout << "Player respawned" << std::endl;
    // A warp's list sends the player two cells above the chosen warp.
    if (const auto* travel = std::get_if<events::WarpTravel>(&event))
        player.Teleport(b2Vec2(static_cast<float>(travel->x), static_cast<float>(travel->y) - 2.0f));
}

PanelScreen StateSandbox::StationScreen() const
{
    PanelScreen screen;
    const sf::Vector2i mouse = MousePosition();
    const sf::Vector2u size = context.game.DisplaySize();
    screen.mouse = sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    screen.display = sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y));
    screen.leftAlt = Torvane::FrameInput::KeyPressed(sf::Keyboard::LAlt);
    screen.rightButton = Torvane::FrameInput::ButtonPressed(sf::Mouse::Right);
    screen.inventoryOpen = inventoryOpen;
    screen.panelsLeft = inventoryPanel.PanelLeft();
    screen.uiScale = context.settings.UIScale;
    return screen;
}

void StateSandbox::WarmUpLaterPictures()
{
    // What the first frame did not need: the backgrounds of the other places (small, and the first
    // update may already ask for one), the inventory's and the crafting panel's pictures, the
    // rest of the player's sheets (their rows are also read as they are first drawn, should the
    // player move before this is done), then large pictures the first frames do not show, which
    // would stall the frame they are first shown in for as long as the file takes to decode. A
    // panel opened before its pictures are in reads them itself, before it is drawn.
    // The HUD's effects come before the player's sheets: a hit in the first seconds shows the
    // flash whole, where the sheets' rows a frame shows are read as they are drawn. They and the
    // skill tree's two screen-sized pictures are strip sheets, named first, so that the read-ahead
    // makes them a few strips a frame.
    hud.LoadEffects();
    skillTreePanel.NameBackgroundSheets();
    std::vector<std::filesystem::path> later = WorldBackground::PicturePaths();
    for (const std::vector<std::filesystem::path>& panel : {InventoryPanel::Pictures(), Fabric::Pictures()})
        later.insert(later.end(), panel.begin(), panel.end());
    later.emplace_back(HUD::kDamageFlash);
    later.emplace_back(HUD::kDangerOverlay);
    for (const std::filesystem::path& path : Player::SheetPaths())
        later.push_back(path);
    for (const std::filesystem::path& path : SkillTreePanel::Pictures())
        later.push_back(path);
    context.resources.WarmTextures(std::move(later));
}

void StateSandbox::Update(float dt)
{
    if (!ready) return;
    if (framesDrawn == kFramesBeforeWarmUp && !warmedUp)
    {
        WarmUpLaterPictures();
        warmedUp = true;
    }
    cursors.current = 0;
    // A button let go has ended its press, whoever took it.
    presses.Frame(Torvane::FrameInput::ButtonPressed(sf::Mouse::Left),
                  Torvane::FrameInput::ButtonPressed(sf::Mouse::Right));

    // A window the settings report as empty freezes play; it is still drawn.
    const sf::Vector2u size = context.game.DisplaySize();
    if (size.x == 0 || size.y == 0) return;
    // The world keeps as much around the player as the setting asks, changed in play or not.
    world.SetSimulationDistance(context.settings.SimulationDistance);

    if (pauseMenu.paused)
    {
        if (pauseMenu.Update(dt, MousePosition()) && cursors.current < 1) cursors.current = 1;
        cursors.Show(cursors.current);
        return;
    }

    // The steps advance whatever the hints setting, the moving and jumping ones too: a player who
    // plays with the hints hidden would otherwise stay at the first step for good.
    b2Vec2 velocity(0.0f, 0.0f);
    if (player.body)
    {
        velocity = player.body->GetLinearVelocity();
        const b2Vec2 at = player.body->GetPosition();
        tutorial.PlayerOutsideCamp(Tutorial::OutsideCamp({at.x, at.y}, world.SpawnPoint()));
    }
    tutorial.Update(dt, velocity.x, velocity.y);
    if (context.settings.ShowTutorialHints)
        tutorialPopup.Update(dt, tutorial, {size, context.settings.UIScale});
    if (player.body)
        musicPlayer.Update(player.body->GetPosition().x, player.body->GetPosition().y, world, MusicVolume(), dt);

    // While a field (of the developer overlay, or of a panel) has the keyboard, what is typed
    // there moves nothing.
    const bool inputTaken = Torvane::Overlay::WantsKeyboard() || FieldHasKeyboard();
    CameraView cameraView = sandbox::ReadCameraView(size, context.settings.UIScale, IsInventoryOpen());
    if (inputTaken) cameraView.dashHeld = false;
    camera.Update(dt, player, world.Settings().width, world.Settings().height, cameraView);
    const WorldView view = camera.View();
    // The buttons reach the held item only for presses it took: not a click a panel or a block
    // took, nor the rest of that press while the button stays down.
    PlayerInput playerInput = sandbox::ReadPlayerInput(context.window, view, IsInventoryOpen(), inputTaken);
    presses.KeepHandPresses(playerInput);
    world.Update(dt, view, playerInput);
    hud.Update(dt, MousePosition());
    inventoryPanel.Update(inventory);
    UpdatePanels(dt);

    Interactable* openStation = world.GetInteractables().OpenStation();
    if (openStation)
        cursors.current = std::max(cursors.current, stationPanels.Frame(*openStation, StationScreen(), dt));
    if (skillTreeOpen)
    {
        tutorial.On(events::SkillTreeOpened{});
        PanelMouse mouse;
        mouse.position = sf::Vector2f(MousePosition());
        mouse.left = Torvane::FrameInput::ButtonPressed(sf::Mouse::Left);
        mouse.right = Torvane::FrameInput::ButtonPressed(sf::Mouse::Right);
        skillTreePanel.Update(dt, mouse);
    }
    if (!skillTreeOpen)
    {
        CursorContext held;
        held.player = &player;
        held.inventory = &inventory;
        held.panelOpen = IsInventoryOpen();
        CursorInput cursorInput = sandbox::ReadCursorInput(context.window);
        presses.KeepHandPresses(cursorInput);
        blockCursor.Update(dt, view, world, cursorInput, held);
    }
    // The station updated above is not updated again, even when it was closed meanwhile; one
    // opened during this frame has not run yet and smelts with the others.
    UpdateFurnaces(dt, openStation);
    DrainEvents();
    SettlePanels();
    if (repairTextLeft > 0.0f) repairTextLeft -= dt;

    if (cursors.current != shownCursor)
    {
        cursors.Show(cursors.current);
        shownCursor = cursors.current;
    }
}

float StateSandbox::MusicVolume() const
{
    return static_cast<float>(context.settings.MasterVolume) * static_cast<float>(context.settings.MusicVolume) / 100.0f;
}

void StateSandbox::UpdateFurnaces(float dt, const Interactable* alreadyUpdated)
{
    // Every furnace smelts once a frame, open or closed.
    // A copy: a smelt must not see the list change under it.
    const std::vector<Furnace*> furnaces = world.GetInteractables().Furnaces();
    for (Furnace* furnace : furnaces)
        if (furnace != alreadyUpdated) furnace->Advance(dt);
}

void StateSandbox::Render(sf::RenderTarget& target)
{
    target.clear(sf::Color(37, 197, 223, 255));
    if (!ready) return;
    if (framesDrawn < kFramesBeforeWarmUp) ++framesDrawn;
    // While the player is dead nothing in the world names itself under the pointer: the respawn
    // button is what the pointer is for.
    if (player.IsDead())
        world.GetEntities().pointer.reset();
    else
        world.GetEntities().pointer = MousePosition();
    world.Render(camera.View(), target);
    // The outline marks a cell of the world: under the HUD, whose respawn label is read at the
    // middle of the window where the pointer rests.
    if (blockCursor.inReach) target.draw(blockCursor.outline);
    hud.Draw(target, camera.View());
    inventoryPanel.DrawHotbar(target, inventory);
    DrawPanels(target);
    // What is shown at the top of the window keeps under the boss bars drawn with the world.
    const WorldView view = camera.View();
    const float barsBottom =
        boss::BarsBottom(world.GetEntities(), context.resources, view.viewport, view.uiScale);
    if (context.settings.ShowTutorialHints && (tutorial.step != Tutorial::kFinished || tutorialPopup.over) &&
        !skillTreeOpen && !IsInventoryOpen())
    {
        tutorialPopup.KeepBelow(barsBottom);
        tutorialPopup.Draw(target);
    }
    if (const Interactable* station = world.GetInteractables().OpenStation())
        stationPanels.Draw(target, *station, StationScreen());
    if (skillTreeOpen)
        skillTreePanel.Draw(target);
    else if (IsInventoryOpen())
    {
        // The player's picture belongs to the inventory's panel, beside any station (a warp too).
        const InventoryLayout layout = inventoryPanel.Layout();
        player.DrawEquipmentPreview(target, layout.PreviewAnchor(), layout.PreviewScale());
    }
    // The hovered item's tooltip and the stack in the hand go over every panel, the station's too.
    if (const TooltipBox* tooltip = ShownTooltip()) tooltip->Draw(target);
    if (IsInventoryOpen()) inventoryPanel.DrawHeld(target, inventory);
    if (pauseMenu.paused) pauseMenu.Draw(target);
    if (repairTextLeft > 0.0f)
    {
        // Under the bars and the hint pop-up, whether or not a panel hides the pop-up now.
        float below = barsBottom;
        if (context.settings.ShowTutorialHints && tutorialPopup.showing &&
            (tutorial.step != Tutorial::kFinished || tutorialPopup.over))
            below = std::max(below, tutorialPopup.Frame().top + tutorialPopup.Frame().height);
        loadNotice.Layout(view.viewport, view.uiScale, below);
        loadNotice.Draw(target);
    }
}

const TooltipBox* StateSandbox::ShownTooltip() const
{
    // The skill tree is drawn over the panels, and hides what they show.
    if (skillTreeOpen || !IsInventoryOpen()) return nullptr;
    const Interactable* station = world.GetInteractables().OpenStation();
    const TooltipBox* shown[] = {station ? stationPanels.Tooltip(*station) : nullptr,
                                 inventoryOpen && fabricOpen ? &fabric.Tooltip() : nullptr,
                                 &inventoryPanel.tooltip};
    for (const TooltipBox* tooltip : shown)
        if (tooltip && tooltip->Visible()) return tooltip;
    return nullptr;
}

void StateSandbox::RespawnPlayer()
{
    RemoveLivingBosses(world.GetEntities());
    player.Respawn();
}

bool StateSandbox::SaveGameData()
{
    // What the crafting grid and the hand hold goes back to the inventory first; what finds no
    // room there is saved with the world as it lies.
    if (ready) StowPanelsForSave();
    // Play may end with this save: a boss killed a moment ago drops its loot and gives its
    // experience now, so that both are in it.
    if (ready) world.GetEntities().FinishDying();
    const std::string folder = world.Folder().string();
    const std::string playerFile = std::string(kSavesFolder) + "/Player.json";
    // Every file is tried whatever failed before it: one file that cannot be written must not
    // cost the player the others. Success is claimed only when all of them were written.
    std::vector<std::string> failed;
    const auto check = [&failed](bool written, const std::string& path)
    {
        if (!written) failed.push_back(path);
    };
    // A save of this play cut short before (a file that could not be put in place) counts until
    // it is finished: it is tried again first, and while it stands this save writes nothing.
    saveObstacles.clear();
    World::FinishInterruptedSave(world.Folder(), &saveObstacles);
    // The player's files and the world's go to disk as one save: a chest and the inventory can
    // never come back from two different saves (an item doubled or gone).
    Torvane::SaveTransaction save = World::NewSave();
    check(inventory.SaveInventory(folder + "/Inventory.json", &save), folder + "/Inventory.json");
    check(inventory.SaveHotbar(folder + "/Hotbar.json", &save), folder + "/Hotbar.json");
    check(inventory.SaveArmor(folder + "/Armor.json", &save), folder + "/Armor.json");
    check(inventory.SaveCrafting(folder + "/Crafting.json", fabric.grid.Slots(), &save), folder + "/Crafting.json");
    check(player.Save(playerFile, &save), playerFile);
    const std::string skillFile = std::string(kSavesFolder) + "/SkillTree.json";
    check(skillTree.Save(skillFile, &save), skillFile);
    // The tutorial names its own file in the world folder.
    check(tutorial.Save(world.Folder(), &save), (world.Folder() / "TutoProgress.json").string());
    check(world.Save(&save), world.Folder().string());
    // A file that could not be staged is named already; the commit then writes nothing.
    if (!save.Commit() && failed.empty()) failed.push_back(World::kSaveJournal);
    saveObstacles.insert(saveObstacles.end(), save.Obstacles().begin(), save.Obstacles().end());

    if (failed.empty()) std::cout << "Saved Game Data" << std::endl;
    for (const std::string& path : failed)
        std::cerr << "Failed to save Game Data: " << path << std::endl;
    for (const Torvane::SaveObstacle& obstacle : saveObstacles)
        std::cerr << "Could not save " << Torvane::DescribeObstacle(obstacle) << std::endl;
    return failed.empty();
}

// ---- input ----------------------------------------------------------------------------------

void StateSandbox::HandleEvent(const sf::Event& event)
{
    if (!ready) return;
    InteractableStore& store = world.GetInteractables();
    if (Interactable* station = store.OpenStation()) stationPanels.OnEvent(*station, event);
    if (pauseMenu.paused) return;

    switch (event.type)
    {
    case sf::Event::LostFocus:
        pauseMenu.paused = true;
        EndAltDrag();
        break;
    case sf::Event::TextEntered:
        fabric.OnTextEntered(event.text.unicode);
        break;
    case sf::Event::MouseWheelScrolled:
        ScrollWheel(event.mouseWheelScroll.delta, sf::Keyboard::isKeyPressed(sf::Keyboard::LAlt));
        break;
    case sf::Event::KeyReleased:
        if (Interactable* station = store.OpenStation()) stationPanels.OnKeyReleased(*station, event.key);
        if (inventoryOpen && event.key.code == sf::Keyboard::LAlt) EndAltDrag();
        break;
    case sf::Event::JoystickButtonPressed:
        if (event.joystickButton.button == 4) inventory.selectedHotbar = (inventory.selectedHotbar + 8) % 9;
        else if (event.joystickButton.button == 5) inventory.selectedHotbar = (inventory.selectedHotbar + 1) % 9;
        break;
    default:
        break;
    }
    SettlePanels();
}

void StateSandbox::ScrollWheel(float delta, bool zoomHeld)
{
    // Left Alt makes the wheel a zoom only: the hotbar keeps its selection.
    if (zoomHeld)
    {
        const float low = std::floor(Torvane::UIScale(40.0f));
        const float high = std::floor(Torvane::UIScale(80.0f));
        const float step = sandbox::RoundAwayFromZero(Torvane::UIScale(delta));
        camera.targetZoom = sandbox::ClampZoomTarget(camera.targetZoom, step, low, high);
        context.settings.CameraZoom = sandbox::ZoomSetting(camera.targetZoom, low, high);
        camera.zoomTween = Torvane::Tween(Torvane::OutQuint, camera.zoom, camera.targetZoom, 0.25f);
        return;
    }
    else
        skillTreePanel.ZoomStep(delta);
    inventory.selectedHotbar = sandbox::StepHotbar(inventory.selectedHotbar, delta);
}

void StateSandbox::EndAltDrag()
{
    // The spread has already placed what it shared out; the hand keeps the rest.
    inventory.EndAltSpread();
    fabric.EndSpread();
}

void StateSandbox::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (!ready) return;
    InteractableStore& store = world.GetInteractables();
    sandbox::KeyScene scene;
    scene.paused = pauseMenu.paused;
    scene.inventoryOpen = inventoryOpen;
    scene.stationOpen = StationOpen();
    scene.skillTreeOpen = skillTreeOpen;
    scene.fieldHasKeyboard = FieldHasKeyboard();
    const sandbox::KeyRoute route = sandbox::RouteKey(key.code, scene);

    if (route.resume) pauseMenu.Resume();
    if (route.leaveField)
    {
        fabric.EndSearch();
        if (Interactable* station = store.OpenStation()) stationPanels.LeaveFields(*station);
    }
    if (route.pause)
    {
        pauseMenu.paused = true;
        EndAltDrag();
        context.sounds.Play("Sounds/UI/Cancel.ogg", Torvane::SoundType::UI, 1.0f);
    }
    if (route.hotbarSlot >= 0) inventory.selectedHotbar = route.hotbarSlot;
    if (route.openInventory) inventoryOpen = true;
    if (route.closePanels)
    {
        inventoryOpen = false;
        store.Close();
    }
    if (route.toggleSkillTree) skillTreeOpen = !skillTreeOpen;
    if (route.toStation)
        if (Interactable* station = store.OpenStation()) stationPanels.OnKeyPressed(*station, key, StationScreen());
    if (route.toPanels)
    {
        if (inventoryOpen && sf::Keyboard::isKeyPressed(sf::Keyboard::G)) DropStackAt(MousePosition());
        PanelKeyPressed(key);
    }
    SettlePanels();
}

bool StateSandbox::DropStackAt(sf::Vector2i mouse)
{
    const sf::Vector2u size = context.game.DisplaySize();
    const float s = inventoryPanel.Layout().s;
    const float hotbarHeight = inventoryPanel.hotbarSprite.getGlobalBounds().height;
    const int index = sandbox::InventorySlotAt(sf::Vector2f(static_cast<float>(mouse.x), static_cast<float>(mouse.y)),
                                               sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y)),
                                               s, hotbarHeight);
    if (index < 0 || index >= static_cast<int>(inventory.inventorySlots.size())) return false;
    if (!player.body) return false;
    const ItemStack stack = inventory.TakeToDrop(index);
    if (stack.Empty()) return false;
    const b2Vec2 at = player.body->GetPosition();
    DropInWorld(at.x + 3.0f, -at.y, stack);
    inventoryPanel.Show(inventory);
    return true;
}

void StateSandbox::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    if (!ready) return;
    // One taker per press: a click that used a block, or that is the held item's, goes to no
    // panel (the chest it just opened must not take it as a click on one of its squares).
    const sandbox::PressTaker taker = presses.Press(button.button, ScreenTakesPresses(),
                                                    [this, &button]
                                                    {
                                                        CursorContext held;
                                                        held.player = &player;
                                                        held.inventory = &inventory;
                                                        held.panelOpen = IsInventoryOpen();
                                                        return blockCursor.UseBlock(camera.View(), world,
                                                                                    {button.x, button.y}, held);
                                                    });
    if (taker == sandbox::PressTaker::Block || taker == sandbox::PressTaker::Hand)
    {
        SettlePanels();
        return;
    }
    if (pauseMenu.paused)
    {
        if (pauseMenu.OnClick() != PauseMenu::Click::Quit) return;
        // A save that fails keeps the player in the world, told so: leaving would lose what was
        // played since the last save. Quitting again leaves all the same.
        if (!SaveGameData() && !pauseMenu.SaveFailedShown())
        {
            pauseMenu.ShowSaveFailed(saveObstacles.empty() ? sf::String() : saves::ObstacleLine(saveObstacles.front()));
            context.sounds.Play("Sounds/UI/Cancel.ogg", Torvane::SoundType::UI, 1.0f);
            return;
        }
        // That was the save of the way out: nothing is played between it and this state's end, so
        // its destruction does not save the same again.
        savedForExit = true;
        // This state is destroyed once the event's dispatch ends.
        // The menu is built before this state is destroyed: what it asks for from now on is its own.
        context.resources.CloseScope();
        context.game.RequestSwitch<StateMainMenu>();
        context.sounds.Play("Sounds/UI/Cancel.ogg", Torvane::SoundType::UI, 1.0f);
        return;
    }
    // The respawn button answers to a press that begins on it after the death; a button held since
    // before it (the attack the player died in) never sends the player back.
    if (button.button == sf::Mouse::Left && player.IsDead() && hud.RespawnPressed({button.x, button.y}))
    {
        RespawnPlayer();
        SettlePanels();
        return;
    }
    // The open station has the press first, then the inventory and the crafting panel.
    if (Interactable* station = world.GetInteractables().OpenStation())
        stationPanels.OnMousePressed(*station, button, StationScreen());
    PanelMousePressed(button);
    SettlePanels();
}

// ---- developer window -----------------------------------------------------------------------

bool StateSandbox::RunCommand(const std::string& text)
{
    const std::optional<sandbox::GiveCommand> give = sandbox::ParseGive(text);
    if (!give) return false;
    for (ItemStack& slot : inventory.inventorySlots)
    {
        if (!slot.Empty()) continue;
        // Refuses names that are not items and quantities below 1 or above a stack.
        return slot.Add(items, give->item, give->quantity);
    }
    return false;
}

void StateSandbox::DebugGui(float)
{
    if (!ready) return;
    if (player.body)
    {
        b2Vec2 position = player.body->GetPosition();
        float values[2] = {position.x, position.y};
        ImGui::Text("Player Pos: ");
        ImGui::SameLine();
        // The feet and the weapon go along with the body: left behind, their joints would drag
        // the body through the ground it was put on.
        if (ImGui::DragFloat2("##PlayerPos", values, 10.0f, 0.0f, 0.0f, "%.3f"))
            player.StopAndMove(b2Vec2(values[0], values[1]));
    }
    ImGui::Text("Camera Zoom: %.3f", camera.zoom);
    ImGui::Text("Camera Pos: %.3f / %.3f", camera.x, camera.y);
    ImGui::Text("Camera Chunk Pos: %d / %d", static_cast<int>(camera.x) / 32, -(static_cast<int>(camera.y) / 32));
    ImGui::Text("World: %s (%d x %d)", worldName.c_str(), world.Settings().width, world.Settings().height);

    static char command[256] = {};
    if (refocusCommand)
    {
        ImGui::SetKeyboardFocusHere();
        refocusCommand = false;
    }
    if (ImGui::InputText("Input", command, sizeof(command), ImGuiInputTextFlags_EnterReturnsTrue))
    {
        if (command[0] != '\0')
        {
            // The refusal is shown where the command was typed, not only on the console.
            commandNotice = RunCommand(command) ? std::string() : std::string("Command refused: ") + command;
            if (!commandNotice.empty()) std::cout << commandNotice << std::endl;
        }
        command[0] = '\0';
    }
    const ImVec2 fieldMin = ImGui::GetItemRectMin();
    const ImVec2 fieldMax = ImGui::GetItemRectMax();
    if (!commandNotice.empty())
        ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.35f, 1.0f), "%s", commandNotice.c_str());
    if (world.DrawDebugWindow()) SaveGameData();

    // The item names are gathered only while a "/give " command is being typed.
    if (std::strncmp(command, "/give ", 6) != 0) return;
    std::vector<std::string> names;
    for (const auto& entry : items.Items())
        names.push_back(entry.first);
    const std::vector<std::string> suggestions = sandbox::GiveSuggestions(command, names);
    if (suggestions.empty()) return;

    ImGui::SetNextWindowPos(ImVec2(fieldMin.x, fieldMax.y));
    ImGui::SetNextWindowSizeConstraints(ImVec2(fieldMax.x - fieldMin.x, 0.0f),
                                        ImVec2(fieldMax.x - fieldMin.x, ImGui::GetTextLineHeightWithSpacing() * 5.0f));
    // The list must not take the focus when it appears: the field would lose the keyboard, and
    // the rest of the command would reach the game as keys.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##CommandSuggestions", nullptr, flags))
    {
        for (const std::string& suggestion : suggestions)
        {
            if (ImGui::Selectable(suggestion.c_str()))
            {
                std::strncpy(command, suggestion.c_str(), sizeof(command) - 1);
                command[sizeof(command) - 1] = '\0';
                refocusCommand = true;
                break;
            }
        }
    }
    ImGui::End();
}
