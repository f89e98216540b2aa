/*
 * Turns a mouse offset on the map image into a cell and that cell into tooltip text, with region
 * and chunk numbers taken as whole divisions by 256 and 32.
 */
#include "level/WorldMapTooltip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
int32_t Clamp(float v, uint32_t size)
{
    if (size == 0) return 0;
    const float last = static_cast<float>(size - 1);
    // A NaN offset (no mouse) lands on the first pixel.
    if (!(v >= 0.0f)) return 0;
    // On an image 1024 wide, 700.9 gives 700, while 1023.7, 5000 and infinity all give 1023.
    return static_cast<int32_t>(std::min(std::trunc(v), last));
}

std::string Format(const char* format, int a, int b)
{
    char line[64];
    std::snprintf(line, sizeof(line), format, a, b);
    return line;
}
} // namespace

MapPixel HoveredMapPixel(float offsetX, float offsetY, uint32_t width, uint32_t height)
{
    return {Clamp(offsetX, width), Clamp(offsetY, height)};
}

std::vector<std::string> MapTooltipLines(MapPixel pixel, const std::optional<MapChunkState>& chunk)
{
    // Cell (300, 70) reads as region (1, 0) and chunk (9, 2).
    std::vector<std::string> lines = {Format("Region: (%d, %d)", pixel.x / 256, pixel.y / 256),
                                      Format("Chunk: (%d, %d)", pixel.x / 32, pixel.y / 32)};
    if (chunk)
    {
        char line[64];
        std::snprintf(line, sizeof(line), "Chunk Loaded: (%d)", chunk->loaded ? 1 : 0);
        lines.emplace_back(line);
        std::snprintf(line, sizeof(line), "Chunk Dirty: (%d)", chunk->dirty ? 1 : 0);
        lines.emplace_back(line);
    }
    return lines;
}
