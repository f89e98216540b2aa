/*
 * Turns a folder tree on disk into nested ImGui nodes and buttons, and places a template when its
 * button is pressed. Draw refreshes the current sandbox and then starts ScanStructures at the
 * root; that method reads one level through List and calls itself for each open node. NameOf
 * converts the pressed file's path into the name the world is given.
 */
#include "states/ToolStructure.h"

#include "states/StateSandbox.h"

#include <imgui.h>

ToolStructure::ToolStructure(std::function<StateSandbox*()> sandbox)
    : DebugTool("Structure Tools"), sandbox(std::move(sandbox))
{
}

ToolStructure::Listing ToolStructure::List(const std::filesystem::path& folder)
{
    Listing listing;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // The error_code overloads report failure through ec instead of throwing. An error midway ends
    // the loop, and entries gathered so far stay in the listing.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    {
        std::error_code kind;
        if (it->is_directory(kind))
            listing.folders.push_back(it->path());
        else
            listing.files.push_back(it->path());
    }
    if (ec) listing.error = ec.message();
    return listing;
}

std::string ToolStructure::NameOf(const std::filesystem::path& file)
{
    std::string name = file.generic_string();
    // generic_string uses forward slashes on every platform, so this prefix matches on Windows
    // too. "Assets/Structures/Ruins/Tower.bin" becomes "Ruins/Tower"; a name under four characters
    // becomes empty, since the subtraction would wrap around.
    const std::string prefix = std::string(kFolder) + "/";
    if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
}

void ToolStructure::Draw(float /*dt*/)
{
    current = sandbox ? sandbox() : nullptr;
    if (!current || !current->IsReady() || !current->player.body)
    {
        ImGui::Text("Not in game!");
        return;
    }
    ImGui::Text("If your structure is being cut off (due to being too big),\n"
                "try increasing 'Simulation Distance' in the Settings menu");
    ImGui::Spacing();
    ScanStructures(kFolder);
}

void ToolStructure::ScanStructures(const std::filesystem::path& folder)
{
    const Listing listing = List(folder);
    if (!listing.error.empty())
    {
        ImGui::Text("Cannot read %s: %s", folder.generic_string().c_str(), listing.error.c_str());
        return;
    }
    // The full path serves as the node's identifier and the file name as its label. TreePop
    // belongs to open nodes alone.
    for (const std::filesystem::path& sub : listing.folders)
        if (ImGui::TreeNode(sub.generic_string().c_str(), "%s", sub.filename().string().c_str()))
        {
            ScanStructures(sub);
            ImGui::TreePop();
        }
    for (const std::filesystem::path& file : listing.files)
        if (ImGui::Button(file.filename().string().c_str()) && current && current->player.body)
        {
            const b2Vec2 p = current->player.body->GetPosition();
            const auto x = static_cast<int32_t>(p.x);
            // World y is negated to get a row: a body at (12.9, -57.8) gives cell 12, 57. Negative
            // results are refused before the unsigned casts, which would turn them into huge
            // cells.
            const auto y = -static_cast<int32_t>(p.y);
            if (x >= 0 && y >= 0)
                current->world.PlaceStructure(static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                              NameOf(file));
        }
}
