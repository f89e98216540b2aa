#pragma once
// The collider a block gives one cell: a convex polygon placed in the cell. Block::Collider answers
// it for a cell's data byte; the cell's static body is made from it, and whatever asks whether a
// body stands inside a cell (the mobs) asks it too, so the two never disagree about a slab, a stair,
// a corner or a door.
#include <SFML/System/Vector2.hpp>

#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cstdint>

struct CellCollider
{
    // A box of the given half extents whose centre lies `offset` from the cell's centre.
    static CellCollider Box(b2Vec2 offset, float halfWidth, float halfHeight);
    // A triangle with its corners around the cell's centre.
    static CellCollider Triangle(b2Vec2 a, b2Vec2 b, b2Vec2 c);

    // Where the body of the cell (x, y) goes (cells, y down, in; Box2D units out).
    b2Vec2 BodyPosition(sf::Vector2i cell) const;
    // The polygon around the body's position.
    b2PolygonShape Shape() const;
    // Whether a circle (Box2D units) overlaps the collider of the cell (x, y).
    bool Overlaps(sf::Vector2i cell, b2Vec2 centre, float radius) const;
    // Whether a point (Box2D units) lies inside the collider of the cell (x, y).
    bool Contains(sf::Vector2i cell, b2Vec2 point) const;

    // All in Box2D units and orientation (y up).
    b2Vec2 offset{0.0f, 0.0f};       // the body's position from the cell's centre
    std::array<b2Vec2, 4> corners{}; // around the body's position
    int32_t count = 0;               // 3 or 4
    // Touches without holding anything (the portal the player walks into): nothing rests on it and
    // nothing is kept out of it.
    bool sensor = false;
};
