// FIRST CUT of the in-game state; see the header. Replaced by the real sandbox.
#include "states/StateSandbox.h"

#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "states/StateLoading.h"
#include "states/StateMainMenu.h"
#include "world/WorldSettings.h"
#include "world/gen/WorldGenerator.h"

#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

StateSandbox::StateSandbox(std::string worldName, int32_t seed, bool bonusChest, int32_t sizeClass)
    : GameState("Sandbox"), worldName(std::move(worldName)), seed(seed), bonusChest(bonusChest),
      sizeClass(sizeClass)
{
}

void StateSandbox::Init()
{
    const std::shared_ptr<StateLoading> loading = Torvane::Game::Instance().GetState<StateLoading>();
    if (!loading)
    {
        std::cout << "Failed to get LoadingScreen, this should never happen!" << std::endl;
        return;
    }
    loading->SetText("loading.items");
    loading->SetText("loading.genworld");
    CreateOrFindWorld();

    placeholder.setFont(Torvane::ResourceManager::Instance().GetFont("Fonts/Rexlia-Rg.ttf"));
    placeholder.setString("World loaded: " + worldName + "  (Escape: main menu)");
}

void StateSandbox::CreateOrFindWorld()
{
    namespace fs = std::filesystem;
    world.SetName(worldName);
    std::error_code ec;
    if (fs::is_directory(world.regionsFolder, ec) && !fs::is_empty(world.regionsFolder, ec))
    {
        // Reading a saved world's cells belongs to the real sandbox.
        std::cout << "Loaded World: " << worldName << std::endl;
        return;
    }

    std::cout << "Creating new World: " << worldName << std::endl;
    WorldSettings settings;
    settings.sizeClass = sizeClass;
    settings.bonusChest = bonusChest ? 1 : 0;
    // A world that cannot be made is a failed load: the game goes back to the main menu.
    if (!settings.Init(static_cast<uint32_t>(seed)))
        throw std::runtime_error("the world settings could not be built");
    WorldGenerator generator;
    if (!generator.Generate(settings, world.worldMap))
        throw std::runtime_error("the world could not be generated");
    world.SetSize(static_cast<uint32_t>(settings.width), static_cast<uint32_t>(settings.height));
    world.regions.clear();
    generator.BuildRegions(world.regions);
    for (Region& region : world.regions)
        if (!world.SaveRegion(region, world.regionsFolder)) break;
}

void StateSandbox::OnResize(sf::Vector2u size)
{
    placeholder.setCharacterSize(static_cast<unsigned>(Torvane::UIScale(40.0f)));
    const sf::FloatRect bounds = placeholder.getLocalBounds();
    placeholder.setOrigin(bounds.left + bounds.width / 2.0f, bounds.top + bounds.height / 2.0f);
    placeholder.setPosition(size.x / 2.0f, size.y / 2.0f);
}

void StateSandbox::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::Escape) Torvane::Game::Instance().SetState<StateMainMenu>();
}

void StateSandbox::Render(sf::RenderTarget& target)
{
    target.clear(sf::Color(37, 197, 223, 255));
    target.draw(placeholder);
}
