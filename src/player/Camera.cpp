#include "player/Camera.h"

#include "engine/Easing.h"
#include "engine/Random.h"
#include "engine/UIScale.h"
#include "level/World.h"
#include "player/Player.h"

#include <algorithm>
#include <cmath>

namespace
{
float Scaled(float x, const CameraView& view)
{
    return Torvane::UIScale(x, view.windowSize, view.uiScale);
}
} // namespace

float Camera::MinZoom(const CameraView& view)
{
    return std::floor(Scaled(40.0f, view));
}

float Camera::MaxZoom(const CameraView& view)
{
    return std::floor(Scaled(80.0f, view));
}

void Camera::Init(const CameraView& view, float cameraZoomSetting)
{
    viewport = view.windowSize;
    uiScale = view.uiScale;
    zoom = std::floor(Scaled(32.0f, view));
    targetZoom = std::floor(Scaled(60.0f, view) * cameraZoomSetting);
    zoomTween = Torvane::Tween(Torvane::OutQuint, zoom, targetZoom, 0.25f);
}

void Camera::SetCorner(float cornerX, float cornerY)
{
    x = cornerX;
    y = cornerY;
}

void Camera::Update(float dt, const Player& player, int worldWidth, int worldHeight, const CameraView& view)
{
    viewport = view.windowSize;
    uiScale = view.uiScale;
    // A dash or a fresh hit shakes the view; holding the dash key without the dash skill does not.
    const bool dashStarts = !player.dashLatched && !view.panelOpen && view.dashHeld && player.Skills().canDash;
    if (dashStarts || player.Vitals().HurtTimer() > 0.12f)
    {
        shaking = true;
        shakeTime = 0.0f;
    }
    if (shaking)
    {
        shakeTime += dt;
        float s = (1.0f - shakeTime / shakeDuration) * shakeAmplitude;
        if (shakeTime >= shakeDuration)
        {
            shaking = false;
            s = 0.0f;
        }
        // The jitter draws on the world's random source; a player in no world shakes nothing.
        if (player.world)
        {
            Torvane::Random& random = player.world->Services().random;
            x += static_cast<float>(random.Below(100) - 50) / 50.0f * s;
            y += static_cast<float>(random.Below(100) - 50) / 50.0f * s;
        }
    }

    // The view's size in world units; a zoom below one pixel per cell would divide by nothing.
    const float z = std::max(zoom, 1.0f);
    const float viewW = static_cast<float>(view.windowSize.x) / z;
    const float viewH = static_cast<float>(view.windowSize.y) / z;
    const b2Vec2 p = player.body ? player.body->GetPosition() : b2Vec2(x, y);
    if (zoom == targetZoom)
    {
        // Ease the view's centre toward the player, faster the farther away it is.
        const double dx = static_cast<double>(p.x) - x;
        const double dy = static_cast<double>(p.y) - y;
        const double d = std::sqrt(dx * dx + dy * dy);
        const float k = static_cast<float>((std::min(5.0, d / 12.0) + 1.0) * 5.0);
        // At most the whole way in one frame: on a frame long enough (a few frames a second) the
        // step would carry the view past the player, farther each frame, and off into the sky.
        const float step = std::min(k * dt, 1.0f);
        x += (static_cast<float>(dx) - viewW * 0.5f) * step;
        y += (static_cast<float>(dy) + viewH * 0.5f) * step;
    }
    else
    {
        zoomTween.Update(dt);
        x = p.x - viewW * 0.5f;
        y = p.y + viewH * 0.5f;
    }

    const float maxX = static_cast<float>(worldWidth) - viewW;
    if (x > maxX)
        x = maxX;
    else if (x < 0.0f)
        x = 0.0f;
    // Never below the bottom row; the sky has no bound.
    const float maxY = static_cast<float>(worldHeight) - viewH;
    y = -std::min(-y, maxY);

    zoom = std::min(MaxZoom(view), std::max(MinZoom(view), zoomTween.value));
}

WorldView Camera::View() const
{
    WorldView view;
    // The camera keeps its corner with Box2D's y (up); the view's corner is a cell (y down).
    view.corner = sf::Vector2f(x, -y);
    // Floored to a whole pixel (left of and above the camera's own, so never past the world's
    // right or bottom edge). Each chunk is drawn from its own corner: where the edge two chunks
    // share fell a hair beside a pixel's centre, the renderer could round each side of it its own
    // way and leave that column of pixels to neither, a line of the backdrop down through the
    // ground for as long as the view stood there. With a whole zoom, as whenever the view stands
    // still, the edges fall between pixels.
    if (zoom > 0.0f && std::isfinite(x) && std::isfinite(y))
    {
        const double z = zoom;
        view.corner.x = static_cast<float>(std::floor(static_cast<double>(x) * z) / z);
        view.corner.y = static_cast<float>(std::floor(-static_cast<double>(y) * z) / z);
    }
    view.zoom = zoom;
    view.viewport = viewport;
    view.uiScale = uiScale;
    return view;
}
