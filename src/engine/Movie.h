#pragma once
// A movie drawn as a sprite: opened from a file, fitted into a rectangle, played in real time and
// stopped by itself at its end. A movie that is not open reports Stopped. Sound is not played.
#include "MovieDecoder.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Clock.hpp>

#include <filesystem>
#include <vector>

namespace Torvane
{
class Movie : public sf::Drawable
{
public:
    enum Status
    {
        Stopped = 0,
        Paused,
        Playing,
    };

    bool openFromFile(const std::filesystem::path& file);
    // Scales and centres the picture into the area; with keepRatio the whole picture shows
    // inside it at its own proportions.
    void fit(sf::FloatRect area, bool keepRatio = true);
    void play();
    // Advances by the real time passed since the last update (or since play).
    void update();
    // Advances by dt seconds: shows the last picture due by then; at the end the movie stops.
    void advance(float dt);
    Status getStatus() const { return status; }
    sf::Vector2u getSize() const { return {decoder.Width(), decoder.Height()}; }
    // Pictures shown so far (the first counts once play has been called).
    unsigned framesShown() const { return shown; }

private:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
    // Decodes up to the picture due at `position`; false once the movie has no more.
    bool ShowDue();

    MovieDecoder decoder;
    sf::Texture texture;
    sf::Sprite sprite;
    sf::Clock clock;
    std::vector<uint8_t> pixels;
    Status status = Stopped;
    double position = 0.0; // seconds played
    double pendingTime = 0.0;
    bool pendingFrame = false;
    unsigned shown = 0;
};
} // namespace Torvane
