#include "states/TutorialPopup.h"

#include "engine/Easing.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr const char* kKeys[] = {
    "tutorial.move",   "tutorial.jump",      "tutorial.breaktree", "tutorial.block",     "tutorial.blockbg",
    "tutorial.craft",  "tutorial.buttontri", "tutorial.mold",      "tutorial.mine",      "tutorial.furnace",
    "tutorial.minebg", "tutorial.kill",      "tutorial.eat",       "tutorial.skilltree",
};
constexpr float kHold = 300.0f;
constexpr float kSlideSeconds = 3.0f;
// In UI pixels: the text's start from the picture's left edge, and the room the badge at the
// picture's right end takes.
constexpr float kTextInset = 10.0f;
constexpr float kBadgeRoom = 50.0f;
// The hint's character size, in pixels for a 1920 x 1080 window.
constexpr float kHintSize = 20.0f;
} // namespace

const char* TutorialPopup::KeyOf(unsigned step)
{
    return step < std::size(kKeys) ? kKeys[step] : "";
}

float TutorialPopup::Unit(float x) const
{
    // In a small window the pop-up is drawn no smaller than where its hint is readable: picture
    // and text keep their proportions, so the hint is broken into the same lines.
    const float unit = Torvane::UIScale(1.0f, laidOut.window, laidOut.uiScale);
    const sf::Font* font = text.line.text.getFont();
    return x * (font ? Torvane::ReadableUnit(unit, kHintSize, *font) : unit);
}

void TutorialPopup::Init(const Tutorial& tutorial, const Screen& screen)
{
    popup.setTexture(Torvane::ResourceManager::Instance().GetTexture(kWaiting), true);
    text = Torvane::MultilineText("Fonts/Rexlia-Rg.ttf", "", {0, 0});
    SetStep(tutorial.step, screen, tutorial.leavingCamp);
}

void TutorialPopup::SetStep(unsigned n, const Screen& screen, bool leavingCamp)
{
    // The player has just left the camp: the tutorial is over, and the pop-up says so.
    const bool justOver = n == Tutorial::kFinished && shownLeaving;
    shownStep = n;
    shownLeaving = leavingCamp;
    over = justOver;
    showing = true;
    holdTime = kHold;
    if (leavingCamp)
    {
        // The way out stays told until the player is out, however long that takes.
        hint = Torvane::MultilineText::SplitLines(Torvane::Localization::Get(kLeaveKey));
        holdTime = std::numeric_limits<float>::infinity();
    }
    else if (n < std::size(kKeys))
        hint = Torvane::MultilineText::SplitLines(Torvane::Localization::Get(kKeys[n]));
    else if (justOver)
    {
        // Said on the done picture, and only for a few seconds.
        hint = Torvane::MultilineText::SplitLines(Torvane::Localization::Get(kOverKey));
        holdTime = kOverHold;
        doneImage = true;
    }
    else if (n == Tutorial::kFinished)
        hint.clear();
    Layout(screen);
}

void TutorialPopup::Fit()
{
    popup.setScale(Unit(1.0f), Unit(1.0f));
    text.SetCharacterSize(Torvane::TextSize(Unit(kHintSize), text.line));
    text.lines = hint;
    wrapped = false;
}

void TutorialPopup::Wrap()
{
    wrapped = true;
    const sf::Font* font = text.line.text.getFont();
    // The text starts a little in from the picture's left edge and stops short of the badge at
    // its right end.
    const float room = popup.getGlobalBounds().width - 3.0f - Unit(kTextInset + kBadgeRoom);
    text.lines.clear();
    for (const sf::String& line : hint)
    {
        if (!font)
        {
            text.lines.push_back(line);
            continue;
        }
        // Word by word, a word wider than the room cut where it must.
        for (sf::String& part : Torvane::BreakLines(line, *font, text.characterSize, room))
            text.lines.push_back(std::move(part));
    }
}

void TutorialPopup::Layout(const Screen& screen)
{
    laidOut = screen;
    const float width = static_cast<float>(screen.window.x);
    Fit();
    slide = Torvane::Tween(Torvane::OutExpo, width, width - (popup.getGlobalBounds().width + 2.0f),
                           kSlideSeconds);
    // Just past the window's right edge, until the first update slides it in.
    popup.setPosition(width, top);
    text.position = {width + Unit(kTextInset), top + Unit(15.0f) - 5.0f};
}

void TutorialPopup::Resize(const Screen& screen)
{
    // Both ends of the slide are measured from the window's right edge and the picture's width:
    // they are measured again, and the slide goes on from the same share of its way.
    const bool finished = slide.IsFinished();
    const float way = slide.target - slide.start;
    const float done = way != 0.0f ? (slide.progress - slide.start) / way : 1.0f;
    laidOut = screen;
    const float width = static_cast<float>(screen.window.x);
    Fit();
    const float out = width, in = width - (popup.getGlobalBounds().width + 2.0f);
    slide = returning ? Torvane::Tween(Torvane::OutExpo, in, out, kSlideSeconds)
                      : Torvane::Tween(Torvane::OutExpo, out, in, kSlideSeconds);
    slide.progress = finished ? slide.target : slide.start + done * (slide.target - slide.start);
    slide.Update(0.0f);
    Place();
}

void TutorialPopup::Update(float dt, const Tutorial& tutorial, const Screen& screen)
{
    // The hints were turned on during play: the pop-up is built now.
    if (!popup.getTexture())
    {
        Init(tutorial, screen);
        return;
    }
    if (!(screen == laidOut)) Resize(screen);
    if (tutorial.step != shownStep || tutorial.leavingCamp != shownLeaving)
    {
        returning = false;
        doneImage = false;
        SetStep(tutorial.step, screen, tutorial.leavingCamp);
    }
    else if (tutorial.advancePending && !doneImage)
    {
        // The step's action was performed: show it, and bring the pop-up back if it had gone.
        doneImage = true;
        returning = false;
    }

    if (!wrapped) Wrap();
    if (!showing) return;
    slide.Update(dt);
    if (slide.IsFinished())
    {
        if (!returning)
        {
            holdTime -= dt;
            if (holdTime <= 0.0f)
            {
                slide.Reverse();
                returning = true;
            }
        }
        else
            showing = false;
    }
    Place();
}

void TutorialPopup::KeepBelow(float bottom)
{
    top = std::max(bottom, 0.0f) + kMargin;
    popup.setPosition(popup.getPosition().x, top);
    text.position.y = top + Unit(15.0f) - 5.0f;
}

void TutorialPopup::Place()
{
    popup.setPosition(slide.value - 15.0f, top);
    text.position = {slide.value - 12.0f + Unit(kTextInset), top + Unit(15.0f) - 5.0f};
}

void TutorialPopup::Draw(sf::RenderTarget& target)
{
    if (!showing) return;
    if (!wrapped) Wrap();
    popup.setTexture(Torvane::ResourceManager::Instance().GetTexture(doneImage ? kDone : kWaiting));
    target.draw(popup);
    text.Draw(target);
}
