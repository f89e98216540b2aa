#pragma once
// The in-game state on a real small world for the display tests: the loading screen for the world,
// then frames until the sandbox is current; clicks on blocks placed beside the player, and each
// station opened as a player opens it.
#include "ScreenTestKit.h"
#include "states/StateLoading.h"
#include "states/StateSandbox.h"
#include "states/StateSelectWorld.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class SandboxScreens : public screentest::Screens
{
protected:
    // The loading screen for a small world; with `wait`, frames until the sandbox is current.
    void Enter(const std::string& name, bool wait = true, int32_t seed = 4242)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        // As main does.
        game.SetSafeStateFactory([&game] { return game.Build<StateSelectWorld>(game.LoadFailure()); });
        game.SetState<StateLoading>(name, seed, false, 0);
        game.SetRunning(true);
        game.Init();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (wait && Current() == "Loading Screen" && std::chrono::steady_clock::now() < deadline)
            Frames(1);
        sandbox = game.GetState<StateSandbox>();
    }

    // A mouse press and its release, as one click is delivered.
    void Click(sf::Vector2i at, sf::Mouse::Button button)
    {
        Press(at, button);
        sf::Event event;
        event.type = sf::Event::MouseButtonReleased;
        event.mouseButton = {button, at.x, at.y};
        Torvane::Game::Instance().HandleEvent(event);
    }

    // The player's cell, and a cell beside it (y down) made to hold `id`, with the pixel of its
    // middle on screen.
    sf::Vector2i PlayerCell() const
    {
        const b2Vec2 at = sandbox->player.body->GetPosition();
        return {static_cast<int>(at.x), -static_cast<int>(at.y)};
    }
    sf::Vector2i Put(uint16_t id, sf::Vector2i offset)
    {
        const sf::Vector2i cell = PlayerCell() + offset;
        EXPECT_TRUE(
            sandbox->world.SetBlock(id, static_cast<uint16_t>(cell.x), static_cast<uint16_t>(cell.y), 0, 0));
        return cell;
    }
    sf::Vector2i PixelOf(sf::Vector2i cell) const
    {
        const WorldView view = sandbox->camera.View();
        const sf::Vector2f corner = view.CellToScreen(sf::Vector2f(cell));
        return {static_cast<int>(corner.x + view.zoom / 2), static_cast<int>(corner.y + view.zoom / 2)};
    }

    // Each station beside the player, opened by a right click as a player opens it: a chest, a
    // furnace, a mould maker, a magic altar, and a warp (its naming panel, then, named, its list).
    void EachStationOpened(const std::function<void(const std::string&)>& check)
    {
        const std::pair<const char*, uint16_t> stations[] = {{"a chest", BlockId::Chest},
                                                             {"a furnace", BlockId::Furnace},
                                                             {"a mould maker", BlockId::Mold},
                                                             {"a magic altar", BlockId::Magic_Altar},
                                                             {"a warp", BlockId::Warp}};
        InteractableStore& store = sandbox->world.GetInteractables();
        for (const auto& [what, id] : stations)
        {
            const sf::Vector2i cell = Put(id, {2, -1});
            if (id == BlockId::Warp)
            {
                // Placed, it shows its naming panel.
                Frames(1);
                EXPECT_NE(store.OpenStation(), nullptr);
                check("a warp's naming panel");
                store.FindAs<Warp>(cell.x, cell.y)->Name("Home");
                Frames(1);
            }
            Click(PixelOf(cell), sf::Mouse::Right);
            Frames(1);
            EXPECT_EQ(store.OpenStation(), store.Find(cell.x, cell.y)) << what;
            check(id == BlockId::Warp ? "a warp's list" : what);
            Key(sf::Keyboard::Escape);
            EXPECT_EQ(store.OpenStation(), nullptr) << what;
            Put(BlockId::Air, {2, -1});
            Frames(1);
        }
    }

    std::shared_ptr<StateSandbox> sandbox;
};
