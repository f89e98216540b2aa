#include "StateMainMenu.h"

#include "engine/Game.h"
#include "engine/ResourceManager.h"

StateMainMenu::StateMainMenu() : GameState("Main Menu") {}

void StateMainMenu::Init()
{
    title.setFont(Torvane::ResourceManager::Instance().GetFont("Fonts/RenegadePursuit.ttf"));
    title.setString("Cindrake");
    title.setCharacterSize(96);
    title.setFillColor(sf::Color(255, 196, 90));
}

void StateMainMenu::OnResize(sf::Vector2u size)
{
    const sf::FloatRect bounds = title.getLocalBounds();
    title.setOrigin(bounds.left + bounds.width / 2.0f, bounds.top + bounds.height / 2.0f);
    title.setPosition(size.x / 2.0f, size.y / 3.0f);
}

void StateMainMenu::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::Escape)
        Torvane::Game::Instance().GetWindow().close();
}

void StateMainMenu::Render(sf::RenderTarget& target)
{
    target.draw(title);
}
