#pragma once
// The world list: the saved worlds under "Saves/Worlds", four rows at a time, each played,
// renamed or deleted from its row; a copy of the tutorial world; the way to world creation and
// back to the main menu.
//
// File-system failures (a folder that cannot be listed, renamed, removed or copied) are logged
// and leave the screen as it was: nothing here ends the game.
#include "engine/Context.h"
#include "engine/CursorSet.h"
#include "engine/GameState.h"
#include "engine/ImageButton.h"
#include "engine/SpriteButton.h"
#include "engine/UIText.h"
#include "states/MenuBackground.h"
#include "states/WorldEntry.h"

#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class StateSelectWorld : public Torvane::GameState
{
public:
    static constexpr uint32_t kRowsPerPage = 4;
    static constexpr const char* kWorldsFolder = "Saves/Worlds";
    static constexpr const char* kTutorialWorld = "Assets/TutorialWorld";

    // `failure`: why the world the player chose last could not be opened, shown above the list
    // until the player leaves the screen.
    explicit StateSelectWorld(const Torvane::Context& context, std::string failure = {});

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void HandleEvent(const sf::Event& event) override;
    void OnKeyPressed(const sf::Event::KeyEvent& key) override;
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;

    // The frame's update with the pointer at `mouse` (window pixels).
    void UpdateAt(float dt, sf::Vector2i mouse);

    // Scales and places the rows of the page on screen.
    void LayoutEntries();

    // A folder is listed as a world when it holds "settings.bin" (a damaged one is listed too).
    static bool IsWorldFolder(const std::filesystem::path& folder);

    MenuBackground menuBackground;
    sf::Sprite background;
    Torvane::SpriteButton createButton;
    Torvane::SpriteButton tutorialButton;
    Torvane::UIText createLabel;
    Torvane::UIText tutorialLabel;
    Torvane::UIText emptyText;
    Torvane::UIText failureText;
    std::string failure;
    // A save journal was refused and kept aside when the list was made: said above the list.
    bool journalSetAside = false;
    Torvane::UIText journalText;
    // A save that could not be finished when the list was made (its journal stays in place): the
    // world it holds ("" for only the player's files). That world's row says so and is not
    // played or renamed; no world opens until the save is finished.
    std::optional<std::string> unfinishedSave;
    // Another game holds the saves: no world is listed, nothing can be made, played, renamed or
    // deleted, and this says why. Asked again on every visit and on a press of a refused button.
    bool savesInUse = false;
    Torvane::UIText inUseText;
    Torvane::SpriteButton upArrow;
    Torvane::SpriteButton downArrow;
    Torvane::ImageButton backButton;
    uint32_t firstVisible = 0;
    std::vector<WorldEntry> worlds;
    // The unit the screen is laid out in and the height of the panel's centre (the window's
    // middle, or lower where notices at the top need the room), as the last layout set them.
    float unit = 1.0f;
    float centreY = 0.0f;
    Torvane::CursorSet cursors;
    int cursorIndex = 0;

private:
    // True when it asked for the loading screen (this screen goes once the click is handled).
    bool CopyTutorialWorld();
    // True when the list was rebuilt: the rows asked so far no longer exist.
    bool RenameWorld(WorldEntry& entry);
    void DeleteWorld(WorldEntry& entry);
    bool IsWaitingForItsSave(const std::string& worldName) const;
    void Rebuild();
    size_t VisibleCount() const;
    // The failure's notice: what failed, then why.
    sf::String FailureMessage() const;
    // A message broken into rows no wider than `width` at `size`, at its own line ends too.
    static sf::String Broken(const sf::String& message, const sf::Font& font, unsigned size, float width);

    Torvane::Context context;
};
