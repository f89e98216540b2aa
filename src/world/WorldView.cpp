#include "world/WorldView.h"

#include <algorithm>
#include <cmath>

sf::Transform WorldView::CellsToScreen() const
{
    return sf::Transform(zoom, 0.0f, -corner.x * zoom, //
                         0.0f, zoom, -corner.y * zoom, //
                         0.0f, 0.0f, 1.0f);
}

sf::Transform WorldView::PhysicsToScreen() const
{
    // A physics point (x, y) is the cell point (x, -y).
    return sf::Transform(zoom, 0.0f, -corner.x * zoom,  //
                         0.0f, -zoom, -corner.y * zoom, //
                         0.0f, 0.0f, 1.0f);
}

sf::Vector2f WorldView::CellToScreen(sf::Vector2f cell) const
{
    // Subtracting first keeps the offset small before it is scaled: far into the world the
    // product of a cell and the zoom no longer holds a pixel's fraction.
    return {(cell.x - corner.x) * zoom, (cell.y - corner.y) * zoom};
}

sf::Vector2f WorldView::ScreenToCell(sf::Vector2f pixel) const
{
    if (zoom == 0.0f) return corner;
    return {pixel.x / zoom + corner.x, pixel.y / zoom + corner.y};
}

ChunkRange WorldView::VisibleChunks(int32_t chunkSize, int32_t chunksWide, int32_t chunksHigh) const
{
    ChunkRange range;
    if (!(zoom > 0.0f) || viewport.x == 0 || viewport.y == 0 || chunkSize <= 0 || chunksWide <= 0 ||
        chunksHigh <= 0 || !std::isfinite(corner.x) || !std::isfinite(corner.y))
        return range;
    // The window covers the cells [corner, corner + viewport / zoom), right and bottom ends open.
    const double side = chunkSize;
    const double left = corner.x;
    const double top = corner.y;
    const double right = left + static_cast<double>(viewport.x) / zoom;
    const double bottom = top + static_cast<double>(viewport.y) / zoom;
    // Clamped before the conversion: a view far off the world must not overflow the chunk index.
    auto index = [](double v, int32_t count)
    { return static_cast<int32_t>(std::clamp(v, -1.0, static_cast<double>(count))); };
    range.firstX = std::max(0, index(std::floor(left / side), chunksWide));
    range.firstY = std::max(0, index(std::floor(top / side), chunksHigh));
    range.lastX = std::min(chunksWide - 1, index(std::ceil(right / side) - 1.0, chunksWide));
    range.lastY = std::min(chunksHigh - 1, index(std::ceil(bottom / side) - 1.0, chunksHigh));
    return range;
}
