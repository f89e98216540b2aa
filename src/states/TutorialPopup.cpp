#include "states/TutorialPopup.h"

#include "engine/Easing.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"

namespace
{
constexpr const char* kKeys[] = {
    "tutorial.move",   "tutorial.jump",      "tutorial.breaktree", "tutorial.block",     "tutorial.blockbg",
    "tutorial.craft",  "tutorial.buttontri", "tutorial.mold",      "tutorial.mine",      "tutorial.furnace",
    "tutorial.minebg", "tutorial.kill",      "tutorial.eat",       "tutorial.skilltree",
};
constexpr float kHold = 300.0f;
} // namespace

const char* TutorialPopup::KeyOf(unsigned step)
{
    return step < std::size(kKeys) ? kKeys[step] : "";
}

void TutorialPopup::Init(const Tutorial& tutorial, unsigned windowWidth)
{
    popup.setTexture(Torvane::ResourceManager::Instance().GetTexture(kWaiting), true);
    text = Torvane::MultilineText("Fonts/Rexlia-Rg.ttf", "", {0, 0});
    SetStep(tutorial.step, windowWidth);
}

void TutorialPopup::SetStep(unsigned n, unsigned windowWidth)
{
    shownStep = n;
    showing = true;
    holdTime = kHold;
    if (n < std::size(kKeys))
        text.SplitEscapedLines(Torvane::Localization::Get(kKeys[n]));
    else if (n == Tutorial::kFinished)
        text.SplitEscapedLines("");
    Layout(windowWidth);
}

void TutorialPopup::Layout(unsigned windowWidth)
{
    laidOutWidth = windowWidth;
    const float width = static_cast<float>(windowWidth);
    slide = Torvane::Tween(Torvane::OutExpo, width, width - (popup.getGlobalBounds().width + 2.0f), 3.0f);
    popup.setPosition(width, 17.0f);
    text.position = {width + Torvane::UIScale(10.0f), 17.0f + Torvane::UIScale(15.0f) - 5.0f};
    text.SetCharacterSize(static_cast<unsigned>(Torvane::UIScale(20.0f)));
}

void TutorialPopup::Resize(unsigned windowWidth)
{
    // Both ends of the slide are measured from the window's right edge: they move, and the pop-up
    // with them, by the change of width; the slide goes on from where it was.
    const float shift = static_cast<float>(windowWidth) - static_cast<float>(laidOutWidth);
    laidOutWidth = windowWidth;
    slide.start += shift;
    slide.target += shift;
    slide.progress += shift;
    slide.value += shift;
    popup.move(shift, 0.0f);
    text.position = {text.position.x + shift, 17.0f + Torvane::UIScale(15.0f) - 5.0f};
    text.SetCharacterSize(static_cast<unsigned>(Torvane::UIScale(20.0f)));
}

void TutorialPopup::Update(float dt, const Tutorial& tutorial, unsigned windowWidth)
{
    // The hints were turned on during play: the pop-up is built now.
    if (!popup.getTexture())
    {
        Init(tutorial, windowWidth);
        return;
    }
    if (windowWidth != laidOutWidth) Resize(windowWidth);
    if (tutorial.step != shownStep)
    {
        returning = false;
        doneImage = false;
        SetStep(tutorial.step, windowWidth);
    }
    else if (tutorial.advancePending && !doneImage)
    {
        // The step's action was performed: show it, and bring the pop-up back if it had gone.
        doneImage = true;
        returning = false;
    }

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
    popup.setPosition(slide.value - 15.0f, popup.getPosition().y);
    text.position.x = slide.value - 12.0f + Torvane::UIScale(10.0f);
}

void TutorialPopup::Draw(sf::RenderTarget& target)
{
    if (!showing) return;
    popup.setTexture(Torvane::ResourceManager::Instance().GetTexture(doneImage ? kDone : kWaiting));
    target.draw(popup);
    text.Draw(target);
}
