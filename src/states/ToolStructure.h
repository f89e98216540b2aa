#pragma once
// The developer tool "Structure Tools": lists the structure templates under "Assets/Structures"
// as a tree of folders and files (read again every frame) and stamps the chosen one into the
// played world at the player's cell.
#include "engine/DebugTool.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class StateSandbox;

class ToolStructure : public Torvane::DebugTool
{
public:
    static constexpr const char* kFolder = "Assets/Structures";

    explicit ToolStructure(std::function<StateSandbox*()> sandbox);

    void Draw(float dt) override;
    // One folder level as tree nodes (subfolders first) and buttons; recurses into open nodes.
    void ScanStructures(const std::filesystem::path& folder);

    // The entries of a folder, subfolders first, each group in directory order; empty (and
    // `error` set) when the folder cannot be read.
    struct Listing
    {
        std::vector<std::filesystem::path> folders;
        std::vector<std::filesystem::path> files;
        std::string error;
    };
    static Listing List(const std::filesystem::path& folder);
    // The template name of a file below "Assets/Structures/": its path from there, without the
    // last four characters (".bin").
    static std::string NameOf(const std::filesystem::path& file);

private:
    std::function<StateSandbox*()> sandbox;
    StateSandbox* current = nullptr;
};
