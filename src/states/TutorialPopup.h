#pragma once
// The tutorial's hint pop-up: it slides in at the top right with the current step's hint, shows
// the "done" picture once the step's action is performed, and slides in the next hint when the
// tutorial moves on; after five minutes untouched it slides out. It only shows the tutorial's
// state: the steps advance whether or not it is shown.
//
// The picture and its text are sized with the interface, and the pop-up keeps below whatever is
// shown at the top centre of the window (a boss's health bar), so that it never covers it.
#include "engine/MultilineText.h"
#include "engine/Tween.h"
#include "states/Tutorial.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

class TutorialPopup
{
public:
    static constexpr const char* kWaiting = "UI/Tutorial_PopUp_2.png";
    static constexpr const char* kDone = "UI/Tutorial_PopUp_1.png";
    // Room between the pop-up and the window's top edge, or what it keeps below.
    static constexpr float kMargin = 17.0f;

    // What the pop-up is laid out for: the window's size and the interface size.
    struct Screen
    {
        sf::Vector2u window{1280, 720};
        float uiScale = 1.0f;
        bool operator==(const Screen&) const = default;
    };

    static constexpr const char* kLeaveKey = "tutorial.leave";
    static constexpr const char* kOverKey = "tutorial.over";
    // How long the line that the tutorial is over stays, once slid in.
    static constexpr float kOverHold = 8.0f;

    // Pictures, font, and the first hint for the tutorial's step.
    void Init(const Tutorial& tutorial, const Screen& screen);
    // A new hint sliding in: the key of step n, or the way out of the camp while the player is
    // leaving it; past the last step none (steps further on keep the text), except right after
    // the way out, when the tutorial is said to be over for a few seconds.
    void SetStep(unsigned n, const Screen& screen, bool leavingCamp = false);
    void Layout(const Screen& screen);
    // The window or the interface size changed: the pop-up keeps to the window's right edge,
    // mid-slide or not.
    void Resize(const Screen& screen);
    // Follows the tutorial (done picture, next hint), then slides.
    void Update(float dt, const Tutorial& tutorial, const Screen& screen);
    // The lowest edge of what is drawn at the top centre of the window this frame (0 for
    // nothing): the pop-up goes under it, and back up to the top once it is gone.
    void KeepBelow(float bottom);
    void Draw(sf::RenderTarget& target);

    // The picture's rectangle where it stands now; its text lies on it.
    sf::FloatRect Frame() const { return popup.getGlobalBounds(); }
    // A size given for a 1920 x 1080 window, for the window laid out for (no smaller than where
    // the hint is readable).
    float Unit(float x) const;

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
    bool shownLeaving = false; // the way out of the camp is shown
    bool over = false;         // the line that the tutorial is over is shown
    Screen laidOut;            // the screen the pop-up is placed for
    float top = kMargin;
    std::vector<sf::String> hint; // the hint's own lines, before they are broken to fit

private:
    // Picture and text where the slide and the top put them.
    void Place();
    // Sizes the picture and the text for the screen laid out for; the hint's lines are broken
    // again before they are next shown.
    void Fit();
    // Breaks the hint's lines at spaces so that each fits on the picture, clear of its badge. It
    // measures text with the font, so it runs on the main thread only (Update and Draw), never on
    // the loading task that runs Init while the loading screen draws with the same font.
    void Wrap();
    bool wrapped = false;
};
