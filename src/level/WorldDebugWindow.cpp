// The world's part of the developer overlay's game-state window: counters, the world switches,
// the clock, and the world map with its read-out and its exports.
#include "level/World.h"

#include "engine/ImGuiSFML.h"
#include "entities/EntityList.h"
#include "entities/WorldPlayer.h"
#include "level/WorldMapTooltip.h"

#include <box2d/box2d.h>
#include <imgui.h>

#include <iostream>

namespace
{
// Draws the window afresh on each call, in ImGui's immediate mode, reading counters from the live
// map and entities. The checkboxes write straight into the world's own fields, so a change takes
// effect without an apply step. The map section is built only while its header is open, and the
// result is true only on the call in which the save button is pressed.
void Switch(const char* label, const char* id, bool& value)
{
    ImGui::Text("%s", label);
    ImGui::SameLine(0.0f, -1.0f);
    // The id starts with ##, so ImGui shows no second label but still tells the checkboxes apart.
    ImGui::Checkbox(id, &value);
}
} // namespace

bool World::DrawDebugWindow()
{
    int loaded = 0;
    for (const Region& region : map.Regions())
        for (const Chunk& chunk : region.chunks)
            if (chunk.loaded) ++loaded;
    ImGui::Text("Chunks Drawn: %d", static_cast<int>(chunksDrawn));
    ImGui::Text("Chunks Loaded: %d", loaded);
    ImGui::Text("Block Collisions: %d", static_cast<int>(entities->BlockColliders().size()));

    const Chunk* underPlayer = nullptr;
    if (const b2Body* body = player ? player->GetBody() : nullptr)
    {
        // Chunks are 32 cells wide, and Box2D's y is negated to get a row. A body at (70.5, -40.2)
        // gives cx = 70 / 32 = 2 and cy = -(-40 / 32) = 1.
        const int cx = static_cast<int>(body->GetPosition().x) / 32;
        const int cy = -(static_cast<int>(body->GetPosition().y) / 32);
        // The range is checked before narrowing, as a cast would wrap 65536 to 0 and pick the
        // wrong chunk.
        if (cx >= 0 && cy >= 0 && cx <= UINT16_MAX && cy <= UINT16_MAX)
            underPlayer = GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
    }
    if (underPlayer)
        ImGui::Text("Chunk Biome: %s", std::to_string(underPlayer->biome).c_str());
    else
        ImGui::Text("Chunk Biome: %s", "Unknown");

    Switch("Update World: ", "##UpdateMap", updateWorld);
    Switch("Run Block Updates: ", "##RunBlockUpdates", runBlockUpdates);
    Switch("Shaders: ", "##ShadersEnabled", shadersEnabled);
    Switch("Draw Collisions: ", "##DrawCollisions", drawCollisions);
    ImGui::Text("Time: %.0fd: %.0fh : %.0fm : %.0fs", static_cast<double>(lightMap.days),
                static_cast<double>(lightMap.hours), static_cast<double>(lightMap.minutes),
                static_cast<double>(lightMap.seconds));

    // While the header is closed, the map texture is not requested and no save can be asked for.
    if (!ImGui::CollapsingHeader("World Generation")) return false;

    ImGui::BeginChild("WorldMapView", ImGui::GetContentRegionAvail(), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // The picture is made from the map only now, when it is first shown.
    const sf::Texture& picture = GetWorldMapTexture();
    const sf::Vector2u size = picture.getSize();
    // Taken before the image is drawn, because drawing it moves the cursor. Subtracting this
    // corner from the mouse position gives a position within the picture, even when the view is
    // scrolled.
    const ImVec2 corner = ImGui::GetCursorScreenPos();
    ImGui::Image(Torvane::ImGuiSFML::TextureId(picture),
                 ImVec2(static_cast<float>(size.x), static_cast<float>(size.y)), ImVec2(0, 0), ImVec2(1, 1),
                 ImVec4(1, 1, 1, 1), ImVec4(0, 0, 0, 0));
    // This tests the last item submitted, so it must directly follow the image.
    if (ImGui::IsItemHovered())
    {
        const ImVec2 mouse = ImGui::GetMousePos();
        const MapPixel pixel = HoveredMapPixel(mouse.x - corner.x, mouse.y - corner.y, size.x, size.y);
        // Stays empty when there is no chunk at the pixel, and the tooltip lines are then made
        // without chunk state. Pixel (100, 40) looks up chunk (3, 1).
        std::optional<MapChunkState> state;
        if (const Chunk* chunk =
                GetChunk(static_cast<uint16_t>(pixel.x / 32), static_cast<uint16_t>(pixel.y / 32)))
            state = MapChunkState{chunk->loaded, chunk->layers[0].dirty || chunk->layers[1].dirty};
        ImGui::BeginTooltip();
        for (const std::string& line : MapTooltipLines(pixel, state))
            ImGui::TextUnformatted(line.c_str());
        ImGui::EndTooltip();
    }
    // ImGui needs this call whatever BeginChild returned.
    ImGui::EndChild();

    if (ImGui::Button("Export Image"))
        if (!map.Picture().saveToFile("map.png"))
            std::cout << "Failed to write the world map: map.png" << std::endl;
    // The save is the owner's to make: the world's cells go to disk only with the player's files.
    return ImGui::Button("Save Map");
}
