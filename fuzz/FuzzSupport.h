#pragma once
// What every fuzz target shares: a private scratch folder as the working directory (the loaders
// read and write paths relative to it, and refused files are moved aside there), a quiet console,
// and a way to put the input where a loader looks for its file.
#include "items/ModelServices.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzing
{
// Once per process: makes the scratch folder (paths given on the command line must therefore be
// absolute; scripts/fuzz passes them so), enters it and silences std::cout and std::cerr (the
// loaders log every refused file; the sanitizers write to the descriptor directly). Returns true
// so that it can initialise a static.
bool Setup();

// The services a target hands the model: the resource cache, a silent sound player and a random
// source with a fixed seed, for the life of the process, with the items the target made; no
// block registry.
ModelServices Services(const ItemRegistry& items);

// Writes the bytes to `path` (relative to the scratch folder), making its folders.
void WriteInput(const std::filesystem::path& path, const uint8_t* data, size_t size);

// Empties the scratch folder, so each input starts from the same state.
void ClearScratch();

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
} // namespace fuzzing

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
