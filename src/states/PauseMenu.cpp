#include "states/PauseMenu.h"

#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";
// The notice of a failed save, the menu's smallest text, in pixels for a 1920 x 1080 window.
constexpr float kSmallestText = 22.0f;
} // namespace

void PauseMenu::Init()
{
    overlay.setFillColor(sf::Color(0, 0, 0, 170));
    title = Torvane::UIText(kFont, Torvane::Localization::Get("pausemenu.title"), {0.0f, 0.0f}, 30, true);
    saveFailed = Torvane::UIText(kFont, Torvane::Localization::Get("pausemenu.savefailed"), {0.0f, 0.0f}, 20, true);
    saveFailed.colour = sf::Color(255, 110, 90);
    saveFailed.text.setFillColor(saveFailed.colour);
    saveFailedReason = Torvane::UIText(kFont, "", {0.0f, 0.0f}, 20, true);
    saveFailedReason.colour = saveFailed.colour;
    saveFailedShown = false;
    resumeButton = Torvane::ImageButton(kFont, "UI/Pause/Resume.png", "pausemenu.resume", {0.0f, 0.0f});
    quitButton = Torvane::ImageButton(kFont, "UI/Pause/Quit.png", "mainmenu.quit", {0.0f, 0.0f});
}

float PauseMenu::Unit()
{
    return Torvane::ReadableUnit(Torvane::UIScale(1.0f), kSmallestText,
                                 Torvane::ResourceManager::Instance().GetFont(kFont));
}

void PauseMenu::Layout(sf::Vector2u size)
{
    // The menu's unit: UIScale(1), or larger where the notice of a failed save, its smallest text,
    // would be too small to read (small windows at a small interface size). The title, the buttons
    // and the room between them keep their proportions to it.
    const float s = Unit();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    overlay.setSize({w, h});
    title.SetPosition({w / 2.0f, h / 2.0f - s * 150.0f});
    title.SetCharacterSize(Torvane::TextSize(s * 50.0f, title));
    resumeButton.SetPosition({w / 2.0f, h / 2.0f});
    resumeButton.SetSize(Torvane::TextSize(s * 30.0f, resumeButton.label));
    quitButton.SetPosition({w / 2.0f, h / 2.0f + s * 70.0f});
    quitButton.SetSize(Torvane::TextSize(s * 30.0f, quitButton.label));
    this->size = size;
    PlaceSaveFailed();
}

bool PauseMenu::Update(float dt, sf::Vector2i mouse)
{
    resumeButton.Update(dt, mouse);
    quitButton.Update(dt, mouse);
    return resumeButton.hovered || quitButton.hovered;
}

PauseMenu::Click PauseMenu::OnClick()
{
    if (resumeButton.hovered)
    {
        Torvane::SoundPlayer::Instance().Play("Sounds/UI/Click.ogg", Torvane::SoundType::UI, 1.0f);
        Resume();
        return Click::Resume;
    }
    return quitButton.hovered ? Click::Quit : Click::None;
}

void PauseMenu::Draw(sf::RenderTarget& target)
{
    target.draw(overlay);
    title.Draw(target);
    if (saveFailedShown)
    {
        saveFailed.Draw(target);
        saveFailedReason.Draw(target);
    }
    target.draw(resumeButton.background);
    resumeButton.label.Draw(target);
    target.draw(quitButton.background);
    quitButton.label.Draw(target);
}

void PauseMenu::ShowSaveFailed(const sf::String& why)
{
    paused = true;
    saveFailedShown = true;
    reason = why;
    PlaceSaveFailed();
}

void PauseMenu::Resume()
{
    paused = false;
    saveFailedShown = false;
}

void PauseMenu::PlaceSaveFailed()
{
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float s = Unit();
    const unsigned characterSize = Torvane::TextSize(s * kSmallestText, saveFailed);
    const float width = w - 2.0f * s * 20.0f;
    const float gap = characterSize / 3.0f;
    const auto fill = [&](Torvane::UIText& text, const sf::String& message)
    {
        text.SetCharacterSize(characterSize);
        if (const sf::Font* font = text.text.getFont())
            text.SetString(Torvane::BreakText(message, *font, characterSize, width));
        return message.isEmpty() ? 0.0f : text.text.getGlobalBounds().height + characterSize / 10.0f;
    };
    const float warningHeight = fill(saveFailed, Torvane::Localization::Get("pausemenu.savefailed"));
    const float reasonHeight = fill(saveFailedReason, reason);
    const float height = warningHeight + (reasonHeight > 0.0f ? gap + reasonHeight : 0.0f);
    // Around its place under the title, as far as the room between the title and the resume
    // button allows: nearer the button while the title leaves room, never over the title.
    const sf::FloatRect titleBox = title.text.getGlobalBounds();
    const float below = titleBox.top + titleBox.height + title.size / 10.0f + gap;
    const float above = resumeButton.background.getGlobalBounds().top - gap;
    float top = h / 2.0f - s * 80.0f - height / 2.0f;
    top = std::max(std::min(top, above - height), below);
    const auto place = [&](Torvane::UIText& text, float at)
    {
        text.SetPosition({w / 2.0f, at});
        const sf::FloatRect bounds = text.text.getGlobalBounds();
        text.SetPosition({w / 2.0f, at + (at - bounds.top)});
    };
    place(saveFailed, top);
    place(saveFailedReason, top + warningHeight + gap);
}
