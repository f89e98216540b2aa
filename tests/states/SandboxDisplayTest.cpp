// The in-game state on a real small world: built behind the loading screen, paused and resumed,
// input routed to the hotbar and the inventory, the developer command, dropping a stack, leaving
// through the pause menu, and a world that cannot be loaded.
#include "SandboxTestKit.h"
#include "engine/DebugToolRegistry.h"
#include "engine/Localization.h"
#include "engine/Overlay.h"
#include "engine/ResourceManager.h"
#include "entities/BossParts.h"
#include "entities/EntityList.h"
#include "entities/HadesBoss.h"
#include "items/Item.h"
#include "player/PlayerState.h"
#include "states/StateLoading.h"
#include "states/StateMainMenu.h"
#include "states/StateSandbox.h"
#include "states/StateSelectWorld.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "world/DiskWorld.h"
#include "world/WorldHeader.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <imgui.h>
#include <imgui_internal.h>

namespace fs = std::filesystem;
using screentest::Screens;

namespace
{
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

class Sandbox : public SandboxScreens
{
protected:
    void Event(sf::Event::EventType type)
    {
        sf::Event event;
        event.type = type;
        Torvane::Game::Instance().HandleEvent(event);
    }

    void Wheel(float delta)
    {
        sf::Event event;
        event.type = sf::Event::MouseWheelScrolled;
        event.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, 0, 0};
        Torvane::Game::Instance().HandleEvent(event);
    }

    // With the chest open, a stack in the hand held over the middle of its panel shows whole: every
    // opaque pixel of its icon is on the frame as the icon alone draws it.
    void ExpectHeldStackOverTheChest()
    {
        sandbox->inventory.heldStack = ItemStack::Of(testsupport::Items(), "Raw_Iron", 5);
        Frames(2);
        const sf::Vector2u size = Torvane::Game::Instance().DisplaySize();
        sf::Sprite& held = sandbox->inventoryPanel.heldSprite;
        ASSERT_NE(held.getTexture(), nullptr);
        held.setPosition(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f + 20.0f);
        sf::RenderTexture frame, alone;
        ASSERT_TRUE(frame.create(size.x, size.y));
        ASSERT_TRUE(alone.create(size.x, size.y));
        sandbox->Render(frame);
        frame.display();
        alone.clear(sf::Color::Transparent);
        alone.draw(held);
        alone.display();
        const sf::Image shown = frame.getTexture().copyToImage();
        const sf::Image icon = alone.getTexture().copyToImage();
        int opaque = 0, covered = 0;
        const sf::FloatRect area = held.getGlobalBounds();
        for (int y = static_cast<int>(area.top); y < static_cast<int>(area.top + area.height); ++y)
            for (int x = static_cast<int>(area.left); x < static_cast<int>(area.left + area.width); ++x)
            {
                const sf::Color c = icon.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                if (c.a != 255) continue;
                ++opaque;
                covered += shown.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) != c;
            }
        EXPECT_GT(opaque, 20);
        EXPECT_EQ(covered, 0) << "of " << opaque << " pixels of the held icon";
        sandbox->inventory.heldStack.Clear();
    }

    // Quit from the pause menu with 3 raw iron in the hotbar and the tutorial at step 4: the
    // sandbox goes, the main menu shows, the game saved once (the sandbox's end does not save what
    // the quit has just saved), and the world "Leave" holds the given files, the iron and the
    // step.
    void QuitAndExpectTheWorldSaved(std::initializer_list<const char*> files)
    {
        Key(sf::Keyboard::Escape);
        sandbox->pauseMenu.quitButton.hovered = true;
        std::weak_ptr<StateSandbox> gone = sandbox;
        sandbox.reset();
        Press();
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(Current(), "Main Menu");
        EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 1);

        const fs::path world = "Saves/Worlds/Leave";
        for (const char* file : files)
            EXPECT_TRUE(fs::exists(world / file)) << file;
        EXPECT_TRUE(fs::exists("Saves/Player.json"));
        EXPECT_NE(testsupport::ReadFile(world / "Hotbar.json").find("Raw_Iron"), std::string::npos);
        EXPECT_NE(testsupport::ReadFile(world / "TutoProgress.json").find('4'), std::string::npos);
    }

};

