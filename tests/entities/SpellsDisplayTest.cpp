// The spells on screen: the ember shader compiles, and the fire ball, a laser beam and the spell
// wheel draw where they belong.
#include "EntityTestKit.h"

#include "entities/FireSpell.h"
#include "entities/Laser.h"
#include "entities/SpellWheel.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/System/Err.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace entitytest;

namespace
{
constexpr int kSide = 400;

// Pixels drawn in the square of half-side `half` around a point.
int Drawn(const sf::Image& image, int cx, int cy, int half)
{
    int n = 0;
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x)
            if (x >= 0 && y >= 0 && x < kSide && y < kSide && image.getPixel(x, y).a > 0) ++n;
    return n;
}

WorldView View()
{
    WorldView view;
    view.zoom = 64.0f;
    view.viewport = sf::Vector2u(kSide, kSide);
    return view;
}
} // namespace

TEST(SpellShaders, EmberShaderCompiles)
{
    testsupport::TempWorkDir dir;
    ASSERT_TRUE(sf::Shader::isAvailable());
    sf::Shader shader;
    EXPECT_TRUE(shader.loadFromFile("Assets/Shaders/EmberTexture_Shader.frag", sf::Shader::Fragment));
}

class SpellDrawing : public EntityWorld
{
protected:
    sf::Image Render(const std::function<void(sf::RenderTarget&)>& draw)
    {
        sf::RenderTexture canvas;
        EXPECT_TRUE(canvas.create(kSide, kSide));
        canvas.clear(sf::Color::Transparent);
        draw(canvas);
        canvas.display();
        return canvas.getTexture().copyToImage();
    }
    testsupport::TempWorkDir dir;
};

TEST_F(SpellDrawing, LaserBeamRunsFromItsStartAlongItsDirection)
{
    Laser laser;
    LaserBeam beam;
    beam.start = b2Vec2(1.0f, -3.0f); // pixel (64, 192)
    beam.dir = b2Vec2(1.0f, 0.0f);
    beam.length = 4.0f; // to pixel (320, 192)
    beam.phase = 1;
    // A laser draws with the sheet of the world it runs in: before it has run in one, nothing.
    EXPECT_EQ(Drawn(Render([&](sf::RenderTarget& t) { laser.Draw(t, View(), beam); }), 192, 192, 190), 0);
    float mana = 0.0f;
    laser.Update(0.0f, small.world, beam.start, beam.start, mana); // not firing: casts nothing
    ASSERT_TRUE(laser.beams.empty());
    const sf::Image image = Render([&](sf::RenderTarget& t) { laser.Draw(t, View(), beam); });
    EXPECT_GT(Drawn(image, 120, 192, 8), 100);
    EXPECT_GT(Drawn(image, 300, 192, 8), 100);
    EXPECT_EQ(Drawn(image, 192, 100, 30), 0) << "nothing above the beam";
    EXPECT_EQ(Drawn(image, 30, 192, 20), 0) << "nothing behind its start";

    beam.phase = 3;
    const sf::Image done = Render([&](sf::RenderTarget& t) { laser.Draw(t, View(), beam); });
    EXPECT_EQ(Drawn(done, 192, 192, 190), 0) << "a finished beam is not drawn";

    // Straight up from the same start.
    beam.phase = 0;
    beam.dir = b2Vec2(0.0f, 1.0f);
    beam.length = 2.0f;
    const sf::Image up = Render([&](sf::RenderTarget& t) { laser.Draw(t, View(), beam); });
    EXPECT_GT(Drawn(up, 64, 130, 8), 50);
    EXPECT_EQ(Drawn(up, 200, 192, 30), 0);
}

TEST_F(SpellDrawing, WheelSitsAroundTheMiddleWithItsIcons)
{
    SpellWheel wheel;
    const SpellWheel::Flags two{true, false, false, true};
    wheel.Build(two, {kSide, kSide});
    wheel.Select(two, {300, 200}, {kSide, kSide});
    const sf::Image image =
        Render([&](sf::RenderTarget& t) { wheel.Draw(t, two, small.world.Services().resources); });
    EXPECT_GT(Drawn(image, 200, 200, 60), 5000);
    EXPECT_EQ(Drawn(image, 20, 20, 15), 0);
    // The lit right half is brighter than the left.
    const sf::Color left = image.getPixel(200 - 40, 200 + 35), right = image.getPixel(200 + 40, 200 + 35);
    EXPECT_GT(right.r + right.g + right.b, left.r + left.g + left.b);
}

TEST_F(SpellDrawing, FireBallDrawsItsEmbersWhereItFlies)
{
    small.Load(0, 0);
    StandInPlayer caster(small.world, b2Vec2(2.0f, -3.0f));
    FireSpell* ball = small.world.GetEntities().Add<FireSpell>(2.0f, 3.0f, 1); // body at (5, -2.9)
    ASSERT_NE(ball, nullptr);
    ball->launched = true;
    const sf::Image image = Render([&](sf::RenderTarget& t) { ball->Draw(t, View(), nullptr); });
    EXPECT_GT(Drawn(image, 320, 184, 30), 300);
    EXPECT_EQ(Drawn(image, 40, 40, 30), 0);
}

// Every uniform the fire ball sets is one its shaders take: SFML names each one it cannot find on
// its error stream, and a cast then filled the log with a line per shader made.
TEST_F(SpellDrawing, AFireBallChargedFlownAndDrawnSetsNoUniformItsShadersLack)
{
    small.Load(0, 0);
    StandInPlayer caster(small.world, b2Vec2(2.0f, -3.0f));
    std::ostringstream said;
    std::streambuf* const before = sf::err().rdbuf(said.rdbuf());
    FireSpell* ball = small.world.GetEntities().Add<FireSpell>(2.0f, 3.0f, 1);
    ASSERT_NE(ball, nullptr);
    sf::RenderTexture canvas;
    ASSERT_TRUE(canvas.create(kSide, kSide));
    // Drawn while it charges in the hand (its flames through the magic shader), then as it flies
    // (the embers through theirs): each shader is made on its first draw.
    for (int frame = 0; frame < 130; ++frame)
    {
        small.world.GetEntities().Update(1.0f / 60.0f, View());
        if (frame != 10 && frame < 127) continue;
        canvas.clear(sf::Color::Transparent);
        ball->Draw(canvas, View(), nullptr);
        canvas.display();
    }
    sf::err().rdbuf(before);
    EXPECT_TRUE(ball->launched);
    EXPECT_GT(Drawn(canvas.getTexture().copyToImage(), 200, 200, 200), 0);
    EXPECT_EQ(said.str().find("not found in shader"), std::string::npos) << said.str();
}
