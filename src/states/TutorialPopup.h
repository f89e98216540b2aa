#pragma once
// The tutorial's hint pop-up: it slides in at the top right with the current step's hint, shows
// the "done" picture once the step's action is performed, and slides in the next hint when the
// tutorial moves on; after five minutes untouched it slides out. It only shows the tutorial's
// state: the steps advance whether or not it is shown.
#include "engine/MultilineText.h"
#include "engine/Tween.h"
#include "states/Tutorial.h"

#include <SFML/Graphics/Sprite.hpp>

class TutorialPopup
{
public:
    static constexpr const char* kWaiting = "UI/Tutorial_PopUp_2.png";
    static constexpr const char* kDone = "UI/Tutorial_PopUp_1.png";

    // Pictures, font, and the first hint for the tutorial's step.
    void Init(const Tutorial& tutorial, unsigned windowWidth);
    // A new hint (the key of step n; steps past the last keep the text) sliding in.
    void SetStep(unsigned n, unsigned windowWidth);
    void Layout(unsigned windowWidth);
    // The window changed width: the pop-up keeps to its right edge, mid-slide or not.
    void Resize(unsigned windowWidth);
    // Follows the tutorial (done picture, next hint), then slides.
    void Update(float dt, const Tutorial& tutorial, unsigned windowWidth);
    void Draw(sf::RenderTarget& target);

    // The language key of a step's hint; empty for the finished step and beyond.
    static const char* KeyOf(unsigned step);

    sf::Sprite popup;
    Torvane::MultilineText text;
    Torvane::Tween slide;
    float holdTime = 0.0f;
    bool showing = false;
    bool returning = false;
    bool doneImage = false;
    unsigned shownStep = 0;
    unsigned laidOutWidth = 0; // the window width the pop-up is placed for
};
