#include "world/Region.h"

Region::Region(uint32_t rx, uint32_t ry, BlockRegistry* blocks) : rx(rx), ry(ry)
{
    chunks.reserve(kSlots);
    for (uint32_t cy = ry * kChunks; cy < ry * kChunks + kChunks; ++cy)
        for (uint32_t cx = rx * kChunks; cx < rx * kChunks + kChunks; ++cx)
            chunks.emplace_back(cx, cy, blocks);
}

std::string Region::FileName(uint32_t rx, uint32_t ry)
{
    return std::to_string(rx) + "_" + std::to_string(ry) + ".bin";
}
