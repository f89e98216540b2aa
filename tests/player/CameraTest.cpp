// The camera: centring on the player, following, the world's bounds, the zoom range and shaking.
#include "PlayerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace playertest;

namespace
{
CameraView View(unsigned w = 1920, unsigned h = 1080)
{
    CameraView view;
    view.windowSize = sf::Vector2u(w, h);
    view.uiScale = 1.0f;
    return view;
}

// Where the camera shows a Box2D point, in window pixels.
sf::Vector2f OnScreen(const Camera& c, b2Vec2 p)
{
    return sf::Vector2f((p.x - c.x) * c.zoom, (c.y - p.y) * c.zoom);
}

class CameraFollow : public ::testing::Test, public PlayerWorld
{
protected:
    void PutPlayer(float x, float y) { player.body->SetTransform(b2Vec2(x, y), 0.0f); }
};
} // namespace

TEST_F(CameraFollow, WhileTheZoomChangesTheViewSnapsOntoThePlayer)
{
    const CameraView view = View();
    camera.Init(view, 1.0f);
    EXPECT_EQ(camera.zoom, 32.0f);
    EXPECT_EQ(camera.targetZoom, 60.0f);
    PutPlayer(300.0f, -500.0f);
    for (int i = 0; i < 3; ++i)
    {
        // The corner is set with the zoom the frame starts with: the player at that view's centre.
        const float zoom = camera.zoom;
        camera.Update(kDt, player, 4096, 2048, view);
        EXPECT_NEAR((300.0f - camera.x) * zoom, 960.0f, 0.01f);
        EXPECT_NEAR((camera.y + 500.0f) * zoom, 540.0f, 0.01f);
    }
    EXPECT_GT(camera.zoom, 40.0f) << "the zoom eases toward its target";
}

TEST_F(CameraFollow, OnceTheZoomSettlesTheViewEasesTowardThePlayer)
{
    const CameraView view = View();
    camera.Init(view, 1.0f);
    PutPlayer(300.0f, -500.0f);
    for (int i = 0; i < 30; ++i) // 0.5 s: the zoom tween of 0.25 s has ended
        camera.Update(kDt, player, 4096, 2048, view);
    ASSERT_EQ(camera.zoom, camera.targetZoom);

    PutPlayer(320.0f, -505.0f); // a jump away
    camera.Update(kDt, player, 4096, 2048, view);
    const sf::Vector2f first = OnScreen(camera, player.body->GetPosition());
    EXPECT_GT(std::fabs(first.x - 960.0f), 100.0f) << "no snap once the zoom is settled";
    for (int i = 0; i < 120; ++i)
        camera.Update(kDt, player, 4096, 2048, view);
    const sf::Vector2f settled = OnScreen(camera, player.body->GetPosition());
    EXPECT_NEAR(settled.x, 960.0f, 1.0f);
    EXPECT_NEAR(settled.y, 540.0f, 1.0f);
}

TEST_F(CameraFollow, SlowFramesBringTheViewOntoThePlayerWithoutOvershooting)
{
    const CameraView view = View();
    camera.Init(view, 1.0f);
    PutPlayer(300.0f, -500.0f);
    for (int i = 0; i < 30; ++i)
        camera.Update(kDt, player, 4096, 2048, view);
    ASSERT_EQ(camera.zoom, camera.targetZoom);

    // A machine drawing two frames a second, the player 60 cells away: each frame the view comes
    // nearer, never past the player, and ends centred on him.
    PutPlayer(360.0f, -520.0f);
    float before = std::fabs(OnScreen(camera, player.body->GetPosition()).x - 960.0f);
    for (int i = 0; i < 10; ++i)
    {
        camera.Update(0.5f, player, 4096, 2048, view);
        const sf::Vector2f at = OnScreen(camera, player.body->GetPosition());
        EXPECT_LE(std::fabs(at.x - 960.0f), before + 0.01f) << "frame " << i;
        EXPECT_GE(at.x, 960.0f - 0.01f) << "the view went past the player, frame " << i;
        before = std::fabs(at.x - 960.0f);
    }
    const sf::Vector2f settled = OnScreen(camera, player.body->GetPosition());
    EXPECT_NEAR(settled.x, 960.0f, 1.0f);
    EXPECT_NEAR(settled.y, 540.0f, 1.0f);
}

