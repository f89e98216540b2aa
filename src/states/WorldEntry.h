#pragma once
// One row of the world list: the world's name on a play plate, a rename button, and a delete
// button that asks for a confirmation first. In rename mode the name is replaced by a text box.
// The row of a world whose last save could not be finished is neither played, renamed nor deleted:
// its plate tries the save again, and a button in place of the other two sets the save aside
// (after a confirmation).
#include "engine/SpriteButton.h"
#include "engine/TextInputBox.h"
#include "engine/UIText.h"

#include <filesystem>
#include <string>

enum class WorldEntryAction
{
    None = 0,
    Play = 1,
    Rename = 2,
    Delete = 3,
    Retry = 4,    // the row of a world whose last save waits was pressed: try finishing it again
    SetAside = 5, // that save is to be set aside (confirmed)
};

class WorldEntry
{
public:
    static constexpr uint32_t kMaxNameLength = 16;
    // The row is laid out around the centre of its plate (the play button), in the list's unit:
    // the name starts kNameLeft from the centre and keeps left of kNameRight, short of the plate's
    // divider before its play mark (at 148); so does the note of a damaged world under it.
    static constexpr float kNameLeft = -210.0f, kNameRight = 142.0f;

    // `damageKey`: the language key of what is wrong with a world that cannot be played, or empty.
    explicit WorldEntry(const std::filesystem::path& folder, const std::string& damageKey = {});

    // The row's answer to a mouse press, from the hover states of its buttons.
    WorldEntryAction OnClick();

    // Scales and places the row's buttons and texts with its plate's centre at `plate`, in the
    // list's `unit` (UIScale(1), or larger where the row's texts need it).
    void Layout(sf::Vector2f plate, float unit);
    // Sizes the name, or the text typed in its place, to keep on the plate: the row's name size,
    // smaller for a name too wide for it (never below the readable size).
    void FitName();

    // The world's name: the folder's own name.
    const std::string& Name() const { return name; }
    // A damaged world is shown with what is wrong, and cannot be played (it can be renamed or
    // deleted).
    bool Damaged() const { return !damageKey.empty(); }
    // Marks a world that mixes two saves as one whose kept save its plate tries to finish (the
    // world then opens); `why`, when given, says under the damage what keeps it from finishing.
    void SetKeptSave(const sf::String& why);
    bool TriesKeptSave() const { return triesKeptSave; }
    // Marks the row as the one whose last save waits; `canSetAside` offers the way out.
    void SetWaiting(bool canSetAside);
    bool Waiting() const { return waiting; }
    bool CanSetAside() const { return canSetAside; }
    // Ends a set-aside waiting for its confirmation.
    void CancelSetAside();

    Torvane::SpriteButton playButton;
    Torvane::SpriteButton renameButton;
    Torvane::SpriteButton deleteButton;
    Torvane::SpriteButton confirmButton;
    Torvane::TextInputBox renameBox;
    Torvane::UIText nameText;
    Torvane::UIText confirmText;
    Torvane::UIText damageText; // what is wrong with a damaged world, under its name
    Torvane::SpriteButton asideButton; // a waiting save's way out, in place of rename and delete
    Torvane::UIText asideText;         // its label: "Set aside", then the confirmation's
    bool asidePending = false;         // pressed once: the next press sets the save aside
    bool deletePending = false;
    bool renameMode = false;
    std::filesystem::path folder;

private:
    float RoomForName() const { return (kNameRight - kNameLeft) * unit; }
    void PlaceName(Torvane::UIText& text, unsigned size);

    sf::Vector2f plate;
    float unit = 1.0f;
    void FitAsideLabel();

    std::string name;
    std::string damageKey;
    bool waiting = false;
    bool canSetAside = false;
    bool triesKeptSave = false;
};
