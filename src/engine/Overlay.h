#pragma once
// The ImGui backend and the developer overlay, driven by the Game at fixed points of the frame.
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

namespace Torvane::Overlay
{
// Game::Init: starts the ImGui backend on the window, creates the tool registry, loads the fonts.
void Init(sf::RenderWindow& window);
// Game::HandleEvent, first: hands the event to ImGui.
void ProcessEvent(sf::RenderWindow& window, const sf::Event& event);
// Game::Update, before the state's update: starts the ImGui frame.
void BeginFrame(sf::RenderWindow& window, sf::Time dt);
// Game::Update, after the state's update: the overlay's windows, only while it is shown.
void DrawWindows(float dt);
// Game::Render, after the scene: draws ImGui over the window.
void Render(sf::RenderWindow& window);
// F1.
void ToggleVisible();
bool IsVisible();
// True while the overlay is shown and one of its fields has the keyboard (a text field being
// typed into, a value being edited), as the overlay's last drawn frame left it.
bool WantsKeyboard();
// Whether the event belongs to the overlay alone: keys and typed text while it wants the
// keyboard. Such an event reaches neither the game's state nor the player.
bool KeepsEvent(const sf::Event& event, bool wantsKeyboard);
// Game::Shutdown: deletes the tool registry, then shuts the ImGui backend down.
void DestroyRegistry();
void Shutdown();
} // namespace Torvane::Overlay
