#include "states/WorldEntry.h"

#include "engine/Localization.h"
#include "engine/SoundPlayer.h"
#include "states/PlainSpriteButton.h"

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";

void Click()
{
    Torvane::SoundPlayer::Instance().Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
}
} // namespace

WorldEntry::WorldEntry(const std::filesystem::path& folder, const std::string& damageKey)
    : playButton(PlainSpriteButton("UI/SelectCreateWorld/Save.png")),
      renameButton(PlainSpriteButton("UI/SelectCreateWorld/Rename.png")),
      deleteButton(PlainSpriteButton("UI/SelectCreateWorld/Delete.png")),
      confirmButton(PlainSpriteButton("UI/SelectCreateWorld/Confirm.png")), folder(folder),
      name(folder.filename().string()), damageKey(damageKey)
{
    const sf::String shownName = sf::String::fromUtf8(name.begin(), name.end());
    renameBox = Torvane::TextInputBox(kFont, name, {0, 0}, false, 30);
    // The world's own name, never looked up: a world may well be named like a language key.
    renameBox.placeholder = shownName;
    renameBox.maxLength = kMaxNameLength;
    renameBox.activeColour = sf::Color(0x90, 0x90, 0x90, 0xFF);
    renameBox.value = name;
    nameText = Torvane::UIText(kFont, shownName, {0, 0}, 30);
    confirmText =
        Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.confirmdelete"), {0, 0}, 30, true);
    if (Damaged())
    {
        damageText = Torvane::UIText(kFont, Torvane::Localization::Get(damageKey), {0, 0}, 15);
        damageText.colour = sf::Color(0xE0, 0x50, 0x40, 0xFF);
    }
}

WorldEntryAction WorldEntry::OnClick()
{
    if (playButton.hovered && !renameMode)
    {
        // A world that cannot be opened is not started: it would only fail to load.
        if (Damaged()) return WorldEntryAction::None;
        Click();
        return WorldEntryAction::Play;
    }
    if (renameButton.hovered)
    {
        renameMode = !renameMode;
        renameBox.active = renameMode;
        if (renameMode) return WorldEntryAction::None;
        if (renameBox.value.empty()) return WorldEntryAction::None;
        Click();
        return WorldEntryAction::Rename;
    }
    if (confirmButton.hovered && deletePending)
    {
        Click();
        return WorldEntryAction::Delete;
    }
    if (deleteButton.hovered && !deletePending)
    {
        deletePending = true;
        Click();
        return WorldEntryAction::None;
    }
    // A click anywhere else ends both modes and commits a typed name. The box stops taking keys
    // too: it is no longer drawn, and typing into a hidden box would rename the world unseen.
    deletePending = false;
    renameMode = false;
    renameBox.active = false;
    return renameBox.value.empty() ? WorldEntryAction::None : WorldEntryAction::Rename;
}