TEST_F(Sandbox, EscapePausesAndFreezesPlayUntilEscapeAgain)
{
    Enter("Pause");
    ASSERT_TRUE(sandbox) << capture.Out();
    ASSERT_TRUE(sandbox->IsReady());
    Frames(5);

    Key(sf::Keyboard::Escape);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    const b2Vec2 at = sandbox->player.body->GetPosition();
    const float zoom = sandbox->camera.zoom;
    Frames(10);
    EXPECT_EQ(sandbox->player.body->GetPosition(), at) << "the world moved while paused";
    EXPECT_EQ(sandbox->camera.zoom, zoom);
    Key(sf::Keyboard::Num3); // ignored while paused
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0);

    Key(sf::Keyboard::Escape);
    EXPECT_FALSE(sandbox->pauseMenu.paused);

    // Losing the focus pauses; getting it back does not resume.
    Event(sf::Event::LostFocus);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    Event(sf::Event::GainedFocus);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    // A click beside the buttons does nothing.
    sandbox->pauseMenu.resumeButton.hovered = false;
    sandbox->pauseMenu.quitButton.hovered = false;
    Press({5, 5}, sf::Mouse::Right);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    // A right click on resume acts like a left one.
    sandbox->pauseMenu.resumeButton.hovered = true;
    Press({5, 5}, sf::Mouse::Right);
    EXPECT_FALSE(sandbox->pauseMenu.paused);
}

TEST_F(Sandbox, TapsBetweenFramesActAndKeysAndTheWheelSelectHotbarSlotsAndTabOpensTheInventory)
{
    Enter("Keys");
    ASSERT_TRUE(sandbox) << capture.Out();

    // A key or button pressed and released between two frames still acts in the next one.
    Player& player = sandbox->player;
    for (int i = 0; i < 600 && !player.onGround; ++i)
        Frames(1);
    ASSERT_TRUE(player.onGround);

    Torvane::Game& game = Torvane::Game::Instance();
    // Every press here is released before the frame runs: nothing is held when it asks.
    const auto tapKeys = [&](std::initializer_list<sf::Keyboard::Key> keys)
    {
        for (sf::Keyboard::Key code : keys)
        {
            sf::Event event;
            event.type = sf::Event::KeyPressed;
            event.key = {code, false, false, false, false};
            game.HandleEvent(event);
            event.type = sf::Event::KeyReleased;
            game.HandleEvent(event);
        }
        Frames(1);
    };
    const auto tapButton = [&](sf::Mouse::Button button)
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {button, 5, 5};
        game.HandleEvent(event);
        event.type = sf::Event::MouseButtonReleased;
        game.HandleEvent(event);
        Frames(1);
    };

    // The left button: a swing.
    tapButton(sf::Mouse::Left);
    EXPECT_TRUE(player.attacking) << "a tapped left button swings";

    // The right button: the held food is eaten.
    ItemStack& held = sandbox->inventory.hotbarSlots[0];
    sandbox->inventory.selectedHotbar = 0;
    ASSERT_TRUE(held.Add(testsupport::Items(), "Acorn", 2));
    tapButton(sf::Mouse::Right);
    EXPECT_EQ(held.count, 1) << "a tapped right button eats";

    // A hotbar key.
    tapKeys({sf::Keyboard::Num3});
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 6);

    // Left Shift with a direction: a dash.
    {
        PlayerSkills skills = player.Skills();
        skills.canDash = true;
        player.SetSkills(skills);
    }
    tapKeys({sf::Keyboard::D, sf::Keyboard::LShift});
    EXPECT_EQ(player.State(), PlayerState::Dash) << "a tapped Left Shift dashes";

    // Space: a jump.
    for (int i = 0; i < 120 && !player.onGround; ++i)
        Frames(1);
    ASSERT_TRUE(player.onGround);
    tapKeys({sf::Keyboard::Space});
    EXPECT_GT(player.body->GetLinearVelocity().y, 1.0f) << "a tapped Space jumps";

    Key(sf::Keyboard::Num1);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 8);
    Key(sf::Keyboard::Num9);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0);
    Wheel(1.0f);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 1);
    Wheel(-1.0f);
    Wheel(-1.0f);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 8);

    Key(sf::Keyboard::Tab);
    EXPECT_TRUE(sandbox->inventoryOpen);
    // Escape with the inventory open closes it and does not pause.
    Key(sf::Keyboard::Escape);
    EXPECT_FALSE(sandbox->inventoryOpen);
    EXPECT_FALSE(sandbox->pauseMenu.paused);

    // A chest opened from the world opens the inventory beside it by the end of the frame.
    InteractableStore& store = sandbox->world.GetInteractables();
    store.AddChest(3, 3, 36, &sandbox->inventory);
    store.OpenChest(3, 3);
    Frames(1);
    EXPECT_TRUE(sandbox->inventoryOpen);
    EXPECT_EQ(store.OpenStation(), store.Find(3, 3));
    ExpectHeldStackOverTheChest();
    Key(sf::Keyboard::Escape); // closes both, and does not pause
    EXPECT_FALSE(sandbox->inventoryOpen);
    EXPECT_EQ(store.OpenStation(), nullptr);
    EXPECT_FALSE(sandbox->pauseMenu.paused);

    // R toggles the skill tree; Escape still pauses with it open.
    Key(sf::Keyboard::R);
    EXPECT_TRUE(sandbox->skillTreeOpen);
    Key(sf::Keyboard::Escape);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
}

