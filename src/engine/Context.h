#pragma once
// The services a screen works with, handed to it when it is built. A screen keeps the context and
// reaches the window, the resources, the sounds, the settings and the screen changes through it,
// never through the Game's singleton: what a screen depends on is in its constructor.
//
// The references stay valid for the screen's whole life: the Game releases every screen before
// it destroys the services.
#include <SFML/Graphics/RenderWindow.hpp>

namespace Torvane
{
class Game;
class ResourceManager;
class SoundPlayer;
class Settings;

struct Context
{
    sf::RenderWindow& window;
    ResourceManager& resources;
    SoundPlayer& sounds;
    Settings& settings;
    // Screen changes (RequestSwitch, RequestSwitchAsync) and the display size.
    Game& game;
};
} // namespace Torvane
