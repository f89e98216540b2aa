/*
 * Turns the staff's four flags into a ring of choices and the pointer's place into one of them.
 * Build and Select store the window's middle and a picture name, and Draw shows what was stored
 * last. A spell's position in the list from Carried ties together its sector, icon and offset.
 */
#include "entities/SpellWheel.h"

#include "engine/ResourceManager.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cmath>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kWheelScale = 0.15f;
constexpr float kIconScale = 0.45f;

// Indexed by the spell numbers from Carried, so the order here must stay that of the flags.
const char* const kIcons[4] = {"UI/Magie/Etheria_Fire.png", "UI/Magie/Etheria_Gravity.png",
                               "UI/Magie/Etheria_Lazer.png", "UI/Magie/Etheria_Power.png"};

sf::Vector2f Middle(sf::Vector2u screen)
{
    return sf::Vector2f(static_cast<float>(screen.x) / 2.0f, static_cast<float>(screen.y) / 2.0f);
}
} // namespace

std::vector<int> SpellWheel::Carried(const Flags& flags)
{
    std::vector<int> carried;
    for (int i = 0; i < 4; ++i)
        if (flags[static_cast<size_t>(i)]) carried.push_back(i);
    return carried;
}

int SpellWheel::Sector(int n, sf::Vector2f offset)
{
    if (n <= 0) return -1;
    if (std::sqrt(offset.x * offset.x + offset.y * offset.y) < kDeadZone) return -1;
    if (n == 1) return 0;
    if (n == 2) return offset.x >= 0.0f ? 1 : 0;
    float a = std::atan2(offset.y, offset.x);
    // atan2 answers between minus and plus half a turn; the upper half of the window is moved up a
    // turn to keep sectors from 0. With n 4, offset (60, -60) gives -0.785, then 5.498, and 5.498
    // / 1.571 is 3.5: sector 3.
    if (a < 0.0f) a += kTwoPi;
    const int s = static_cast<int>(a / (kTwoPi / static_cast<float>(n)));
    // An angle that rounds up to a whole turn belongs to the last sector.
    return s < n ? s : n - 1;
}

std::vector<sf::Vector2f> SpellWheel::IconOffsets(int n)
{
    switch (n)
    {
    case 1:
        return {{0.0f, -50.0f}};
    case 2:
        return {{-45.0f, 0.0f}, {45.0f, 0.0f}};
    case 3:
        return {{0.0f, 45.0f}, {-45.0f, -25.0f}, {45.0f, -25.0f}};
    case 4:
        return {{35.0f, 35.0f}, {-35.0f, 35.0f}, {-35.0f, -35.0f}, {35.0f, -35.0f}};
    default:
        return {};
    }
}

void SpellWheel::Build(const Flags& flags, sf::Vector2u screen)
{
    iconNames.clear();
    for (int i : Carried(flags))
        iconNames.emplace_back(kIcons[i]);
    centre = Middle(screen);
    if (iconNames.empty()) return;
    wheelTexture = "UI/Magie/Wheel_" + std::to_string(iconNames.size()) + ".png";
}

int SpellWheel::Select(const Flags& flags, sf::Vector2i mouse, sf::Vector2u screen)
{
    const std::vector<int> carried = Carried(flags);
    const int n = static_cast<int>(carried.size());
    centre = Middle(screen);
    const int s = Sector(n, sf::Vector2f(mouse) - centre);
    // Leaving here keeps the earlier picture name, so a sector already lit stays lit until another
    // is chosen or Build names a plain wheel.
    if (s < 0) return -1;
    wheelTexture = "UI/Magie/Wheel_" + std::to_string(n) + "_" + std::to_string(s + 1) + ".png";
    // A sector is not a spell number: with fire ball and laser carried the list is {0, 2}, so
    // sector 1 gives 2.
    return carried[static_cast<size_t>(s)];
}

void SpellWheel::Draw(sf::RenderTarget& target, const Flags& flags, Torvane::ResourceManager& resources) const
{
    if (!wheelTexture.empty())
    {
        sf::Sprite wheel(resources.GetTexture(wheelTexture));
        const sf::Vector2u size = wheel.getTexture()->getSize();
        wheel.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
        wheel.setPosition(centre);
        wheel.setScale(kWheelScale, kWheelScale);
        target.draw(wheel);
    }
    const std::vector<int> carried = Carried(flags);
    if (iconNames.empty() || carried.empty()) return;
    const std::vector<sf::Vector2f> offsets = IconOffsets(static_cast<int>(carried.size()));
    // The icons date from Build but the flags are passed in now; if they differ, the shortest list
    // ends the loop.
    for (size_t k = 0; k < carried.size() && k < offsets.size() && k < iconNames.size(); ++k)
    {
        sf::Sprite icon(resources.GetTexture(iconNames[k]));
        const sf::FloatRect bounds = icon.getLocalBounds();
        icon.setOrigin(bounds.left + bounds.width / 2.0f, bounds.top + bounds.height / 2.0f);
        icon.setPosition(centre + offsets[k]);
        icon.setScale(kIconScale, kIconScale);
        target.draw(icon);
    }
}
