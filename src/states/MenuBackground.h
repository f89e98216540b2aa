#pragma once
// The scenery behind the menu screens: one of seven scenes picked at random by weight, its
// layers scrolling sideways at different speeds, a new pick every 10 seconds cross-faded in over
// one second. The scene on screen, the scroll and the switch timer are shared by every screen
// for the whole run, so moving from one menu screen to the next keeps the picture going.
#include "engine/Tween.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class MenuBackground
{
public:
    struct Entry
    {
        std::string name;
        int weight;
    };

    static constexpr uint32_t kNone = 0xFFFFFFFF;
    static constexpr float kSwitchSeconds = 10.0f;
    static constexpr float kScrollSpeed = 15.0f; // pixels per second at 1920 x 1080, back layer
    static constexpr const char* kFolder = "Sprites/WorldBackgrounds/";

    // Shows the scene already on screen, or picks the first one of the run, for a window of
    // `size`.
    void Init(sf::Vector2u size);
    // Scales every layer so that the first one covers a window of that size; the scenes shown
    // later are scaled for it too.
    void Resize(sf::Vector2u size);
    void Update(float dt);
    // Draws one list of layers, each tiled twice across its own width.
    void Draw(sf::RenderTarget& target, std::vector<sf::Sprite>& list);
    // The scene, then the incoming one on top while it fades in.
    void DrawAll(sf::RenderTarget& target);

    // Shows scene `index` (the first one at once, any later one by a cross-fade).
    void Load(uint32_t index);
    // A scene index drawn by weight.
    uint32_t PickRandom() const;

    // The scene whose running weight sum first exceeds r (r in [0, total weight)); 0 when none.
    static uint32_t PickIndex(const std::vector<Entry>& entries, int r);
    // The layer files of a scene in `folder`: the regular files whose names begin with the scene's
    // name, sorted by name, which is back to front. Empty when the folder cannot be listed.
    static std::vector<std::string> LayerFiles(const std::filesystem::path& folder, const std::string& scene);
    static const std::vector<Entry>& DefaultEntries();

    // Shared by every menu background for the whole run.
    struct Shared
    {
        uint32_t shownIndex = kNone;
        float scroll = 0.0f;
        float switchTimer = 0.0f;
    };
    static Shared& State();

    std::vector<Entry> entries;
    std::vector<sf::Sprite> layers;         // back to front
    std::vector<sf::Sprite> incomingLayers; // the scene fading in, empty otherwise
    Torvane::Tween crossFade;
    sf::Vector2u windowSize; // as last given to Init or Resize
};
