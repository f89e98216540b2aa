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
    // The buttons' hover; returns whether one of them is hovered.
    bool Update(float dt);
    bool Update(float dt, sf::Vector2i mouse);
    // Resume clears `paused`; Quit saves the player's data and goes back to the main menu, after
    // which neither this menu nor the sandbox may be touched.
    Click OnClick();
    void Draw(sf::RenderTarget& target);

    bool paused = false;
    sf::RectangleShape overlay;
    Torvane::UIText title;
    Torvane::ImageButton resumeButton;
    Torvane::ImageButton quitButton;
};
