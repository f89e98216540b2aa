// Placeholder until the ImGui glue and the developer overlay land: every hook does nothing.
#include "Overlay.h"

namespace Torvane::Overlay
{
namespace
{
bool visible = false;
}

void Init(sf::RenderWindow&) {}
void ProcessEvent(sf::RenderWindow&, const sf::Event&) {}
void BeginFrame(sf::RenderWindow&, sf::Time) {}
void DrawWindows(float) {}
void Render(sf::RenderWindow&) {}
void ToggleVisible()
{
    visible = !visible;
}
bool IsVisible()
{
    return visible;
}
void DestroyRegistry() {}
void Shutdown() {}
} // namespace Torvane::Overlay