TEST_F(Sandbox, LeftAltMakesTheWheelAZoomThatLeavesTheHotbarAlone)
{
    Enter("Zoom");
    ASSERT_TRUE(sandbox) << capture.Out();
    const float zoom = sandbox->camera.targetZoom;
    sandbox->inventory.selectedHotbar = 4;

    sandbox->ScrollWheel(-1.0f, true);
    EXPECT_LT(sandbox->camera.targetZoom, zoom);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 4);

    const float zoomed = sandbox->camera.targetZoom;
    sandbox->ScrollWheel(1.0f, false);
    EXPECT_EQ(sandbox->camera.targetZoom, zoomed);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 5);
}

TEST_F(Sandbox, KeysTypedIntoTheOverlaysCommandLineReachOnlyTheOverlay)
{
    Enter("Overlay");
    ASSERT_TRUE(sandbox) << capture.Out();
    Torvane::Game& game = Torvane::Game::Instance();
    Key(sf::Keyboard::F1);
    ASSERT_TRUE(Torvane::Overlay::IsVisible());
    Torvane::DebugToolRegistry::Instance().stateOpen = true;
    Frames(3);

    // Clicks into the command line, walking the mouse down the state's window until it is hovered.
    const auto clickField = [&game, this]
    {
        ImGuiWindow* window = ImGui::FindWindowByName("###GameState");
        ASSERT_NE(window, nullptr);
        const ImGuiID field = window->GetID("Input");
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove.x = static_cast<int>(window->Pos.x) + 30;
        for (float y = window->Pos.y; y < window->Pos.y + window->Size.y; y += 3)
        {
            event.mouseMove.y = static_cast<int>(y);
            game.HandleEvent(event);
            Frames(1);
            if (GImGui->HoveredId == field) break;
        }
        ASSERT_EQ(GImGui->HoveredId, field) << "the command line was not found";
        const sf::Vector2i at(event.mouseMove.x, event.mouseMove.y);
        Press(at);
        event.type = sf::Event::MouseButtonReleased;
        event.mouseButton = {sf::Mouse::Left, at.x, at.y};
        game.HandleEvent(event);
        Frames(2);
    };
    // A key pressed, typed and released; ImGui takes a second press of the same key only after a
    // frame that saw it up.
    const auto typeKey = [&game, this](sf::Keyboard::Key code, char typed)
    {
        sf::Event event;
        event.type = sf::Event::KeyPressed;
        event.key = {code, false, false, false, false};
        game.HandleEvent(event);
        if (typed)
        {
            sf::Event text;
            text.type = sf::Event::TextEntered;
            text.text.unicode = static_cast<unsigned char>(typed);
            game.HandleEvent(text);
        }
        event.type = sf::Event::KeyReleased;
        game.HandleEvent(event);
        if (code != sf::Keyboard::Unknown) Frames(2);
    };

    // Keys that are commands in play (a hotbar slot, the skill tree, pause) are only typed.
    clickField();
    ASSERT_TRUE(Torvane::Overlay::WantsKeyboard());
    sandbox->inventory.selectedHotbar = 0;
    typeKey(sf::Keyboard::Num3, '3');
    typeKey(sf::Keyboard::R, 'r');
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0);
    EXPECT_FALSE(sandbox->skillTreeOpen);
    typeKey(sf::Keyboard::Escape, 0); // the field's: leaves it, typed text and all
    EXPECT_FALSE(sandbox->pauseMenu.paused);
    EXPECT_FALSE(Torvane::Overlay::WantsKeyboard());

    // A refused command is shown in the overlay; Enter gives the keyboard back to the game.
    clickField();
    for (char c : std::string("/give Not_An_Item 1"))
        typeKey(sf::Keyboard::Unknown, c);
    Frames(1);
    typeKey(sf::Keyboard::Enter, 0);
    EXPECT_EQ(sandbox->CommandNotice(), "Command refused: /give Not_An_Item 1");
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0);
    EXPECT_FALSE(Torvane::Overlay::WantsKeyboard());
    Key(sf::Keyboard::Num3);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 6);

    // A command that goes through clears the refusal.
    clickField();
    for (char c : std::string("/give Raw_Iron 1"))
        typeKey(sf::Keyboard::Unknown, c);
    Frames(1);
    typeKey(sf::Keyboard::Enter, 0);
    EXPECT_EQ(sandbox->CommandNotice(), "");
    EXPECT_EQ(sandbox->inventory.inventorySlots[0].Name(), "Raw_Iron");

    // Typed key by key with frames between, as a player types: the list of item names that opens
    // under the field takes no key away from it.
    const auto keyOf = [](char c)
    {
        if (c >= 'a' && c <= 'z') return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (c - '0'));
        if (c == ' ') return sf::Keyboard::Space;
        if (c == '/') return sf::Keyboard::Slash;
        return sf::Keyboard::Hyphen; // '_'
    };
    clickField();
    sandbox->inventory.selectedHotbar = 0;
    for (char c : std::string("/give Block_Furnace 1"))
    {
        typeKey(keyOf(c), c);
        ASSERT_TRUE(Torvane::Overlay::WantsKeyboard()) << "the field lost the keyboard after '" << c << "'";
    }
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0);
    EXPECT_FALSE(sandbox->skillTreeOpen);
    EXPECT_FALSE(sandbox->IsInventoryOpen());
    typeKey(sf::Keyboard::Enter, 0);
    EXPECT_EQ(sandbox->CommandNotice(), "");
    EXPECT_EQ(sandbox->inventory.inventorySlots[1].Name(), "Block_Furnace");
}

