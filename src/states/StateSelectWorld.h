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
#include "engine/SaveTransaction.h"
#include "engine/SpriteButton.h"
#include "engine/UIText.h"
#include "states/MenuBackground.h"
#include "states/WorldEntry.h"
#include "world/WorldFolderCheck.h"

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
    // The failure was the refusal of a save that waited when the list was first made: it goes
    // once that save no longer waits (finished, or set aside).
    bool failureFromWaitingSave = false;
    bool failureWeighed = false;
    // A save journal was refused and kept aside when the list was made: said above the list.
    bool journalSetAside = false;
    Torvane::UIText journalText;
    // A save that could not be finished when the list was made (its journal stays in place): the
    // world it holds ("" for only the player's files). That world's row says so and is not
    // played or renamed; no world opens until the save is finished or set aside from that row.
    std::optional<std::string> unfinishedSave;
    // The files that save could not put in place, and why: told above the list with what the
    // player can do.
    std::vector<Torvane::SaveObstacle> saveObstacles;
    Torvane::UIText waitingText;
    // The world of the waiting save has no row (its folder is not there at all: on a disk that is
    // not connected, or gone for good): the notice offers the set-aside itself, after a
    // confirmation as a row does.
    Torvane::SpriteButton noticeAsideButton;
    Torvane::UIText noticeAsideText;
    bool noticeAsidePending = false;
    bool OffersSetAsideInNotice() const;
    // What became of the last thing the player asked here that could not simply be done (a delete
    // that failed, a save set aside, the tutorial refused): told above the list until the next.
    sf::String actionNotice;
    Torvane::UIText actionText;
    // What deletes cut short left when the list was made: worlds put back, and what could not be
    // removed or moved back, told for as long as it stays.
    sf::String deletesNotice;
    Torvane::UIText deletesText;
    // "Saves/Worlds" (or "Saves") is a link to a folder that cannot be reached (a disk not
    // connected): nothing is listed, made or copied there, and this says where it leads.
    std::optional<WorldFolderCheck::UnreachableLink> unreachable;
    Torvane::UIText unreachableText;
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
    // Finishes the deletes cut short, and sets what the player is told of them.
    void FinishCutDeletes();
    // The waiting save tried again from its world's row: true when it finished and the world opens.
    bool RetrySave(const std::string& worldName);
    void SetAsideSave(const std::string& worldName);
    bool IsWaitingForItsSave(const std::string& worldName) const;
    // Whether the waiting save's world has no row in the list.
    bool WaitingWorldHasNoRow() const;
    // The notice's set-aside label, fitted to its button.
    void FitNoticeAsideLabel();
    // Whether the waiting save may be set aside: its world is named, and what keeps it waiting is
    // not one of the player's own files (which setting it aside would have to finish).
    bool SaveCanBeSetAside() const;
    // Whether the row of the waiting save waits for the confirmation of its set-aside.
    bool AskingToSetAside() const;
    // The first of what keeps the save waiting that the player is told of: one of their own files
    // first, since nothing can be done without them.
    const Torvane::SaveObstacle* ShownObstacle() const;
    // The waiting save's notice: what and why, what the player can do; or, while its row waits
    // for the confirmation, what setting it aside loses.
    sf::String WaitingMessage() const;
    // Whether the list was refused a new world (a save waits, the worlds are out of reach): told.
    bool RefusedNewWorld();
    void Tell(const sf::String& notice);
    // Where the link to the worlds leads and why it cannot be reached, with what to do.
    sf::String UnreachableMessage() const;
    void Rebuild();
    size_t VisibleCount() const;
    // The failure's notice: what failed, then why.
    sf::String FailureMessage() const;

    Torvane::Context context;
};
