#pragma once
// One row of the world list: the world's name on a play plate, a rename button, and a delete
// button that asks for a confirmation first. In rename mode the name is replaced by a text box.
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
};

class WorldEntry
{
public:
    static constexpr uint32_t kMaxNameLength = 16;

    // `damageKey`: the language key of what is wrong with a world that cannot be played, or empty.
    explicit WorldEntry(const std::filesystem::path& folder, const std::string& damageKey = {});

    // The row's answer to a mouse press, from the hover states of its buttons.
    WorldEntryAction OnClick();

    // The world's name: the folder's own name.
    const std::string& Name() const { return name; }
    // A damaged world is shown with what is wrong, and cannot be played (it can be renamed or
    // deleted).
    bool Damaged() const { return !damageKey.empty(); }

    Torvane::SpriteButton playButton;
    Torvane::SpriteButton renameButton;
    Torvane::SpriteButton deleteButton;
    Torvane::SpriteButton confirmButton;
    Torvane::TextInputBox renameBox;
    Torvane::UIText nameText;
    Torvane::UIText confirmText;
    Torvane::UIText damageText; // what is wrong with a damaged world, under its name
    bool deletePending = false;
    bool renameMode = false;
    std::filesystem::path folder;

private:
    std::string name;
    std::string damageKey;
};