TEST_F(Sandbox, GiveCommandFillsTheFirstEmptyInventorySlot)
{
    Enter("Give");
    ASSERT_TRUE(sandbox) << capture.Out();
    std::vector<ItemStack>& slots = sandbox->inventory.inventorySlots;
    ASSERT_TRUE(slots[0].Add(testsupport::Items(), "Block_Dirt", 5));

    EXPECT_TRUE(sandbox->RunCommand("/give Raw_Iron 1"));
    ASSERT_FALSE(slots[1].Empty());
    EXPECT_EQ(slots[1].Name(), "Raw_Iron");
    EXPECT_EQ(slots[1].count, 1);

    for (const char* refused : {"/give Raw_Iron", "/give Raw_Iron 1 2", "/give Raw_Iron 0",
                                "/give Raw_Iron -3", "/give Not_An_Item 1", "/give Raw_Iron 100000"})
    {
        EXPECT_FALSE(sandbox->RunCommand(refused)) << refused;
        EXPECT_TRUE(slots[2].Empty()) << refused;
    }
    // Nothing is given once every slot is taken.
    for (size_t i = 2; i < slots.size(); ++i)
        ASSERT_TRUE(slots[i].Add(testsupport::Items(), "Block_Dirt", 1));
    EXPECT_FALSE(sandbox->RunCommand("/give Raw_Iron 1"));
}

TEST_F(Sandbox, GDropsTheStackUnderTheMouseInFrontOfThePlayer)
{
    Enter("Drop");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    std::vector<ItemStack>& slots = sandbox->inventory.inventorySlots;
    ASSERT_TRUE(slots[10].Add(testsupport::Items(), "Raw_Iron", 7)); // row 1, column 1
    const size_t before =
        sandbox->world.GetEntities().GetInRadius(sandbox->player.body->GetPosition(), 10).size();

    // The centre of inventory cell (row 1, column 1) at 1280 x 720.
    const float s = 0.65f * 720.0f / 1080.0f;
    const float h = sandbox->inventoryPanel.hotbarSprite.getGlobalBounds().height;
    const sf::Vector2i centre(static_cast<int>(1280 - 35 * s - 8 * 100 * s + 40 * s),
                              static_cast<int>(720 - h - 70 * s - 3 * 100 * s + 40 * s));
    EXPECT_FALSE(sandbox->DropStackAt({2, 2}));
    EXPECT_TRUE(sandbox->DropStackAt(centre));
    EXPECT_TRUE(slots[10].Empty());
    Frames(1);
    const size_t after =
        sandbox->world.GetEntities().GetInRadius(sandbox->player.body->GetPosition(), 10).size();
    EXPECT_EQ(after, before + 1);
    EXPECT_FALSE(sandbox->DropStackAt(centre)) << "an empty cell drops nothing";
}

