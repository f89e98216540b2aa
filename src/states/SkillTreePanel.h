#pragma once
// The full-screen view of the skill tree, opened with R: the skills as icons on rings around the
// root, joined by lines, over a two-layer parallax background. The right button drags it (with
// inertia), the wheel zooms, hovering a skill enlarges it and shows its description, and holding
// the left button on a buyable skill buys it. The points left show at the top left.
#include "engine/Tween.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Clock.hpp>

#include <array>
#include <filesystem>
#include <vector>

class SkillTree;
namespace Torvane
{
class ResourceManager;
}

// What the panel reads of the mouse each frame, in window pixels.
struct PanelMouse
{
    sf::Vector2f position;
    bool left = false;
    bool right = false;
};

class SkillTreePanel
{
public:
    void Load(SkillTree& tree, Torvane::ResourceManager& resources, sf::Vector2u screen);
    // The window changed size: the background recentres on the next update.
    void SetScreen(sf::Vector2u screen) { screenSize = sf::Vector2f(sf::Vector2f(screen)); }
    // One frame of the open panel: points, drag and layout, frames, hover and buying, the effects
    // of what was bought, the zoom.
    void Update(float dt, const PanelMouse& mouse);
    void Draw(sf::RenderTarget& target);
    // The backgrounds and the skills' icons: read when the panel is first shown, or ahead.
    static constexpr const char* kBackground = "UI/SkillTree/Skilltree_Background.png";
    static constexpr const char* kLayer = "UI/SkillTree/Skilltree_Layer.png";
    // The two screen-sized pictures are kept as strips of this many rows (about a megabyte each):
    // made whole, one of them would hold up the frame that makes it past its time.
    static constexpr unsigned kPictureStripRows = 136;
    // Names the two pictures' strip sheets (only their headers are read), so that a read-ahead of
    // them reads them strip by strip. Done when the panel is first shown, at the latest.
    void NameBackgroundSheets();
    static std::vector<std::filesystem::path> Pictures();
    // One wheel step (also while the panel is closed); ignored while a zoom is running.
    void ZoomStep(float delta);

    // A size given for a 1920 x 1080 window, in the tree's pixels.
    float Unit(float x) const;

    // Where each node's icon goes, the root at `root`: every node on the ring of its depth, in
    // the middle of its parent's share of the circle.
    static std::vector<sf::Vector2f> RadialLayout(sf::Vector2f root, float zoom, float s);
    // The quad of one link between two icons, as thick as the zoom asks.
    static std::array<sf::Vertex, 4> LinkQuad(sf::Vector2f parent, sf::Vector2f child, float zoom);

    sf::Sprite background, layer;
    sf::Vector2f pan;
    bool dragging = false;
    sf::Vector2f dragStart, panAtDragStart, lastMouse, velocity;
    sf::Clock dragClock;
    bool dragMoved = false;
    float dragThreshold = 20.0f;
    float zoom = 0.0f;
    float targetZoom = 0.0f;
    Torvane::Tween zoomTween;
    sf::RectangleShape tooltipBox;
    sf::Text tooltipText;
    bool tooltipVisible = false;
    sf::Text pointsText;
    std::vector<sf::Sprite> icons, frames;
    std::vector<sf::Text> nameTexts;
    int hovered = -1;

private:
    void PlaceSkills(float dt, const PanelMouse& mouse);
    // Gives the backgrounds and the icons their pictures, the first time the panel is shown.
    void LoadBackground();
    bool backgroundLoaded = false;
    // The background picture's size, read from its file.
    sf::Vector2u backgroundSize;
    void ShowTooltip(int index);

    SkillTree* tree = nullptr;
    Torvane::ResourceManager* resources = nullptr;
    sf::Vector2f screenSize{1280.0f, 720.0f};
    const sf::Font* nameFont = nullptr;
};
