#pragma once
// A quick PNG writer for the large sheets (player sprite sheets, full-screen effects).
// sf::Image::saveToFile tries every row filter at a high compression level, which costs seconds on
// the multi-megapixel sheets; zlib with the "up" filter writes the same pixels several times faster.
#include "Paint.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen
{
// Writes width x height RGBA8 pixels (rows top to bottom) as a PNG, creating folders.
// Throws std::runtime_error on failure.
void WritePng(const std::filesystem::path& file, unsigned width, unsigned height, const uint8_t* rgba);

// A canvas scaled up by `scale` with nearest neighbour.
void WritePng(const std::filesystem::path& file, const Canvas& canvas, int scale = 4);
} // namespace assetgen
