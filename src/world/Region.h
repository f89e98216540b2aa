#pragma once
// 8x8 chunks stored together in one region file "{rx}_{ry}.bin" of 64 fixed-size slots.
#include "world/Chunk.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Region
{
public:
    static constexpr int kChunks = 8; // chunks per side
    static constexpr int kSlots = kChunks * kChunks;
    static constexpr int kCellBytes = 9;                              // id and data of the three layers
    static constexpr int kSlotBytes = 9 + kCellBytes * Chunk::kCells; // 9225
    static constexpr long kFileBytes = static_cast<long>(kSlotBytes) * kSlots; // 590400

    // The 64 chunks in slot order: row by row, each with its three empty layers, reading their
    // cells by `blocks` (see Chunk).
    Region(uint32_t rx, uint32_t ry, BlockRegistry* blocks = nullptr);

    static std::string FileName(uint32_t rx, uint32_t ry);
    // Whether `name` is one FileName makes ("12_3.bin": decimal, no sign, no leading zero).
    static bool IsFileName(std::string_view name);

    std::vector<Chunk> chunks;
    uint32_t rx = 0;
    uint32_t ry = 0;
    // The file on disk is shorter than its 64 slots: only chunks that were read whole from it are
    // written back, in place, so what is left of the others stays as it is.
    bool shortFile = false;
};
