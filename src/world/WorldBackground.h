#pragma once
// The picture behind the terrain: full-window layers that scroll sideways with the player at
// different speeds, chosen by the player's depth and the biome of the player's chunk, with a
// one-second cross-fade from one set to the next. While the Creator lives, two star fields drawn
// through a shader that bends towards the player take their place.
#include "engine/Tween.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class WorldSettings;
struct WorldView;
namespace sf
{
class RenderTarget;
}

enum class BackgroundKind : uint32_t
{
    Sky = 0,
    Plains = 1,
    Mountains = 2,
    Ocean = 3,
    Beach = 4,
    Caves = 5,
    Deep_Caves = 6,
    Hell = 7,
    Creator = 8,
};

// Where the player is, as the background needs it.
struct BackgroundInput
{
    float x = 0.0f;    // body x, physics units
    float y = 0.0f;    // body y, physics units (the row is -y)
    int32_t biome = 6; // the biome of the player's chunk; 6 (plains) when there is none
    bool creatorAlive = false;
};

namespace Torvane
{
class ResourceManager;
}

class WorldBackground
{
public:
    // `resources`: where the pictures come from; it outlives the background.
    explicit WorldBackground(Torvane::ResourceManager& resources) : resources(resources) {}

    static constexpr const char* kFolder = "Sprites/WorldBackgrounds/";
    static constexpr float kFadeSeconds = 1.0f;
    // Threads reading a background's layers when it is chosen (it has four at most).
    static constexpr unsigned kLayerReaders = 4;

    // The files of a kind start with its name ("Deep_Caves" for Deep_Caves); empty for Creator.
    static const char* KindName(BackgroundKind kind);
    // The background wanted at a row (cells, down) in a biome.
    static BackgroundKind Choose(float row, int32_t biome, bool creatorAlive, const WorldSettings& settings);
    // The layer files of a kind in a folder, sorted by name (back to front). Empty when the folder
    // cannot be listed.
    static std::vector<std::string> LayerFiles(const std::filesystem::path& folder, BackgroundKind kind);
    // Where a layer of width w is drawn (and again at offset - w) for the player at x: layer 0
    // moves with the player, layer i > 0 three times i as fast, wrapped into [0, w).
    static float LayerOffset(size_t layer, float playerX, float width, float uiScale);

    // Every picture of the folder, as the texture cache names them.
    static std::vector<std::filesystem::path> PicturePaths();
    // The pictures Init shows: the sky's layers.
    static std::vector<std::filesystem::path> FirstPicturePaths();
    // Shows the sky, or `first` whole, with no fade. The other kinds' pictures are read when first
    // shown (or warmed beforehand).
    void Init(sf::Vector2u windowSize, BackgroundKind first = BackgroundKind::Sky);
    // Scales every layer to cover the window, cropped on one axis.
    void OnResize(sf::Vector2u size);
    // Runs the fade and asks for the background the player's place wants.
    void Update(float dt, const BackgroundInput& input, const WorldSettings& settings);
    // Starts the change to a kind unless it is shown or a fade runs (the next update asks again).
    void SetBackground(BackgroundKind kind);
    // Everything: the current layers and the incoming ones over them while the fade runs, or the
    // star fields.
    void Draw(sf::RenderTarget& target, const WorldView& view);
    void DrawLayers(sf::RenderTarget& target, std::vector<sf::Sprite>& layers, float uiScale);

    BackgroundKind Kind() const { return kind; }
    bool Fading() const { return !fade.IsFinished(); }
    // The incoming set's alpha during a fade.
    uint8_t FadeAlpha() const;
    const std::vector<sf::Sprite>& Current() const { return current; }
    const std::vector<sf::Sprite>& Incoming() const { return incoming; }
    // False when the star shader could not be used: the stars are then drawn plain.
    bool StarShaderReady() const { return starShaderReady; }

private:
    void LoadStars();
    // The rows at the top of a layer's picture that no pixel shows through, less a margin for a
    // smoothed picture; worked out from its pixels once per texture.
    unsigned ClearTop(const sf::Texture& texture);

    Torvane::ResourceManager& resources;
    std::vector<sf::Sprite> current;
    std::vector<sf::Sprite> incoming;
    sf::RectangleShape starsA;
    sf::RectangleShape starsB;
    // Made when the stars first show: a shader needs the graphics context.
    std::unique_ptr<sf::Shader> shaderA;
    std::unique_ptr<sf::Shader> shaderB;
    Torvane::Tween fade;
    BackgroundKind kind = BackgroundKind::Sky;
    bool starShaderReady = false;
    bool starsPending = false;
    sf::Vector2u windowSize{0, 0};
    float playerX = 0.0f;
    // By texture: the layers' textures live as long as the background.
    std::unordered_map<const sf::Texture*, unsigned> clearTops;
};
