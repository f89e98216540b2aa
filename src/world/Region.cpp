/*
 * Builds a region's grid of chunks from its region coordinates, and turns those coordinates into a
 * file name and back into a yes-or-no check of a name.
 */
#include "world/Region.h"

#include <charconv>

Region::Region(uint32_t rx, uint32_t ry, BlockRegistry* blocks) : rx(rx), ry(ry)
{
    chunks.reserve(kSlots);
    // Coordinates are world-wide: region 1 covers chunks 8 to 15 on that axis.
    for (uint32_t cy = ry * kChunks; cy < ry * kChunks + kChunks; ++cy)
        for (uint32_t cx = rx * kChunks; cx < rx * kChunks + kChunks; ++cx)
            chunks.emplace_back(cx, cy, blocks);
}

std::string Region::FileName(uint32_t rx, uint32_t ry)
{
    return std::to_string(rx) + "_" + std::to_string(ry) + ".bin";
}

bool Region::IsFileName(std::string_view name)
{
    constexpr std::string_view kSuffix = ".bin";
    if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
    const size_t split = stem.find('_');
    if (split == std::string_view::npos) return false;
    uint32_t rx = 0, ry = 0;
    const std::string_view x = stem.substr(0, split), y = stem.substr(split + 1);
    const auto readX = std::from_chars(x.data(), x.data() + x.size(), rx);
    const auto readY = std::from_chars(y.data(), y.data() + y.size(), ry);
    // from_chars stops at the first non-digit without an error, so the end pointer must be checked
    // too; an empty or overflowing number sets ec.
    if (readX.ec != std::errc() || readX.ptr != x.data() + x.size()) return false;
    if (readY.ec != std::errc() || readY.ptr != y.data() + y.size()) return false;
    // "007_3.bin" parses as 7 and 3, but rebuilds as "7_3.bin" and is refused.
    return FileName(rx, ry) == name;
}
