// The frame loop's overlay hooks: the ImGui backend plus the developer overlay's windows.
#include "Overlay.h"

#include "DebugToolRegistry.h"
#include "ImGuiSFML.h"

namespace Torvane::Overlay
{
void Init(sf::RenderWindow& window)
{
    ImGuiSFML::Init(window);
    DebugToolRegistry::Instance().Init();
}

void ProcessEvent(sf::RenderWindow&, const sf::Event& event)
{
    ImGuiSFML::ProcessEvent(event);
}

void BeginFrame(sf::RenderWindow& window, sf::Time dt)
{
    ImGuiSFML::Update(window, dt);
}

void DrawWindows(float dt)
{
    DebugToolRegistry::Instance().DrawOverlay(dt);
}

void Render(sf::RenderWindow& window)
{
    ImGuiSFML::Render(window);
}

void ToggleVisible()
{
    DebugToolRegistry& registry = DebugToolRegistry::Instance();
    registry.visible = !registry.visible;
}

bool IsVisible()
{
    return DebugToolRegistry::Exists() && DebugToolRegistry::Instance().visible;
}

void DestroyRegistry()
{
    DebugToolRegistry::Destroy();
}

void Shutdown()
{
    ImGuiSFML::Shutdown();
}
} // namespace Torvane::Overlay
