#pragma once
// The overlay that stops play: a darkened screen with a title and two buttons, resume and quit.
// `paused` is the sandbox's paused flag: while it is set the sandbox only updates this menu,
// draws the last picture of the world under it and sends mouse clicks here.
#include "engine/ImageButton.h"
#include "engine/UIText.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

class PauseMenu
{
public:
    // What a click did; the sandbox is gone after Quit.
    enum class Click
    {
        None,
        Resume,
        Quit
    };

    void Init();
    void Layout(sf::Vector2u size);
    // The buttons' hover with the pointer at `mouse` (window pixels); returns whether one of them
    // is hovered.
    bool Update(float dt, sf::Vector2i mouse);
    // Resume clears `paused` (with its click sound); Quit is the sandbox's to carry out: it saves
    // the player's data and asks for the main menu.
    Click OnClick();
    void Draw(sf::RenderTarget& target);
    // Says under the title that the save made on the way out failed (the player stays in the
    // world), and `why` under it (the file and the system's reason); cleared when play resumes,
    // so that the next quit tries the save again and warns again.
    void ShowSaveFailed(const sf::String& why = {});
    bool SaveFailedShown() const { return saveFailedShown; }
    // Play goes on, however the player asked for it (the resume button, Escape).
    void Resume();

    bool paused = false;
    sf::RectangleShape overlay;
    Torvane::UIText title;
    Torvane::UIText saveFailed;
    Torvane::UIText saveFailedReason; // the file and the system's reason, under the warning
    bool saveFailedShown = false;
    Torvane::ImageButton resumeButton;
    Torvane::ImageButton quitButton;

private:
    // The warning broken to the window's width, under the title.
    void PlaceSaveFailed();
    // The menu's unit (see Layout).
    static float Unit();
    sf::Vector2u size;
    sf::String reason;
};
