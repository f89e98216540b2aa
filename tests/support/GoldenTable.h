#pragma once
// Golden data tables under tests/data/: tab-separated rows, one per line; lines starting with "#"
// name the columns and are skipped. The tests compare what the game registers against them, row
// by row, so that a changed damage, count or name shows up as a diff of one line.
#include <charconv>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace testsupport
{
// The rows of tests/data/<name>, each split at its tabs (an empty last field is kept).
std::vector<std::vector<std::string>> ReadGoldenTable(const std::string& name);

// Joins fields with tabs, the way a golden row is written.
std::string JoinRow(const std::vector<std::string>& fields);

// The unqualified class name of a dynamic type ("BlockTerrain", "ItemSummonCrab").
std::string ClassName(const std::type_info& type);

// A number as the golden files write it: the shortest text that reads back to the same value,
// without an exponent (2.5, 0, 1000000000).
template <class T> std::string Num(T value)
{
    char buffer[64];
    std::to_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    else
        r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}
} // namespace testsupport
