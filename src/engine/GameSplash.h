#pragma once
// The first screen of the program: a logo that fades in and out, then the intro movie, then the
// screen T. The intro music starts here and plays on, looped, through the menus. A key or a
// controller button skips the current phase; a movie that cannot be opened is skipped at once.
#include "Context.h"
#include "CurrentMusic.h"
#include "Easing.h"
#include "Game.h"
#include "GameState.h"
#include "Movie.h"
#include "ResourceManager.h"
#include "Tween.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <iostream>

namespace Torvane
{
template <class T> class GameSplash : public GameState
{
public:
    static constexpr const char* kLogo = "Splash/Mirandel.png";
    static constexpr const char* kMovie = "Assets/Splash/Brannoch.mov";
    static constexpr const char* kMusic = "Sounds/Musics/Biome/Mossgate - Lost in the woods.mp3";

    explicit GameSplash(const Context& context) : GameState("SplashScreen"), context(context) {}

    void Init() override
    {
        phase = 0;
        logo.setTexture(context.resources.GetTexture(kLogo), true);
        // Left as it plays when it already is the intro music.
        CurrentMusic::Play(kMusic);
        if (!movie.openFromFile(kMovie)) std::cout << "Failed to load Splash Intro." << std::endl;
        const sf::Vector2u size = logo.getTexture()->getSize();
        logo.setOrigin(size.x / 2.0f, size.y / 2.0f);
        logo.setColor(sf::Color(255, 255, 255, 0));
        logoFadeIn = Tween(InCubic, 0.0f, 255.0f, 2.0f);
        logoFadeOut = Tween(InCubic, 255.0f, 0.0f, 2.0f);
    }

    void OnResize(sf::Vector2u window) override
    {
        const float w = static_cast<float>(window.x);
        const float h = static_cast<float>(window.y);
        const sf::Vector2u t = logo.getTexture() ? logo.getTexture()->getSize() : sf::Vector2u();
        if (t.x > 0 && t.y > 0)
        {
            // The logo fills a 16:9 box as wide as itself, or as the window when narrower.
            float boxW = static_cast<float>(t.x);
            float boxH = static_cast<float>(static_cast<int>(boxW / 1.7777778f));
            if (boxW > w)
            {
                boxW = w;
                boxH = static_cast<float>(static_cast<int>(w / 1.7777778f));
            }
            if (boxH > h)
            {
                boxH = h;
                boxW = static_cast<float>(static_cast<int>(h * 1.7777778f));
            }
            logo.setScale(boxW / t.x, boxH / t.y);
        }
        logo.setPosition(w / 2.0f, h / 2.0f);
        movie.fit({0.0f, 0.0f, w, h}, true);
    }

    void HandleEvent(const sf::Event& event) override
    {
        if (event.type == sf::Event::KeyPressed || event.type == sf::Event::JoystickButtonPressed) Advance();
    }

    void Update(float dt) override
    {
        if (phase == 0)
        {
            if (!logoFadeIn.IsFinished())
            {
                logoFadeIn.Update(dt);
                logo.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(logoFadeIn.value)));
            }
            else if (!logoFadeOut.IsFinished())
            {
                logoFadeOut.Update(dt);
                logo.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(logoFadeOut.value)));
            }
            else
                Advance();
            return;
        }
        movie.update();
        if (movie.getStatus() == Movie::Stopped) Advance();
    }

    void Render(sf::RenderTarget& target) override
    {
        if (phase == 0)
            target.draw(logo);
        else
            target.draw(movie);
    }

    int phase = 0;
    Tween logoFadeIn;
    Tween logoFadeOut;
    Movie movie;
    sf::Sprite logo;

private:
    void Advance()
    {
        // Once the switch is asked for, further presses change nothing.
        if (phase >= 2) return;
        ++phase;
        logoFadeIn.progress = logoFadeIn.value = logoFadeIn.start;
        logoFadeOut.progress = logoFadeOut.value = logoFadeOut.start;
        if (phase == 1)
            movie.play();
        else
            context.game.RequestSwitch<T>();
    }

    Context context;
};
} // namespace Torvane