TEST_F(Sandbox, QuittingFromThePauseMenuSavesOnceAndShowsTheMainMenu)
{
    Enter("Leave");
    ASSERT_TRUE(sandbox) << capture.Out();
    ASSERT_TRUE(sandbox->inventory.hotbarSlots[0].Add(testsupport::Items(), "Raw_Iron", 3));
    // A staff in the hand goes back into the inventory with its spells and the one chosen.
    ItemStack& hand = sandbox->inventory.heldStack;
    ASSERT_TRUE(hand.Add(testsupport::Items(), "Magical_Stick_Vanadium", 1));
    hand.spells = SpellSet{{true, true, false, false, true}, 3};
    sandbox->tutorial.step = 4;
    QuitAndExpectTheWorldSaved({"Inventory.json", "Hotbar.json", "Armor.json", "TutoProgress.json", "settings.bin"});

    const fs::path world = "Saves/Worlds/Leave";
    Inventory reloaded{testsupport::Items()};
    reloaded.LoadInventory((world / "Inventory.json").string());
    reloaded.LoadHotbar((world / "Hotbar.json").string());
    int staffs = 0;
    for (const auto* slots : {&reloaded.inventorySlots, &reloaded.hotbarSlots})
        for (const ItemStack& stack : *slots)
            if (!stack.Empty() && stack.Name() == "Magical_Stick_Vanadium")
            {
                ++staffs;
                ASSERT_TRUE(stack.spells);
                EXPECT_EQ(*stack.spells, (SpellSet{{true, true, false, false, true}, 3}));
            }
    EXPECT_EQ(staffs, 1);
}

TEST_F(Sandbox, QuittingWithNoRoomLeftKeepsTheGridAndTheHandWithTheWorld)
{
    Enter("Leave");
    ASSERT_TRUE(sandbox) << capture.Out();
    ASSERT_TRUE(sandbox->inventory.hotbarSlots[0].Add(testsupport::Items(), "Raw_Iron", 3));
    // No room left anywhere: what the crafting grid and the hand hold is saved with the world.
    for (ItemStack& slot : sandbox->inventory.inventorySlots)
        slot = ItemStack::Of(testsupport::Items(), "Block_Dirt", 999);
    for (size_t i = 1; i < sandbox->inventory.hotbarSlots.size(); ++i)
        sandbox->inventory.hotbarSlots[i] = ItemStack::Of(testsupport::Items(), "Block_Dirt", 999);
    ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    staff.spells = SpellSet{};
    staff.spells->flags[0] = staff.spells->flags[2] = true;
    sandbox->fabric.grid.Slots()[2] = staff;
    sandbox->inventory.heldStack = ItemStack::Of(testsupport::Items(), "Stick", 7);
    sandbox->tutorial.step = 4;
    QuitAndExpectTheWorldSaved(
        {"Inventory.json", "Hotbar.json", "Armor.json", "Crafting.json", "TutoProgress.json", "settings.bin"});

    const fs::path world = "Saves/Worlds/Leave";
    // Read back as the world's next load does.
    Inventory kept{testsupport::Items()};
    std::vector<ItemStack> grid(5);
    kept.LoadCrafting((world / "Crafting.json").string(), grid);
    EXPECT_EQ(grid[2].Name(), "Magical_Stick_Vanadium");
    ASSERT_TRUE(grid[2].spells);
    EXPECT_TRUE(grid[2].spells->flags[2]);
    EXPECT_EQ(kept.heldStack.Name(), "Stick");
    EXPECT_EQ(kept.heldStack.count, 7);
}

TEST_F(Sandbox, AQuitWhoseSaveFailsStaysInTheWorldAndSaysSoAndASecondQuitLeaves)
{
    Enter("Stuck");
    ASSERT_TRUE(sandbox) << capture.Out();
    const fs::path inventoryFile = "Saves/Worlds/Stuck/Inventory.json";
    // A folder in the file's place: no rename can put a file there, whoever runs the test.
    fs::remove_all(inventoryFile);
    fs::create_directories(inventoryFile / "in the way");
    const auto quit = [this]
    {
        Key(sf::Keyboard::Escape);
        sandbox->pauseMenu.resumeButton.hovered = false;
        sandbox->pauseMenu.quitButton.hovered = true;
        Press();
    };
    quit();
    EXPECT_EQ(Current(), "Sandbox") << "the player stays in the world";
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    EXPECT_TRUE(sandbox->pauseMenu.SaveFailedShown());
    EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 0);
    EXPECT_NE(capture.Err().find("Failed to save Game Data: " + inventoryFile.string()), std::string::npos);
    // What is in the way, and why, under the warning.
    sf::String reason = sandbox->pauseMenu.saveFailedReason.text.getString();
    reason.replace("\n", " ");
    EXPECT_EQ(reason.toAnsiString(),
              "Inventory.json: " + Torvane::Localization::Get("save.reason.inway").toAnsiString());

    // Resuming, by the button or by Escape, clears the message; the next quit tries the save
    // again, and failing says so again and stays.
    for (const bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "resumed with Escape" : "resumed with the button");
        if (escape)
            Key(sf::Keyboard::Escape);
        else
        {
            sandbox->pauseMenu.quitButton.hovered = false;
            sandbox->pauseMenu.resumeButton.hovered = true;
            Press();
        }
        EXPECT_FALSE(sandbox->pauseMenu.paused);
        EXPECT_FALSE(sandbox->pauseMenu.SaveFailedShown());
        quit();
        EXPECT_EQ(Current(), "Sandbox");
        EXPECT_TRUE(sandbox->pauseMenu.SaveFailedShown());
    }

    // Quitting once more while told leaves without a save.
    std::weak_ptr<StateSandbox> gone = sandbox;
    sandbox.reset();
    Press();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(Current(), "Main Menu");
    EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 0);
    EXPECT_TRUE(fs::exists(inventoryFile / "in the way"));
    // One try per quit: the world's end does not try the same save once more.
    EXPECT_EQ(Count(capture.Err(), "Failed to save Game Data: " + inventoryFile.string()), 4)
        << capture.Err();
}

