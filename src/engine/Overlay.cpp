// The frame loop's overlay hooks: the ImGui backend plus the developer overlay's windows.
#include "Overlay.h"

#include "DebugToolRegistry.h"
#include "ImGuiSFML.h"

#include <imgui.h>

namespace Torvane::Overlay
{
void Init(sf::RenderWindow& window)
{
    ImGuiSFML::Init(window);
    DebugToolRegistry::Instance().Init();
}

void ProcessEvent(sf::RenderWindow&, const sf::Event& event)
{
    // While hidden no frame takes the typed text: it would pile up and pour into the first field
    // with the focus once the overlay shows. Keys, buttons and the pointer are still followed, so
    // that the overlay shows them as they are.
    if (event.type == sf::Event::TextEntered && !IsVisible()) return;
    ImGuiSFML::ProcessEvent(event);
}

void BeginFrame(sf::RenderWindow& window, sf::Time dt)
{
    // A hidden overlay draws nothing: its frame is not even begun (the interface's frame and
    // its empty drawing cost the game's frame a few percent).
    if (!IsVisible()) return;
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

bool WantsKeyboard()
{
    // An active item, not ImGui's own capture flag: with keyboard navigation on, that flag stays
    // up as long as an overlay window has the focus, which would leave the game deaf to its keys
    // after any click in the overlay.
    return IsVisible() && ImGuiSFML::IsStarted() && ImGui::IsAnyItemActive();
}

bool KeepsEvent(const sf::Event& event, bool wantsKeyboard)
{
    if (!wantsKeyboard) return false;
    switch (event.type)
    {
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
    case sf::Event::TextEntered:
        return true;
    default:
        return false;
    }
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
