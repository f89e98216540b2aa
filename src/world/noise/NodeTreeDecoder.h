#pragma once
// Turns an encoded node tree into the flat program the kernels evaluate.
#include "world/noise/NoiseProgram.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace FastNoise::detail
{
// Strict standard Base64 (A-Z a-z 0-9 + /, '=' padding, length a multiple of 4, unused bits zero).
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

struct DecodedProgram
{
    std::vector<ProgramNode> nodes;
    int32_t root = -1;
};

// Reads the node records of a decoded byte stream. Fails on any malformed or unsupported input.
std::optional<DecodedProgram> DecodeNodeRecords(const std::vector<uint8_t>& bytes);
} // namespace FastNoise::detail
