#include "states/PauseMenu.h"

#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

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
    saveFailedShown = false;
    resumeButton = Torvane::ImageButton(kFont, "UI/Pause/Resume.png", "pausemenu.resume", {0.0f, 0.0f});
    quitButton = Torvane::ImageButton(kFont, "UI/Pause/Quit.png", "mainmenu.quit", {0.0f, 0.0f});
}

void PauseMenu::Layout(sf::Vector2u size)
{
    // The menu's unit: UIScale(1), or larger where the notice of a failed save, its smallest text,
    // would be too small to read (small windows at a small interface size). The title, the buttons
    // and the room between them keep their proportions to it.
    const float s = Torvane::ReadableUnit(Torvane::UIScale(1.0f), kSmallestText,
                                          Torvane::ResourceManager::Instance().GetFont(kFont));
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    overlay.setSize({w, h});
    title.SetPosition({w / 2.0f, h / 2.0f - s * 150.0f});
    title.SetCharacterSize(Torvane::TextSize(s * 50.0f, title));
    saveFailed.SetPosition({w / 2.0f, h / 2.0f - s * 80.0f});
    saveFailed.SetCharacterSize(Torvane::TextSize(s * kSmallestText, saveFailed));
    resumeButton.SetPosition({w / 2.0f, h / 2.0f});
    resumeButton.SetSize(Torvane::TextSize(s * 30.0f, resumeButton.label));
    quitButton.SetPosition({w / 2.0f, h / 2.0f + s * 70.0f});
    quitButton.SetSize(Torvane::TextSize(s * 30.0f, quitButton.label));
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
        paused = false;
        saveFailedShown = false;
        return Click::Resume;
    }
    return quitButton.hovered ? Click::Quit : Click::None;
}

void PauseMenu::Draw(sf::RenderTarget& target)
{
    target.draw(overlay);
    title.Draw(target);
    if (saveFailedShown) saveFailed.Draw(target);
    target.draw(resumeButton.background);
    resumeButton.label.Draw(target);
    target.draw(quitButton.background);
    quitButton.label.Draw(target);
}

void PauseMenu::ShowSaveFailed()
{
    paused = true;
    saveFailedShown = true;
}
