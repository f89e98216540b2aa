#include "states/StateLoading.h"

#include "engine/DrawnTexts.h"
#include "engine/Easing.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "states/StateSandbox.h"
#include "states/TextPlate.h"

#include <cmath>
#include <iostream>

namespace
{
// The status text's size for a 1920 x 1080 window, and its font.
constexpr float kStatusSize = 30.0f;
constexpr const char* kStatusFont = "Fonts/Rexlia-Rg.ttf";

// The screen's unit: UIScale(1), or larger where the status text would be too small to read
// (small windows at a small interface size).
float Unit(const sf::Text* status)
{
    const float unit = Torvane::UIScale(1.0f);
    return status && status->getFont() ? Torvane::ReadableUnit(unit, kStatusSize, *status->getFont()) : unit;
}
} // namespace

StateLoading::StateLoading(const Torvane::Context& context, std::string worldName, int32_t seed,
                           bool bonusChest, int32_t sizeClass)
    : GameState("Loading Screen"), worldName(std::move(worldName)), seed(seed), bonusChest(bonusChest),
      sizeClass(sizeClass), context(context)
{
}

void StateLoading::Init()
{
    background.Init(context.game.DisplaySize());

    // Without its file the line is simply not shown, as with the cache's empty font.
    if (!statusFont.loadFromFile(std::string("Assets/") + kStatusFont))
        std::cout << "Failed to load Font: " << kStatusFont << std::endl;
    statusText = std::make_unique<sf::Text>(Torvane::Localization::Get("loading.loading"), statusFont,
                                            static_cast<unsigned>(kStatusSize));
    textSlot.Open();

    throbbers.clear();
    sf::Texture& grass = context.resources.GetTexture("Item/Block/Floor/Grass.png");
    for (int i = 0; i < kThrobbers; ++i)
    {
        auto throbber = std::make_shared<LoadingThrobber>();
        throbber->sprite.setTexture(grass, true);
        throbber->tween = Torvane::Tween(Torvane::InOutElastic, 0.0f, 1.0f, 0.75f);
        throbbers.push_back(std::move(throbber));
    }

    StartBackgroundLoad();
}

void StateLoading::StartBackgroundLoad()
{
    // The task reads these members, and this screen as the status, by reference; this screen
    // stays current until the task has ended.
    LoadingStatus& status = *this;
    context.game.RequestSwitchAsync<StateSandbox>(worldName, seed, bonusChest, sizeClass, status);
}

void StateLoading::SetText(const std::string& key)
{
    textSlot.Offer(key);
}

const char* StateLoading::LongWaitKey(float elapsed)
{
    if (elapsed >= kVeryLongTime) return "loading.verylongtime";
    if (elapsed >= kLongTime) return "loading.longtime";
    if (elapsed >= kSomeTime) return "loading.sometime";
    return nullptr;
}

void StateLoading::OnResize(sf::Vector2u size)
{
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float s = Unit(statusText.get());

    background.Resize(size);
    pictureDue = true;
    textPosition = {w / 2.0f, h / 2.0f + 100.0f * s};
    // Sized in whole pixels rather than scaled down from its 30: a scaled text keeps the letters it
    // has at 30 and comes out smaller than a text of its size (and blurred).
    if (statusText) statusText->setCharacterSize(Torvane::TextSize(kStatusSize * s, *statusText->getFont()));

    for (auto& throbber : throbbers)
        throbber->sprite.setScale(s / 2.0f, s / 2.0f);
    if (throbbers.empty()) return;
    const float gap = 20.0f * s;
    const float step = gap + throbbers.front()->sprite.getGlobalBounds().width;
    const float n = static_cast<float>(throbbers.size());
    for (size_t i = 0; i < throbbers.size(); ++i)
        throbbers[i]->basePosition = {w / 2.0f - (n * step - gap) / 2.0f + static_cast<float>(i) * step,
                                      h / 2.0f};
}

void StateLoading::UpdateWave(float dt)
{
    if (throbbers.empty()) return;
    if (!waveRunning)
    {
        // The icons rise one after another...
        for (size_t i = 0; i < throbbers.size(); ++i)
            if (i == 0 || throbbers[i - 1]->tween.IsFinished()) throbbers[i]->tween.Update(dt);
        for (const auto& throbber : throbbers)
            if (!throbber->tween.IsFinished()) return;
        waveRunning = true;
        waveIndex = 0;
        throbbers[0]->tween.Reverse();
        return;
    }
    // ...then each one turns back in turn, one at a time.
    LoadingThrobber& current = *throbbers[waveIndex];
    current.tween.Update(dt);
    if (!current.tween.IsFinished()) return;
    ++waveIndex;
    if (waveIndex >= throbbers.size())
        waveRunning = false;
    else
        throbbers[waveIndex]->tween.Reverse();
}

void StateLoading::Update(float dt)
{
    clock += dt;
    background.Update(dt);

    // The task's newest status, shown here on the thread that draws it, in the next picture.
    if (std::optional<std::string> key = textSlot.Take(); key && statusText)
    {
        statusText->setString(Torvane::Localization::Get(*key));
        elapsed = 0.0f;
        pictureDue = true;
    }

    UpdateWave(dt);

    if (statusText && elapsed < kVeryLongTime)
    {
        elapsed += dt;
        if (const char* key = LongWaitKey(elapsed))
        {
            pictureDue = pictureDue || statusText->getString() != Torvane::Localization::Get(key);
            statusText->setString(Torvane::Localization::Get(key));
        }
    }
}

bool StateLoading::HasNewPicture() const
{
    return pictureDue || static_cast<int64_t>(clock * kPicturesPerSecond) != drawnPeriod;
}

void StateLoading::Render(sf::RenderTarget& target)
{
    drawnPeriod = static_cast<int64_t>(clock * kPicturesPerSecond);
    pictureDue = false;
    background.DrawAll(target);

    const float s = Unit(statusText.get());
    if (statusText)
    {
        const sf::FloatRect bounds = statusText->getLocalBounds();
        statusText->setOrigin(bounds.left + bounds.width / 2.0f, bounds.top + bounds.height / 2.0f);
        statusText->setPosition(textPosition);
        statusText->setFillColor(sf::Color::White);
        // On a plate: the scenes behind it run from a white beach to a black cave.
        target.draw(plates::Under(*statusText, 3.0f * s));
        Torvane::DrawTextWithShadow(target, *statusText, 3.0f * s, sf::Color(0, 0, 0, 170));
    }

    const float lift = 64.0f * s;
    for (auto& throbber : throbbers)
    {
        throbber->sprite.setPosition(throbber->basePosition.x,
                                     throbber->basePosition.y - lift * throbber->tween.value);
        target.draw(throbber->sprite);
    }
}
