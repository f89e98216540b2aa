#pragma once
// The view onto the world: x and y are the view's top-left corner in Box2D units (y pointing up),
// zoom is the size of one cell in pixels. A cell (cx, cy) is drawn at
// ((cx - x) * zoom, (cy + y) * zoom) in window pixels.
//
// It follows the player smoothly, snaps onto the player while the zoom eases toward its target,
// stays inside the world's width and above its bottom row, and shakes on a dash and while the
// player is hurt.
#include "engine/Tween.h"
#include "world/WorldView.h"

#include <SFML/System/Vector2.hpp>

class Player;

// What the camera reads of the window, the settings and the controls in one frame.
struct CameraView
{
    sf::Vector2u windowSize; // the size of the window the world is drawn into
    float uiScale = 1.0f;    // the settings' UI scale
    bool dashHeld = false;   // Left Shift or the controller's dash button
    bool panelOpen = false;  // the inventory or a station panel is open
};

struct Camera
{
    float x = 0.0f;
    float y = 0.0f;
    float zoom = 0.0f;       // pixels per world unit
    float targetZoom = 0.0f; // the zoom the view eases toward
    bool shaking = false;
    Torvane::Tween zoomTween{};
    float shakeTime = 0.0f;
    float shakeAmplitude = 0.25f; // world units at the start of a shake
    float shakeDuration = 0.08f;  // seconds
    sf::Vector2u viewport;        // the window size of the last Init or Update
    float uiScale = 1.0f;         // the UI scale of the last Init or Update

    // The zoom when play starts, easing toward the settings' zoom.
    void Init(const CameraView& view, float cameraZoomSetting);
    // Puts the corner at a point (the player's position when play starts).
    void SetCorner(float cornerX, float cornerY);

    // Once a frame, before the world moves the player.
    void Update(float dt, const Player& player, int worldWidth, int worldHeight, const CameraView& view);

    // The frame's view transform: what the world, its entities and the player draw with. Its
    // corner lies on whole pixels: the camera's own, floored to the pixel.
    WorldView View() const;

    // The view's allowed zoom range for a window.
    static float MinZoom(const CameraView& view);
    static float MaxZoom(const CameraView& view);
};
