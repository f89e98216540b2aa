// The magic and outline emitters: through their shader where it loads, plainly where it does not.
#include "entities/EffectParticles.h"
#include "entities/ShaderEmitters.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
bool AnyPixelDrawn(const sf::RenderTexture& target)
{
    const sf::Image image = target.getTexture().copyToImage();
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).a != 0) return true;
    return false;
}

// Draws a few long-lived clouds through the emitter onto a cleared target.
template <class E> bool DrawClouds(E& emitter, sf::RenderTexture& target)
{
    const WorldView view{{0.0f, 0.0f}, 64.0f, {320, 240}};
    if (!emitter.HasServices()) emitter.Use(testsupport::Services(5));
    if (emitter.Empty()) emitter.template Emit<DeathParticle>(2.0f, 2.0f, 10, 1.0f);
    target.clear(sf::Color::Transparent);
    emitter.RenderToTexture(target, view);
    target.display();
    return AnyPixelDrawn(target);
}

class ShaderEmitterTest : public ::testing::Test
{
protected:
    ShaderEmitterTest() { EXPECT_TRUE(target.create(320, 240)); }
    sf::RenderTexture target;
};

class WithAssets : public ShaderEmitterTest
{
protected:
    testsupport::TempWorkDir dir;
};

class WithoutAssets : public ShaderEmitterTest
{
protected:
    testsupport::TempWorkDir dir{false};
};

TEST_F(WithAssets, BothEmittersDrawThroughTheirShader)
{
    MagicEmitter magic;
    OutlineEmitter outline;
    outline.outlineColor = sf::Color(255, 0, 0);
    EXPECT_TRUE(DrawClouds(magic, target));
    EXPECT_TRUE(DrawClouds(outline, target));
    EXPECT_EQ(magic.ShaderReady(), sf::Shader::isAvailable());
    EXPECT_EQ(outline.ShaderReady(), sf::Shader::isAvailable());
}

// The flames' running time advances, on each draw, by how long the frame has run, as the owner tells.
TEST_F(WithAssets, TheMagicFlamesRunOnTheFrameClock)
{
    MagicEmitter magic;
    float frame = 0.25f;
    magic.frameElapsed = [&frame] { return frame; };
    DrawClouds(magic, target);
    frame = 0.125f;
    DrawClouds(magic, target);
    if (!sf::Shader::isAvailable()) return; // drawn plainly: no running time to feed
    ASSERT_TRUE(magic.ShaderReady());
    EXPECT_FLOAT_EQ(magic.age, 0.375f);
}

TEST_F(WithAssets, AnEmptyEmitterDrawsNothingAndLoadsNothing)
{
    OutlineEmitter outline;
    outline.Use(testsupport::Services());
    target.clear(sf::Color::Transparent);
    outline.RenderToTexture(target, WorldView{});
    target.display();
    EXPECT_FALSE(AnyPixelDrawn(target));
    EXPECT_FALSE(outline.ShaderReady());
    EXPECT_FALSE(outline.HasRenderTexture());
}

// The picture an emitter names for its particles fills them (the fire ball's flames in the hand,
// the Hades boss's fireballs, the Creator's effects), through a uniform its shader takes: SFML
// names on its error stream each uniform set that a shader lacks. One that names none draws its
// particles as they are.
TEST_F(WithAssets, ThePictureNamedForTheParticlesFillsThemThroughTheShader)
{
    ASSERT_TRUE(sf::Shader::isAvailable());
    struct Case
    {
        const char* who;
        bool magic;
        const char* picture;
    };
    const Case cases[] = {
        {"the fire ball's flames", true, "Spells/Fire.png"},
        {"the Hades boss's fireballs", false, "Sprites/Particles/Background_Fireball.png"},
        {"the Creator's effects", false, "Sprites/Particles/Creator1.png"},
    };
    // The same clouds drawn with and without the picture.
    const auto draw = [this](bool magic, const std::string& picture)
    {
        MagicEmitter magicEmitter;
        OutlineEmitter outlineEmitter;
        magicEmitter.backgroundTexture = outlineEmitter.backgroundTexture = picture;
        if (magic)
            DrawClouds(magicEmitter, target);
        else
            DrawClouds(outlineEmitter, target);
        EXPECT_TRUE(magic ? magicEmitter.ShaderReady() : outlineEmitter.ShaderReady());
        return target.getTexture().copyToImage();
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.who);
        std::ostringstream said;
        std::streambuf* const before = sf::err().rdbuf(said.rdbuf());
        const sf::Image plain = draw(c.magic, "");
        const sf::Image filled = draw(c.magic, c.picture);
        sf::err().rdbuf(before);
        EXPECT_EQ(said.str(), "") << "what the shaders were set and lack";
        int inside = 0, changed = 0;
        for (unsigned y = 0; y < plain.getSize().y; ++y)
            for (unsigned x = 0; x < plain.getSize().x; ++x)
            {
                if (plain.getPixel(x, y).a < 255) continue;
                ++inside;
                changed += plain.getPixel(x, y) != filled.getPixel(x, y);
            }
        ASSERT_GT(inside, 100);
        EXPECT_GT(changed, inside / 2) << "the picture fills the particles";
    }
}

TEST_F(WithoutAssets, AShaderThatDoesNotLoadLeavesTheParticlesVisibleAndIsNotRetried)
{
    MagicEmitter magic;
    testsupport::CaptureOutput log;
    EXPECT_TRUE(DrawClouds(magic, target));
    EXPECT_TRUE(DrawClouds(magic, target));
    EXPECT_FALSE(magic.ShaderReady());
    EXPECT_FALSE(magic.HasRenderTexture());
    if (sf::Shader::isAvailable())
    {
        const std::string out = log.Out();
        const auto first = out.find("Failed to load Shader: Shaders/magic_fire.frag");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(out.find("Failed to load Shader", first + 1), std::string::npos);
    }
}
} // namespace
