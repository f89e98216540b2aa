#pragma once
// The view onto the world: x and y are the view's top-left corner in Box2D units (y pointing up),
// zoom is the size of one cell in pixels. A cell (cx, cy) is drawn at
// ((cx - x) * zoom, (cy + y) * zoom) in window pixels.
struct Camera
{
    float x = 0.0f;
    float y = 0.0f;
    float zoom = 64.0f;
};