TEST_F(Sandbox, AFileThatCannotBeWrittenIsNamedAndNothingOfThatSaveLands)
{
    Enter("Blocked");
    ASSERT_TRUE(sandbox) << capture.Out();
    const fs::path world = "Saves/Worlds/Blocked";
    const std::vector<fs::path> files = {world / "Inventory.json", world / "Hotbar.json",
                                         world / "Armor.json", "Saves/Player.json",
                                         world / "TutoProgress.json"};
    for (const fs::path& blocked : files)
    {
        SCOPED_TRACE(blocked.string());
        for (const fs::path& file : files)
            fs::remove_all(file);
        // A folder in the file's place: no rename can put a file there, whoever runs the test.
        fs::create_directories(blocked / "in the way");
        testsupport::CaptureOutput log;

        EXPECT_FALSE(sandbox->SaveGameData());
        EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 0);
        EXPECT_EQ(Count(log.Err(), "Failed to save Game Data: "), 1) << log.Err();
        EXPECT_NE(log.Err().find("Failed to save Game Data: " + blocked.string()), std::string::npos)
            << log.Err();
        // The player's files and the world's are one save: none of it is written.
        for (const fs::path& file : files)
            EXPECT_TRUE(file == blocked || !fs::exists(file)) << file << " was written alone";
        EXPECT_FALSE(fs::exists("Saves/save.journal"));
        EXPECT_TRUE(fs::exists(blocked / "in the way"));
        fs::remove_all(blocked);
    }

    testsupport::CaptureOutput log;
    EXPECT_TRUE(sandbox->SaveGameData());
    EXPECT_EQ(Count(log.Out(), "Saved Game Data"), 1);
    EXPECT_EQ(log.Err().find("Failed to save"), std::string::npos) << log.Err();
}

TEST_F(Sandbox, ASaveThatCouldNotBePutInPlaceIsFinishedBeforeTheNextAndNeverWrittenOver)
{
    // A cell changes and the region file that holds it shares its bytes with a backup's copy, so
    // the save patches a private copy of it; that copy cannot be made (a folder stands at its
    // name). The save counts (its journal is written) but is not finished: the next save tries it
    // again first and, while it still cannot be finished, writes nothing over it. Once the way is
    // clear, the next save finishes it and saves.
    Enter("Unfinished");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(3); // the chunks around the player come in
    ASSERT_TRUE(sandbox->SaveGameData());
    const b2Vec2 at = sandbox->player.body->GetPosition();
    const auto x = static_cast<uint16_t>(at.x);
    uint16_t y = static_cast<uint16_t>(-at.y);
    // A cell of the player's chunk turned to sand, or a solid one dug out.
    bool changed = false;
    for (int tries = 0; tries < 8 && !changed; ++tries, ++y)
        changed = sandbox->world.SetBlock(sandbox->world.GetBlock(x, y, 0).id == BlockId::Air ? BlockId::Sand
                                                                                              : BlockId::Air,
                                          x, y, 0, 0);
    ASSERT_TRUE(changed);
    --y;
    const fs::path region = World::RegionPath(sandbox->world.Folder() / "Regions", x / 256u, y / 256u);
    const std::string before = testsupport::ReadFile(region);
    fs::create_hard_link(region, "backup.bin");
    fs::path copy = region;
    copy += ".saving";
    fs::create_directories(copy / "in the way");

    EXPECT_FALSE(sandbox->SaveGameData());
    const std::string journal = testsupport::ReadFile(World::kSaveJournal);
    ASSERT_FALSE(journal.empty()) << "the save counted";
    sandbox->inventory.hotbarSlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 3);
    EXPECT_FALSE(sandbox->SaveGameData());
    EXPECT_TRUE(testsupport::ReadFile(World::kSaveJournal) == journal) << "written over";
    EXPECT_EQ(testsupport::ReadFile(sandbox->world.Folder() / "Hotbar.json").find("Raw_Iron"), std::string::npos);

    fs::remove_all(copy);
    EXPECT_TRUE(sandbox->SaveGameData());
    EXPECT_FALSE(fs::exists(World::kSaveJournal));
    EXPECT_NE(testsupport::ReadFile(sandbox->world.Folder() / "Hotbar.json").find("Raw_Iron"), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(region), before);
    EXPECT_TRUE(testsupport::ReadFile("backup.bin") == before) << "the backup's copy changed";
}

