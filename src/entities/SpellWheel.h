#pragma once
// The wheel on which the player picks one of the spells the held staff carries, drawn around the
// middle of the window while J is held. Its sectors run clockwise from the right-hand direction,
// one per carried spell in spell order (fire ball, gravity, laser, full power); with two spells
// the left half is the first and the right half the second. A small circle in the middle chooses
// nothing.
//
// Choosing needs no window: the wheel keeps the names of the pictures to show, and the textures
// are looked up only when it is drawn.
#include <SFML/System/Vector2.hpp>

#include <array>
#include <string>
#include <vector>

namespace sf
{
class RenderTarget;
}
namespace Torvane
{
class ResourceManager;
}

class SpellWheel
{
public:
    static constexpr float kDeadZone = 50.0f; // pixels around the middle that choose nothing

    // Whether the staff carries each spell, in spell order: fire ball, gravity, laser, full power.
    using Flags = std::array<bool, 4>;

    // The spell indices (0-3) a staff carries, in spell order.
    static std::vector<int> Carried(const Flags& flags);
    // The sector (0 to n - 1) of n under a pointer at `offset` from the middle (window pixels, y
    // down); -1 for no spell or inside the dead zone.
    static int Sector(int n, sf::Vector2f offset);
    // Where icon k of n sits, from the middle, in pixels.
    static std::vector<sf::Vector2f> IconOffsets(int n);

    // Shows the plain wheel of the carried spells with their icons; with no spell carried the
    // wheel keeps its last picture.
    void Build(const Flags& flags, sf::Vector2u screen);
    // The spell index under the mouse (window pixels), or -1; its sector is lit.
    int Select(const Flags& flags, sf::Vector2i mouse, sf::Vector2u screen);
    void Draw(sf::RenderTarget& target, const Flags& flags, Torvane::ResourceManager& resources) const;

    // The wheel picture shown ("" until the first build) and the icons, in order.
    const std::string& WheelTexture() const { return wheelTexture; }
    const std::vector<std::string>& IconNames() const { return iconNames; }

private:
    std::string wheelTexture;
    std::vector<std::string> iconNames;
    sf::Vector2f centre;
};
