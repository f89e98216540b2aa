/*
 * Plays decoded pictures through one texture against a running clock. The file has to be opened
 * before play, and update or advance then moves the position on and uploads what has become due.
 * One picture is usually decoded ahead and held until its time.
 */
#include "Movie.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace Torvane
{
bool Movie::openFromFile(const std::filesystem::path& file)
{
    status = Stopped;
    shown = 0;
    position = 0.0;
    pendingFrame = false;
    if (!decoder.Open(file)) return false;
    if (!texture.create(decoder.Width(), decoder.Height()))
    {
        decoder.Close();
        return false;
    }
    sprite.setTexture(texture, true);
    return true;
}

void Movie::fit(sf::FloatRect area, bool keepRatio)
{
    const sf::Vector2u size = getSize();
    if (size.x == 0 || size.y == 0) return;
    float sx = area.width / static_cast<float>(size.x);
    float sy = area.height / static_cast<float>(size.y);
    // The smaller factor wins: 1920 by 1080 in an 800 by 600 area scales by 0.417 to 800 by 450,
    // leaving 75 above and below.
    if (keepRatio) sx = sy = std::min(sx, sy);
    sprite.setScale(sx, sy);
    sprite.setPosition(area.left + (area.width - size.x * sx) / 2.0f,
                       area.top + (area.height - size.y * sy) / 2.0f);
}

void Movie::play()
{
    if (!decoder.IsOpen()) return;
    if (status == Stopped)
    {
        position = 0.0;
        if (!ShowDue())
        {
            status = Stopped;
            return;
        }
    }
    status = Playing;
    // Time spent before play must not count as played.
    clock.restart();
}

void Movie::update()
{
    advance(clock.restart().asSeconds());
}

void Movie::advance(float dt)
{
    if (status != Playing) return;
    position += dt;
    if (!ShowDue())
    {
        status = Stopped;
        // The last picture stays in the texture and is still drawn, but the size becomes 0 and
        // play does nothing until a file is opened again.
        decoder.Close();
    }
}

bool Movie::ShowDue()
{
    for (;;)
    {
        if (!pendingFrame)
        {
            if (!decoder.NextFrame(pixels, pendingTime)) return false; // the movie is over
            pendingFrame = true;
        }
        // The first picture shows at once; later ones when their time has come.
        if (shown > 0 && pendingTime > position) return true;
        texture.update(pixels.data());
        pendingFrame = false;
        ++shown;
    }
}

void Movie::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (shown > 0) target.draw(sprite, states);
}
} // namespace Torvane