TEST_F(CameraFollow, TheViewStaysInsideTheWorldsWidthAndAboveItsBottomRow)
{
    struct Case
    {
        const char* what;
        b2Vec2 player;
        int worldWidth;
        float expectX; // NAN: not checked
        float expectY;
    };
    // At zoom 60 the view is 32 x 18 cells.
    const Case cases[] = {
        {"left edge", {2.0f, -500.0f}, 4096, 0.0f, NAN},
        {"right edge", {4095.0f, -500.0f}, 4096, 4096.0f - 32.0f, NAN},
        {"bottom row", {300.0f, -2047.0f}, 4096, NAN, -(2048.0f - 18.0f)},
        {"no bound above", {300.0f, 5.0f}, 4096, NAN, 5.0f + 9.0f},
        {"a world narrower than the view is pinned at the right bound first",
         {5.0f, -500.0f},
         20,
         20.0f - 32.0f,
         NAN},
    };
    const CameraView view = View();
    for (const Case& c : cases)
    {
        Camera cam;
        cam.zoom = cam.targetZoom = 60.0f;
        cam.zoomTween = Torvane::Tween(0, 60.0f, 60.0f, 1.0f);
        PutPlayer(c.player.x, c.player.y);
        for (int i = 0; i < 240; ++i)
            cam.Update(kDt, player, c.worldWidth, 2048, view);
        if (!std::isnan(c.expectX))
        {
            EXPECT_NEAR(cam.x, c.expectX, 0.01f) << c.what;
        }
        if (!std::isnan(c.expectY))
        {
            EXPECT_NEAR(cam.y, c.expectY, 0.01f) << c.what;
        }
    }
}

TEST(CameraZoom, StaysBetweenItsBoundsWhateverTheSetting)
{
    const std::pair<sf::Vector2u, float> cases[] = {
        {{1920, 1080}, 0.1f}, {{1920, 1080}, 1.0f}, {{1920, 1080}, 1.5f},
        {{1920, 1080}, 9.0f}, {{1280, 720}, 1.0f},  {{1280, 720}, 1.5f},
    };
    for (const auto& [size, setting] : cases)
    {
        PlayerWorld w;
        const CameraView view = View(size.x, size.y);
        w.camera.Init(view, setting);
        for (int i = 0; i < 60; ++i)
        {
            w.camera.Update(kDt, w.player, 4096, 2048, view);
            EXPECT_GE(w.camera.zoom, std::floor(40.0f * size.y / 1080.0f)) << setting;
            EXPECT_LE(w.camera.zoom, std::floor(80.0f * size.y / 1080.0f)) << setting;
        }
    }
}

TEST_F(CameraFollow, ShakesOnADashOnlyWithTheDashSkillAndWhileHurt)
{
    Start(40.0f); // standing on the ground: no landing hurts meanwhile
    Settle();
    const CameraView still = View();
    CameraView dash = View();
    dash.dashHeld = true;
    camera.zoom = camera.targetZoom = 60.0f;
    camera.zoomTween = Torvane::Tween(0, 60.0f, 60.0f, 1.0f);

    camera.Update(kDt, player, 4096, 2048, dash);
    EXPECT_FALSE(camera.shaking) << "Left Shift without the dash skill";

    ChangeSkills(player, [&](PlayerSkills& s) { s.canDash = true; });
    camera.Update(kDt, player, 4096, 2048, dash);
    EXPECT_TRUE(camera.shaking);
    Frame(Holding(true, false, false, true)); // the dash starts: no new shake while it is latched
    ASSERT_TRUE(player.dashLatched);
    for (int i = 0; i < 6; ++i)
        camera.Update(kDt, player, 4096, 2048, dash);
    EXPECT_FALSE(camera.shaking) << "a shake lasts 0.08 s";

    CameraView panel = dash;
    panel.panelOpen = true;
    Frames(70); // the cooldown runs out with Left Shift let go
    ASSERT_FALSE(player.dashLatched);
    camera.Update(kDt, player, 4096, 2048, panel);
    EXPECT_FALSE(camera.shaking);

    // A fresh hit: 0.13 s of the flash left.
    player.Vitals().HazardHit(0.0f, false);
    player.Vitals().TickHurt(PlayerVitals::kHurtFlash - 0.13f);
    camera.Update(kDt, player, 4096, 2048, still);
    EXPECT_TRUE(camera.shaking);
    EXPECT_EQ(camera.shakeTime, kDt) << "restarted at full strength";
}

