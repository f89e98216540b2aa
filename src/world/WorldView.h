#pragma once
// The one view transform of a frame: where the window looks into the world and at what zoom.
// The camera makes it once a frame; chunks, particles, drops, entities and the player draw with
// it and streaming asks it which chunks are in view. Nobody else turns cells into pixels.
//
// Cells are x right, y down; Box2D ("physics") units are the same size with y up.
#include <SFML/Graphics/Transform.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

// A rectangle of chunks, both ends included; empty when last < first.
struct ChunkRange
{
    int32_t firstX = 0, firstY = 0;
    int32_t lastX = -1, lastY = -1;

    bool Empty() const { return lastX < firstX || lastY < firstY; }
    bool Contains(int32_t cx, int32_t cy) const
    {
        return cx >= firstX && cx <= lastX && cy >= firstY && cy <= lastY;
    }
};

struct WorldView
{
    sf::Vector2f corner{};       // the window's top-left corner, in cells (y down)
    float zoom = 1.0f;           // pixels per cell
    sf::Vector2u viewport{};     // the window's size in pixels
    float uiScale = 1.0f;        // the settings' UI scale, for what is sized like the interface

    sf::Transform CellsToScreen() const;
    sf::Transform PhysicsToScreen() const; // y flipped
    sf::Vector2f CellToScreen(sf::Vector2f cell) const;
    sf::Vector2f ScreenToCell(sf::Vector2f pixel) const;
    // The chunks of `chunkSize` cells that the window shows at least partly, clipped to a world of
    // the given size in chunks.
    ChunkRange VisibleChunks(int32_t chunkSize, int32_t chunksWide, int32_t chunksHigh) const;
};
