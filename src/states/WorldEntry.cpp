#include "states/WorldEntry.h"

#include "engine/Localization.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "states/PlainSpriteButton.h"

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";

// The sizes of the row's texts in 1920 x 1080 pixels.
constexpr float kNameSize = 25.0f, kNoteSize = 15.0f;

void Click()
{
    Torvane::SoundPlayer::Instance().Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
}
} // namespace

WorldEntry::WorldEntry(const std::filesystem::path& folder, const std::string& damageKey)
    : playButton(PlainSpriteButton("UI/SelectCreateWorld/Save.png")),
      renameButton(PlainSpriteButton("UI/SelectCreateWorld/Rename.png")),
      deleteButton(PlainSpriteButton("UI/SelectCreateWorld/Delete.png")),
      confirmButton(PlainSpriteButton("UI/SelectCreateWorld/Confirm.png")),
      asideButton(PlainSpriteButton("UI/SelectCreateWorld/Confirm.png")), folder(folder),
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
        // Light enough to read anywhere on the row's plate.
        damageText.colour = sf::Color(0xFF, 0xB0, 0xA0, 0xFF);
    }
    asideText = Torvane::UIText(kFont, Torvane::Localization::Get("selectworld.aside"), {0, 0}, 30, true);
}

void WorldEntry::SetKeptSave(const sf::String& why)
{
    triesKeptSave = true;
    if (!why.isEmpty()) damageText.SetString(Torvane::Localization::Get(damageKey) + "\n" + why);
}

void WorldEntry::SetWaiting(bool offerSetAside)
{
    waiting = true;
    canSetAside = offerSetAside;
    CancelSetAside();
}

void WorldEntry::CancelSetAside()
{
    asidePending = false;
    asideText.SetString(Torvane::Localization::Get("selectworld.aside"));
    FitAsideLabel();
}

void WorldEntry::FitAsideLabel()
{
    // On its button, at the size of the delete confirmation or smaller where the words are longer.
    const sf::FloatRect button = asideButton.sprite.getGlobalBounds();
    if (const sf::Font* font = asideText.text.getFont())
        asideText.SetCharacterSize(Torvane::FittingSize(asideText.text.getString(), *font,
                                                        Torvane::TextSize(kNoteSize * unit, *font),
                                                        button.width - 8.0f * unit));
    asideText.SetPosition(asideButton.sprite.getPosition());
}

void WorldEntry::Layout(sf::Vector2f at, float u)
{
    plate = at;
    unit = u;
    for (Torvane::SpriteButton* button : {&playButton, &renameButton, &deleteButton, &confirmButton})
        button->SetScale(u);
    playButton.sprite.setPosition(at);
    renameButton.sprite.setPosition(at.x + 265.0f * u, at.y);
    deleteButton.sprite.setPosition(at.x + 325.0f * u, at.y);
    confirmButton.sprite.setPosition(at.x + 295.0f * u, at.y);
    confirmText.SetCharacterSize(Torvane::TextSize(kNoteSize * u, confirmText));
    confirmText.SetPosition({at.x + 295.0f * u, at.y});
    asideButton.SetScale(u);
    asideButton.sprite.setPosition(at.x + 295.0f * u, at.y);
    FitAsideLabel();

    const unsigned n = Torvane::TextSize(kNameSize * u, nameText);
    renameBox.unit = u;
    renameBox.background.setScale(n / 30.0f, n / 30.0f);
    FitName();
    if (const sf::Font* font = damageText.text.getFont())
        damageText.SetCharacterSize(Torvane::FittingSize(
            damageText.text.getString(), *font, Torvane::TextSize(kNoteSize * u, *font), RoomForName()));
    // Under the name as it is at the row's size, whatever size the name itself takes, clear of the
    // shadow of its lowest letters.
    damageText.SetPosition({at.x + kNameLeft * u, at.y - n / 2.0f + n + 6.0f * u});
}

void WorldEntry::PlaceName(Torvane::UIText& text, unsigned size)
{
    text.SetCharacterSize(size);
    // Centred on the plate's height at any size.
    text.SetPosition({plate.x + kNameLeft * unit, plate.y - size / 2.0f});
}

void WorldEntry::FitName()
{
    const unsigned n = Torvane::TextSize(kNameSize * unit, nameText);
    if (const sf::Font* font = nameText.text.getFont())
        PlaceName(nameText, Torvane::FittingSize(nameText.text.getString(), *font, n, RoomForName()));
    // The rename box shows what is typed, or the name while nothing is.
    const sf::String typed = renameBox.value.empty()
                                 ? renameBox.placeholder
                                 : sf::String::fromUtf8(renameBox.value.begin(), renameBox.value.end());
    if (const sf::Font* font = renameBox.label.text.getFont())
        PlaceName(renameBox.label, Torvane::FittingSize(typed, *font, n, RoomForName()));
    renameBox.SetPosition(renameBox.label.position);
}

WorldEntryAction WorldEntry::OnClick()
{
    if (waiting)
    {
        // Neither played, renamed nor deleted while its save waits: its files are that save's.
        if (playButton.hovered)
        {
            CancelSetAside();
            Click();
            return WorldEntryAction::Retry;
        }
        if (canSetAside && asideButton.hovered)
        {
            Click();
            if (asidePending)
            {
                CancelSetAside();
                return WorldEntryAction::SetAside;
            }
            asidePending = true;
            asideText.SetString(Torvane::Localization::Get("selectworld.aside.sure"));
            FitAsideLabel();
            return WorldEntryAction::None;
        }
        CancelSetAside();
        return WorldEntryAction::None;
    }
    if (playButton.hovered && !renameMode)
    {
        // A world that cannot be opened is not started: it would only fail to load. One whose
        // kept save may be finished by now tries that first.
        if (Damaged() && triesKeptSave)
        {
            Click();
            return WorldEntryAction::Retry;
        }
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
