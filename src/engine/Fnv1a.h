#pragma once
// FNV-1a, 64 bits: the checksum a save's journal keeps of each file it stages.
#include <cstdint>
#include <string_view>

namespace Torvane
{
constexpr uint64_t Fnv1a(std::string_view bytes)
{
    uint64_t hash = 1469598103934665603ull;
    for (const char c : bytes)
    {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
} // namespace Torvane
