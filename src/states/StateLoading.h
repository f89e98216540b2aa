#pragma once
// The loading screen, current while the sandbox of a world is built on the background task: the
// menu background, a status line that the task changes as it goes, a wave running along a row
// of six bouncing grass blocks, and reassuring texts when one stage takes long.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/Tween.h"
#include "states/LoadingTextSlot.h"
#include "states/MenuBackground.h"
#include "world/LoadingStatus.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class StateLoading : public Torvane::GameState, public LoadingStatus
{
public:
    struct LoadingThrobber
    {
        sf::Sprite sprite;
        sf::Vector2f basePosition; // the sprite is drawn above it
        Torvane::Tween tween;      // 0 at rest, 1 up
    };

    static constexpr int kThrobbers = 6;
    // Seconds one stage may take before the status line is replaced by a long-wait text.
    static constexpr float kSomeTime = 30.0f;
    static constexpr float kLongTime = 120.0f;
    static constexpr float kVeryLongTime = 180.0f;
    // New pictures a second at most. The background and the wave move smoothly at this rate, and
    // every picture drawn under software rendering takes the processor from the load.
    static constexpr float kPicturesPerSecond = 30.0f;

    StateLoading(const Torvane::Context& context, std::string worldName, int32_t seed, bool bonusChest,
                 int32_t sizeClass);

    void Init() override;
    void OnResize(sf::Vector2u size) override;
    void Update(float dt) override;
    void Render(sf::RenderTarget& target) override;
    // True when a picture is due (kPicturesPerSecond), the status line changed or the window was
    // resized since the last one drawn.
    bool HasNewPicture() const override;

    // Shows the text of a language key and restarts the stage clock. Safe from the loading task:
    // the key is handed over and applied by the next Update. Does nothing before Init.
    void SetText(const std::string& key) override;

    // The long-wait text for a stage that has run `elapsed` seconds, or null below 30 s.
    static const char* LongWaitKey(float elapsed);

    const sf::Text* StatusText() const { return statusText.get(); }
    float Elapsed() const { return elapsed; }
    bool HasPendingText() const { return textSlot.HasPending(); }

    MenuBackground background;
    // The status line's font is this screen's own, read from the file: a font is changed as it is
    // used (each new character or size is added to it), and the loading task lays out the sandbox's
    // texts with the cache's fonts meanwhile. Two threads in one font break it.
    sf::Font statusFont;
    std::unique_ptr<sf::Text> statusText;
    sf::Vector2f textPosition;
    float elapsed = 0.0f;
    std::vector<std::shared_ptr<LoadingThrobber>> throbbers;
    bool waveRunning = false;
    uint32_t waveIndex = 0;
    std::string worldName;
    int32_t seed;
    bool bonusChest;
    int32_t sizeClass;

protected:
    // Starts building the sandbox on the loading task (the last step of Init), handing it this
    // screen as its status.
    virtual void StartBackgroundLoad();

    Torvane::Context context;

private:
    void UpdateWave(float dt);

    // Seconds the screen has run, and the picture period of the last picture drawn (-1: none).
    double clock = 0.0;
    int64_t drawnPeriod = -1;
    bool pictureDue = true;

    LoadingTextSlot textSlot;
};