TEST_F(Sandbox, WithTheHintsHiddenTheTutorialStillAdvancesAndIsSaved)
{
    Torvane::Settings::Instance().ShowTutorialHints = false;
    Enter("Hidden");
    ASSERT_TRUE(sandbox) << capture.Out();
    EXPECT_EQ(sandbox->tutorialPopup.popup.getTexture(), nullptr); // never built
    sandbox->player.body->SetLinearVelocity(b2Vec2(5.0f, 0.0f));
    sandbox->Update(0.016f);
    EXPECT_TRUE(sandbox->tutorial.advancePending);
    sandbox->Update(2.1f);
    EXPECT_EQ(sandbox->tutorial.step, 1u);

    sandbox->tutorial.step = 2;
    sandbox->OnEvent(events::BlockBroken{BlockId::OakTrunk, 0, 0, 0});
    sandbox->Update(2.1f);
    EXPECT_EQ(sandbox->tutorial.step, 3u);
    sandbox->SaveGameData();
    EXPECT_NE(testsupport::ReadFile(sandbox->world.Folder() / "TutoProgress.json").find("\"step\" : 3"),
              std::string::npos);
}

// The tutorial's hint at the top right goes under the bar of a boss that comes, and back up once
// the boss is gone.
TEST_F(Sandbox, TheTutorialHintGoesUnderABossBarAndBackWhenTheBossIsGone)
{
    Enter("Boss Bar");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    const sf::Vector2u size = Torvane::Game::Instance().DisplaySize();
    sf::RenderTexture frame;
    ASSERT_TRUE(frame.create(size.x, size.y));
    const auto popupTop = [&]
    {
        sandbox->Render(frame);
        return sandbox->tutorialPopup.Frame().top;
    };
    ASSERT_TRUE(sandbox->tutorialPopup.showing);
    EXPECT_FLOAT_EQ(popupTop(), TutorialPopup::kMargin);

    const b2Vec2 at = sandbox->player.body->GetPosition();
    HadesBoss* hades = sandbox->world.GetEntities().Add<HadesBoss>(at.x, -at.y - 8.0f);
    ASSERT_NE(hades, nullptr);
    const sf::FloatRect bar = boss::BarFrame(Torvane::ResourceManager::Instance(), boss::kHadesBar, size,
                                             Torvane::Settings::Instance().UIScale);
    ASSERT_GT(bar.height, 0.0f);
    EXPECT_GE(popupTop(), bar.top + bar.height);
    EXPECT_FALSE(sandbox->tutorialPopup.Frame().intersects(bar));

    hades->alive = false;
    Frames(1);
    EXPECT_FLOAT_EQ(popupTop(), TutorialPopup::kMargin);
}

TEST_F(Sandbox, AWorldThatCannotBeLoadedGoesBackToTheWorldListSayingWhyAndSavesNothing)
{
    // A world folder whose header is not a header: refused, kept as it is, nothing saved.
    fs::create_directories("Saves/Worlds/Broken/Regions");
    testsupport::WriteFile("Saves/Worlds/Broken/Regions/0_0.bin", std::string(100, '\1'));
    testsupport::WriteFile("Saves/Worlds/Broken/settings.bin", "not a header");
    Enter("Broken");
    EXPECT_FALSE(sandbox);
    ASSERT_EQ(Current(), "Select World");
    const std::string shown =
        Torvane::Game::Instance().GetState<StateSelectWorld>()->failureText.text.getString().toAnsiString();
    EXPECT_NE(shown.find("Saves/Worlds/Broken/settings.bin is refused: it is 12 bytes long instead of 53"),
              std::string::npos)
        << shown;
    EXPECT_EQ(testsupport::ReadFile("Saves/Worlds/Broken/settings.bin"), "not a header");
    EXPECT_EQ(Count(capture.Out(), "Saved Game Data"), 0);
    EXPECT_FALSE(fs::exists("Saves/Player.json"));
    EXPECT_FALSE(fs::exists("Saves/Worlds/Broken/Inventory.json"));
}