TEST_F(CameraFollow, ItsViewShowsThePlayerAtTheCentreOfTheWindowItWasGiven)
{
    const CameraView window = View(1280, 720);
    camera.Init(window, 1.0f);
    PutPlayer(300.0f, -500.0f);
    const float zoom = camera.zoom;
    camera.Update(kDt, player, 4096, 2048, window); // the zoom is still easing: the view snaps

    const WorldView view = camera.View();
    EXPECT_EQ(view.viewport, sf::Vector2u(1280, 720));
    EXPECT_EQ(view.zoom, camera.zoom);
    // The corner was set with the zoom the frame started with; the player's cell (300, 500) is
    // at that view's centre, give or take the pixel the view's corner is floored to.
    const sf::Vector2f centre = view.ScreenToCell({640.0f * view.zoom / zoom, 360.0f * view.zoom / zoom});
    EXPECT_NEAR(centre.x, 300.0f, 1.0f / view.zoom);
    EXPECT_NEAR(centre.y, 500.0f, 1.0f / view.zoom);
}

TEST_F(CameraFollow, ItsViewsCornerLiesOnAWholePixelAtMostOnePixelBehindTheCamera)
{
    // Wherever the camera stops, the view it gives lies on whole pixels (so that the edges of the
    // chunks, drawn each from its own corner, fall between pixels), taken from the pixel the
    // camera is in: never past the world's right or bottom edge where the camera keeps within it.
    struct Case
    {
        float x, y, zoom;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 30.0f},             // the world's top-left corner
        {3048.1667f, 433.1927f, 30.0f},  // a spawn camp's view at Small in 1280 x 720
        {3061.3369f, 471.10672f, 46.0f}, // a shared edge a hair beside a pixel's centre
        {100.26f, 39.9f, 17.0f},
        {16000.77f, 2000.31f, 80.0f},             // far into a large world, at the largest zoom
        {512.3f, 60.7f, 27.45f},                  // while the zoom eases: a fraction of a pixel a cell
        {4064.0f - 1920.0f / 60.0f, 8.0f, 60.0f}, // against the world's right edge
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera at " << c.x << ", " << c.y << ", zoom " << c.zoom);
        camera.x = c.x;
        camera.y = -c.y; // the camera keeps Box2D's y
        camera.zoom = c.zoom;
        const WorldView view = camera.View();
        const double pixelsX = static_cast<double>(view.corner.x) * c.zoom;
        const double pixelsY = static_cast<double>(view.corner.y) * c.zoom;
        EXPECT_NEAR(pixelsX, std::round(pixelsX), 0.05) << "a whole pixel across";
        EXPECT_NEAR(pixelsY, std::round(pixelsY), 0.05) << "a whole pixel down";
        const double behindX = (static_cast<double>(c.x) - view.corner.x) * c.zoom;
        const double behindY = (static_cast<double>(c.y) - view.corner.y) * c.zoom;
        EXPECT_GT(behindX, -0.05);
        EXPECT_LT(behindX, 1.0);
        EXPECT_GT(behindY, -0.05);
        EXPECT_LT(behindY, 1.0);
    }
}
