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

    explicit WorldEntry(const std::filesystem::path& folder);

    // The row's answer to a mouse press, from the hover states of its buttons.
    WorldEntryAction OnClick();

    // The world's name: the folder's own name.
    const std::string& Name() const { return name; }

    Torvane::SpriteButton playButton;
    Torvane::SpriteButton renameButton;
    Torvane::SpriteButton deleteButton;
    Torvane::SpriteButton confirmButton;
    Torvane::TextInputBox renameBox;
    Torvane::UIText nameText;
    Torvane::UIText confirmText;
    bool deletePending = false;
    bool renameMode = false;
    std::filesystem::path folder;

private:
    std::string name;
};