TEST_F(Sandbox, TravellingByWarpPutsThePlayerTwoCellsAboveTheChosenWarp)
{
    Enter("Warps");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    InteractableStore& store = sandbox->world.GetInteractables();
    for (const sf::Vector2i cell : {sf::Vector2i(40, 60), sf::Vector2i(100, 40)})
    {
        store.AddWarp(cell.x, cell.y);
        Warp& warp = *store.FindAs<Warp>(cell.x, cell.y);
        warp.cell = {cell.x, cell.y};
        warp.Name("at " + std::to_string(cell.x));
    }
    store.OpenWarp(40, 60);
    Warp& from = *store.FindAs<Warp>(40, 60);
    from.Open();
    ASSERT_EQ(from.rows.size(), 2u);
    ASSERT_TRUE(from.TravelTo(1));
    sandbox->DrainEvents();
    const b2Vec2 at = sandbox->player.body->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 100.0f);
    EXPECT_FLOAT_EQ(at.y, -38.0f);
    EXPECT_FALSE(sandbox->StationOpen());
}

TEST_F(Sandbox, EnteringAWorldShowsWhatItsLoadersRepairedOrSetAside)
{
    // A header whose player stands nowhere, a player file with a level and experience the game
    // never writes, and a hotbar file that is no list.
    {
        WorldHeader header = worldtest::DiskWorld::DefaultHeader();
        header.playerPosition.y = std::nanf("");
        worldtest::DiskWorld disk({{0, 0}, {1, 0}}, header);
    }
    testsupport::WriteFile("Saves/Player.json", R"({"Health" : 50, "LVL" : -2147483648, "Xp" : -1})");
    const fs::path hotbar = worldtest::DiskWorld::Folder() / "Hotbar.json";
    testsupport::WriteFile(hotbar, "not a list");
    Enter(worldtest::DiskWorld::kName);
    ASSERT_TRUE(sandbox) << capture.Out();

    EXPECT_EQ(sandbox->LoadNotes().size(), 3u);
    std::string shown;
    for (const sf::String& line : sandbox->loadNotice.Lines())
    {
        const auto utf8 = line.toUtf8();
        shown += std::string(utf8.begin(), utf8.end()) + "\n";
    }
    for (const std::string& told :
         {std::string("Saves/Player.json"), std::string("LVL, Xp"), hotbar.string(),
          std::string("Hotbar.json.bad"), (worldtest::DiskWorld::HeaderFile()).string(),
          Torvane::Localization::Get(WorldHeader::kPlayerField).toAnsiString()})
        EXPECT_NE(shown.find(told), std::string::npos) << told << " in:\n" << shown;
    EXPECT_EQ(sandbox->player.Level(), 1);
    EXPECT_EQ(testsupport::ReadFile(hotbar.string() + ".bad"), "not a list");

    // It is on the screen over the first seconds of play.
    ASSERT_GT(sandbox->repairTextLeft, 0.0f);
    const sf::Vector2u size = Torvane::Game::Instance().DisplaySize();
    sf::RenderTexture with, without;
    ASSERT_TRUE(with.create(size.x, size.y));
    ASSERT_TRUE(without.create(size.x, size.y));
    sandbox->Render(with);
    with.display();
    const float left = sandbox->repairTextLeft;
    sandbox->repairTextLeft = 0.0f;
    sandbox->Render(without);
    without.display();
    sandbox->repairTextLeft = left;
    const sf::Image a = with.getTexture().copyToImage(), b = without.getTexture().copyToImage();
    const sf::FloatRect area = sandbox->loadNotice.Bounds();
    int differ = 0;
    for (int y = std::max(0, static_cast<int>(area.top));
         y < static_cast<int>(area.top + area.height) && y < static_cast<int>(size.y); ++y)
        for (int x = std::max(0, static_cast<int>(area.left));
             x < static_cast<int>(area.left + area.width) && x < static_cast<int>(size.x); ++x)
            differ += a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                      b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    EXPECT_GT(differ, 200) << "pixels of the notice";

    // Saving writes the repaired numbers beside the kept hotbar file.
    ASSERT_TRUE(sandbox->SaveGameData());
    EXPECT_NE(testsupport::ReadFile("Saves/Player.json").find("\"LVL\" : 1,"), std::string::npos);
    EXPECT_EQ(testsupport::ReadFile(hotbar.string() + ".bad"), "not a list");
}
