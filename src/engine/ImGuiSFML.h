#pragma once
// Dear ImGui on an SFML window: translates window events into ImGui's input, starts each ImGui
// frame with the window's size and the frame time, and draws ImGui's output with the OpenGL2
// renderer between SFML's saved GL states. Fonts live in an SFML texture.
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <imgui.h>

namespace Torvane::ImGuiSFML
{
// Creates the ImGui context and the renderer. Does nothing when already started.
bool Init(sf::RenderWindow& window);
bool IsStarted();
// Any window event; ImGui takes what it understands.
void ProcessEvent(const sf::Event& event);
// Starts an ImGui frame (ends a frame that was begun and never drawn first).
void Update(sf::RenderWindow& window, sf::Time dt);
// True between Update and Render: ImGui calls are allowed.
bool FrameOpen();
// Ends the frame and draws it over the window's contents.
void Render(sf::RenderWindow& window);
// Builds the font atlas into the font texture; call after adding fonts. False when the atlas
// could not be built.
bool UpdateFontTexture();
// Ends ImGui and frees the renderer and the font texture. Safe to call when not started.
void Shutdown();

ImTextureID TextureId(const sf::Texture& texture);
} // namespace Torvane::ImGuiSFML
