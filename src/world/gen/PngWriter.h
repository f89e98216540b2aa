#pragma once
// Writes 8-bit palette PNG files. A world picture has a few dozen colours and long runs of one
// colour, so one byte per pixel through zlib at a low level is far quicker than a true-colour
// encoder, and the file reads back with the same colours anywhere.
#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace PngWriter
{
// Fills `out` with the palette indices of row y (width bytes).
using RowSource = std::function<void(int y, uint8_t* out)>;

// The whole PNG file in memory: palette (at most 256 opaque colours), then the rows from `rows`.
// Empty when the arguments make no image (a size of 0, no palette or more than 256 colours).
std::string EncodeIndexed(int width, int height, const std::vector<sf::Color>& palette, const RowSource& rows,
                          int level = 1);

// Encodes and writes the file. On failure prints "Failed to open file for writing: " and the path
// (or the failing step) and returns false.
bool WriteIndexed(const std::filesystem::path& file, int width, int height,
                  const std::vector<sf::Color>& palette, const RowSource& rows, int level = 1);
} // namespace PngWriter
