/*
 * Builds a cell's convex collider and places it in Box2D space, so that the overlap and point
 * tests use the same shape and unrotated position.
 */
#include "world/blocks/CellCollider.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>

CellCollider CellCollider::Box(b2Vec2 offset, float halfWidth, float halfHeight)
{
    CellCollider c;
    c.offset = offset;
    // Corners run counterclockwise from the bottom left.
    c.corners = {b2Vec2(-halfWidth, -halfHeight), b2Vec2(halfWidth, -halfHeight),
                 b2Vec2(halfWidth, halfHeight), b2Vec2(-halfWidth, halfHeight)};
    c.count = 4;
    return c;
}

CellCollider CellCollider::Triangle(b2Vec2 a, b2Vec2 b, b2Vec2 c)
{
    CellCollider t;
    // The fourth corner is filler: count 3 keeps Shape from passing it on.
    t.corners = {a, b, c, b2Vec2(0.0f, 0.0f)};
    t.count = 3;
    return t;
}

b2Vec2 CellCollider::BodyPosition(sf::Vector2i cell) const
{
    // Cells count y down, Box2D up, hence the sign change: cell (3, 5) with offset (0, -0.25)
    // lands at (3.5, -5.75).
    return b2Vec2(static_cast<float>(cell.x) + 0.5f + offset.x,
                  -static_cast<float>(cell.y) - 0.5f + offset.y);
}

b2PolygonShape CellCollider::Shape() const
{
    b2PolygonShape polygon;
    polygon.Set(corners.data(), count);
    return polygon;
}

bool CellCollider::Overlaps(sf::Vector2i cell, b2Vec2 centre, float radius) const
{
    const b2PolygonShape polygon = Shape();
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Transform at(BodyPosition(cell), b2Rot(0.0f));
    const b2Transform circleAt(centre, b2Rot(0.0f));
    return b2TestOverlap(&polygon, 0, &circle, 0, at, circleAt);
}

bool CellCollider::Contains(sf::Vector2i cell, b2Vec2 point) const
{
    const b2Transform at(BodyPosition(cell), b2Rot(0.0f));
    return Shape().TestPoint(at, point);
}
