#pragma once
// The benchmarks' working folder: a folder under the system's temporary folder with the game's
// assets linked in and one saved world of size class 1, generated on the first run and reused.
#include "BenchServices.h"
#include "level/World.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace bench
{
inline void EnterWorldFolder(const char* folderName, const char* worldName)
{
    const auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // The link follows the build that runs: a folder left by another build (or one since removed)
    // would measure someone else's assets, or none.
    std::error_code ec;
    if (std::filesystem::is_symlink("Assets", ec) &&
        std::filesystem::read_symlink("Assets", ec) != std::filesystem::path(CINDRAKE_ASSETS_DIR))
        std::filesystem::remove("Assets", ec);
    if (!std::filesystem::exists(std::filesystem::symlink_status("Assets", ec)))
        std::filesystem::create_directory_symlink(CINDRAKE_ASSETS_DIR, "Assets", ec);
    if (std::filesystem::exists(std::string("Saves/Worlds/") + worldName + "/settings.bin")) return;
    std::cout << "Generating the benchmark world..." << std::endl;
    World world{BenchServices()};
    if (!world.Init(nullptr, nullptr, worldName, 20240611, 0, 1))
        std::cerr << "Could not create the benchmark world" << std::endl;
}

// The saves as they were when the world was made, kept beside them: a benchmark that plays the
// world puts them back before it starts, so that what it measures does not depend on where an
// earlier run left the player (or what it built). Call from the folder EnterWorldFolder entered.
inline void RestoreMadeSaves()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path made = "Saves.made";
    if (!fs::exists(made, ec))
    {
        fs::copy("Saves", made, fs::copy_options::recursive, ec);
        if (ec) std::cerr << "Could not keep the benchmark's saves: " << ec.message() << std::endl;
        return;
    }
    fs::remove_all("Saves", ec);
    fs::copy(made, "Saves", fs::copy_options::recursive, ec);
    if (ec) std::cerr << "Could not put the benchmark's saves back: " << ec.message() << std::endl;
}
} // namespace bench
