#pragma once
// Registry of asset generators. Each generator writes one family of files under Assets/.
// Generators run in parallel threads, so a generator writes only its own files and keeps no
// shared mutable state.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen
{
using GeneratorFn = std::function<void(const std::filesystem::path& assets)>;

struct Generator
{
    std::string name;
    GeneratorFn run;
};

std::vector<Generator>& Generators();
// Generators that need the others' files (and the working folder to themselves): they run one
// after the other once every other generator has finished.
std::vector<Generator>& LastGenerators();

struct Register
{
    Register(std::string name, GeneratorFn fn);
    Register(std::string name, GeneratorFn fn, bool last);
};

// Full path of an asset below the Assets folder, with its parent folders created.
std::filesystem::path Prepare(const std::filesystem::path& assets, const std::string& relPath);
} // namespace assetgen

// Defines and registers a generator:  ASSETGEN(ui_buttons, "UI buttons") { ...uses `assets`... }
#define ASSETGEN(id, title)                                                                                  \
    static void assetgen_##id(const std::filesystem::path& assets);                                          \
    static const assetgen::Register assetgen_reg_##id(title, &assetgen_##id);                                \
    static void assetgen_##id(const std::filesystem::path& assets)

// Defines and registers a generator of the last pass.
#define ASSETGEN_LAST(id, title)                                                                             \
    static void assetgen_##id(const std::filesystem::path& assets);                                          \
    static const assetgen::Register assetgen_reg_##id(title, &assetgen_##id, true);                          \
    static void assetgen_##id(const std::filesystem::path& assets)
