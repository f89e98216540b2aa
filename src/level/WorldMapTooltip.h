#pragma once
// What the world map view of the developer window tells about the pixel under the mouse: one
// pixel per cell, so the pixel names the cell, its region and its chunk.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MapPixel
{
    int32_t x = 0;
    int32_t y = 0;
};

// The chunk's state where it exists.
struct MapChunkState
{
    bool loaded = false;
    bool dirty = false; // its main or wall layer waits to be redrawn
};

// The hovered pixel for a mouse offset from the image's top-left corner: truncated and kept on
// the image, so the last column answers even a fraction past it.
MapPixel HoveredMapPixel(float offsetX, float offsetY, uint32_t width, uint32_t height);
// The tooltip's lines for a pixel; the chunk lines only when the chunk exists.
std::vector<std::string> MapTooltipLines(MapPixel pixel, const std::optional<MapChunkState>& chunk);
