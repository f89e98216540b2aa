// Particles as they are drawn: the shared sprite's texture, frame, scale and screen place.
#include "engine/ResourceManager.h"
#include "entities/BreakParticle.h"
#include "entities/HadesParticles.h"
#include "entities/LavaParticle.h"
#include "entities/ParticleEmitter.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace
{
// Makes the particle list and the shared sprite public, so a test can alter a particle before
// drawing and read what the draw left on the sprite. The constructors are inherited too, so it is
// built from a service bundle like its base.
class InspectableEmitter : public ParticleEmitter
{
public:
    using ParticleEmitter::ParticleEmitter;
    using ParticleEmitter::particles;
    using ParticleEmitter::particleSprite;
};

// Copies the texture back into an image and stops at the first pixel whose alpha is not zero. The
// answer means something on a target cleared to transparent beforehand; after an opaque clear it
// would be true with nothing drawn. Call display() first, or the texture may not hold the latest
// drawing yet.
bool AnyPixelDrawn(const sf::RenderTexture& target)
{
    const sf::Image image = target.getTexture().copyToImage();
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).a != 0) return true;
    return false;
}

class ParticleDrawing : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a constructor
    // does not allow.
    ParticleDrawing() { EXPECT_TRUE(target.create(320, 240)); }

    testsupport::TempWorkDir dir;
    sf::RenderTexture target;
    testsupport::OwnServices services;
    // Built from the bundle of `services`, so it has to stay declared after it: members are
    // constructed in declaration order and destroyed in reverse.
    InspectableEmitter emitter{services.Bundle()};
};

TEST_F(ParticleDrawing, BreakDebrisDrawsACornerOfTheBlockAtItsCellOnScreen)
{
    services.random.Seed(3);
    emitter.Emit<BreakParticle>(2.0f, 1.0f, 1, std::string("TileSet/Stone.png"));
    Particle& piece = *emitter.particles.front();
    // Lifetime and position replace what the emission gave, so that age over lifetime and the
    // place on screen have exact expected values.
    piece.lifetime = 1.0f;
    piece.position = sf::Vector2f(2.25f, 1.5f);
    const WorldView view{{1.0f, 0.5f}, 64.0f}; // top-left corner at cell (1, 0.5)

    target.clear(sf::Color::Transparent);
    emitter.Draw(target, view);
    const sf::Sprite& sprite = emitter.particleSprite;
    EXPECT_EQ(sprite.getTexture(), &Torvane::ResourceManager::Instance().GetTexture("TileSet/Stone.png"));
    EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback("TileSet/Stone.png"));
    EXPECT_EQ(sprite.getTextureRect(), sf::IntRect(32, 32, 32, 32));
    EXPECT_FLOAT_EQ(sprite.getScale().x, 0.25f);
    // Half of the 32-pixel rectangle, so the position checked next is the piece's centre: pixel
    // (80, 64).
    EXPECT_EQ(sprite.getOrigin(), sf::Vector2f(16.0f, 16.0f));
    EXPECT_FLOAT_EQ(sprite.getPosition().x, (2.25f - 1.0f) * 64.0f);
    EXPECT_FLOAT_EQ(sprite.getPosition().y, (1.5f - 0.5f) * 64.0f);
    EXPECT_EQ(sprite.getColor().a, 255);
    target.display();
    EXPECT_TRUE(AnyPixelDrawn(target));

    // Past half its life it spins and fades out.
    piece.age = 0.75f;
    emitter.Draw(target, view);
    // Age 0.75 of a life of 1 is halfway through the fading second half: 255 * 0.5 = 127.5, cut to
    // 127.
    EXPECT_EQ(sprite.getColor().a, 127);
    EXPECT_FLOAT_EQ(sprite.getRotation(), 135.0f);
}

TEST_F(ParticleDrawing, LavaBlobsGlowAtTheirCell)
{
    services.random.Seed(5);
    emitter.Emit<LavaParticle>(3.0f, 2.0f, 1);
    const WorldView view{{0.0f, 0.0f}, 32.0f};
    target.clear(sf::Color::Transparent);
    emitter.Draw(target, view);
    target.display();
    EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback("Tileset/Lava.png"));
    EXPECT_EQ(emitter.particleSprite.getOrigin(), sf::Vector2f(24.0f, 24.0f));
    // With the view's corner at the origin, cell 3 * 32 pixels = 96, and below it 2 * 32 = 64.
    EXPECT_FLOAT_EQ(emitter.particleSprite.getPosition().x, 96.0f);
    EXPECT_FLOAT_EQ(emitter.particleSprite.getPosition().y, 64.0f);
    EXPECT_TRUE(AnyPixelDrawn(target));
}

TEST_F(ParticleDrawing, AnEmitterWithoutAShaderStillShowsItsParticles)
{
    const WorldView view{{0.0f, 0.0f}, 64.0f};
    target.clear(sf::Color::Transparent);
    emitter.RenderToTexture(target, view); // nothing to draw: nothing happens
    target.display();
    EXPECT_FALSE(AnyPixelDrawn(target));

    services.random.Seed(9);
    emitter.Emit<BreakParticle>(1.0f, 1.0f, 25, std::string("TileSet/Stone.png"));
    for (auto& p : emitter.particles)
        p->lifetime = 2.0f; // none born invisible
    target.clear(sf::Color::Transparent);
    emitter.RenderToTexture(target, view);
    target.display();
    EXPECT_TRUE(AnyPixelDrawn(target));
}
} // namespace

// A dark flame is a grey flame with an outline of its own colour, drawn through the outline shader.
TEST_F(ParticleDrawing, ADarkFlameShowsAnOutlineOfItsColour)
{
    services.random.Seed(4);
    emitter.Emit<DarkFlameHadesParticle>(2.0f, 0.0f, 1, sf::Vector2f(2.0f, 3.0f), sf::Color(0, 255, 0, 255));
    Particle& flame = *emitter.particles.front();
    flame.lifetime = 1.0f;
    flame.position = sf::Vector2f(2.5f, 2.0f);
    const WorldView view{{0.0f, 0.0f}, 64.0f}; // the flame spans 128 pixels around (160, 128)
    target.clear(sf::Color::Transparent);
    emitter.Draw(target, view);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    int outline = 0, flameBody = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
        {
            const sf::Color c = image.getPixel(x, y);
            if (c.a == 0) continue;
            // A pixel (0, 255, 0) counts as outline, a grey (120, 120, 120) as body. The margin of
            // 60 keeps slightly tinted greys out of the outline count.
            if (c.g > c.r + 60 && c.g > c.b + 60)
                ++outline;
            else
                ++flameBody;
        }
    EXPECT_GT(flameBody, 0);
    // Checks both ways: with shaders an outline has to appear, and without them no pixel may pass
    // as one.
    EXPECT_EQ(outline > 0, sf::Shader::isAvailable()) << outline << " outline pixels";
}
