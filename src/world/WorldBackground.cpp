/*
 * Picks, loads, scales, fades and draws the backdrop for the player's depth and biome. Each Update
 * stores the player's x, advances a running fade and hands Choose's answer to SetBackground, which
 * ignores it while a fade runs or the kind is unchanged. Two sprite sets carry the state: current
 * is drawn underneath, while incoming fades in over it and is swapped into current when the tween
 * ends. The star fields skip the fade and are made inside Draw. Init comes first, since it fills
 * current and sets the window size.
 */
#include "world/WorldBackground.h"

#include "engine/Easing.h"
#include "engine/ResourceManager.h"
#include "world/WorldSettings.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace
{
// The star pictures go through the resource manager and omit "Assets/"; the shader is opened
// directly, so its path includes it.
constexpr const char* kStarA = "Sprites/Creator/Star_1.png";
constexpr const char* kStarB = "Sprites/Creator/Star_2.png";
constexpr const char* kStarShader = "Assets/Shaders/BackGroundCreator.frag";
constexpr float kSkyRows = 200.0f;
} // namespace

// The text doubles as the file name prefix LayerFiles looks for, so changing a string here means
// renaming the pictures. Creator, or a value outside the enum, gives an empty string, which
// LayerFiles takes as no files.
const char* WorldBackground::KindName(BackgroundKind kind)
{
    switch (kind)
    {
    case BackgroundKind::Sky:
        return "Sky";
    case BackgroundKind::Plains:
        return "Plains";
    case BackgroundKind::Mountains:
        return "Mountains";
    case BackgroundKind::Ocean:
        return "Ocean";
    case BackgroundKind::Beach:
        return "Beach";
    case BackgroundKind::Caves:
        return "Caves";
    case BackgroundKind::Deep_Caves:
        return "Deep_Caves";
    case BackgroundKind::Hell:
        return "Hell";
    case BackgroundKind::Creator:
        break;
    }
    return "";
}

// Rows grow downwards and the limits are tested from the top, so each test relies on the earlier
// ones having failed; reordering them changes the result.
BackgroundKind WorldBackground::Choose(float row, int32_t biome, bool creatorAlive,
                                       const WorldSettings& settings)
{
    if (creatorAlive) return BackgroundKind::Creator;
    if (row < kSkyRows) return BackgroundKind::Sky;
    if (row < static_cast<float>(settings.cavesTop))
    {
        if (biome == 2 || biome == 3) return BackgroundKind::Mountains;
        if (biome == 8) return BackgroundKind::Beach;
        // With seaLevel 300, row 305 is still Beach and row 306 is Ocean.
        if (biome >= 9 && biome <= 12)
            return row - 5.0f <= static_cast<float>(settings.seaLevel) ? BackgroundKind::Beach
                                                                       : BackgroundKind::Ocean;
        return BackgroundKind::Plains;
    }
    // With deepStoneTop 1000 and an amplitude of 20, Caves ends just above row 1040; with
    // demonLineBase 1600, Deep_Caves then ends just above row 1620.
    if (row < static_cast<float>(settings.deepStoneTop + 2 * settings.demonLineAmplitude))
        return BackgroundKind::Caves;
    if (row < static_cast<float>(settings.demonLineBase + settings.demonLineAmplitude))
        return BackgroundKind::Deep_Caves;
    return BackgroundKind::Hell;
}

std::vector<std::string> WorldBackground::LayerFiles(const std::filesystem::path& folder, BackgroundKind kind)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const std::string prefix = KindName(kind);
    if (prefix.empty()) return files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return files;
    for (const fs::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // The match is anchored at the start of the name, so "Caves" does not pick up the files of
        // "Deep_Caves". The full name is kept, without its folder.
        if (name.rfind(prefix, 0) == 0) files.push_back(name);
    }
    // The listing's order is the file system's: by name, the layers come back to front.
    std::sort(files.begin(), files.end());
    return files;
}

// Example for layer 1 with playerX 10, uiScale 2 and width 100: 2 * -10 * 3 is -60, which wraps to
// 40. Layer 0 gives -20, which wraps to 80.
float WorldBackground::LayerOffset(size_t layer, float playerX, float width, float uiScale)
{
    // Written as a negation so that a NaN width is caught along with zero and negative ones; fmod
    // by zero would give NaN.
    if (!(width > 0.0f)) return 0.0f;
    const float factor = layer == 0 ? 1.0f : 3.0f * static_cast<float>(layer);
    float offset = std::fmod(uiScale * -playerX * factor, width);
    if (offset < 0.0f) offset += width;
    // fmod of a value just below a multiple of w can round up to w itself.
    if (offset >= width) offset = 0.0f;
    return offset;
}

std::vector<std::filesystem::path> WorldBackground::PicturePaths()
{
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    const fs::path folder = fs::path("Assets") / kFolder;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        std::cout << "Failed to list world backgrounds: " << folder.string() << std::endl;
    else
        for (const fs::directory_iterator end; it != end; it.increment(ec))
        {
            if (ec) break;
            std::error_code typeError;
            // The listing needs the "Assets" folder, but the returned path leaves it out, matching
            // the paths passed to GetTexture elsewhere.
            if (it->is_regular_file(typeError)) paths.emplace_back(std::string(kFolder) + it->path().filename().string());
        }
    return paths;
}

std::vector<std::filesystem::path> WorldBackground::FirstPicturePaths()
{
    std::vector<std::filesystem::path> paths;
    for (const std::string& file : LayerFiles(std::filesystem::path("Assets") / kFolder, BackgroundKind::Sky))
        paths.emplace_back(std::string(kFolder) + file);
    return paths;
}

// For Creator the sky is loaded too: current is what shows beneath the incoming layers when the
// stars later give way to another kind.
void WorldBackground::Init(sf::Vector2u size, BackgroundKind first)
{
    current.clear();
    incoming.clear();
    kind = BackgroundKind::Sky;
    // Replaces any fade left from an earlier use, whose incoming layers were just cleared.
    fade = Torvane::Tween();
    if (first == BackgroundKind::Sky || first == BackgroundKind::Creator)
        for (const std::filesystem::path& path : FirstPicturePaths())
            current.emplace_back(resources.GetTexture(path));
    else
    {
        std::vector<std::filesystem::path> paths;
        for (const std::string& file : LayerFiles(std::filesystem::path("Assets") / kFolder, first))
            paths.push_back(std::string(kFolder) + file);
        resources.LoadTextures(paths, kLayerReaders);
        for (const std::filesystem::path& path : paths)
            current.emplace_back(resources.GetTexture(path));
        kind = first;
    }
    OnResize(size);
    // The stars take the sky's place at once (made at the first draw, where the graphics are).
    if (first == BackgroundKind::Creator) SetBackground(first);
}

void WorldBackground::OnResize(sf::Vector2u size)
{
    windowSize = size;
    // The first layer sets the scale; a set without pictures has nothing to scale.
    const std::vector<sf::Sprite>& reference = current.empty() ? incoming : current;
    if (!reference.empty() && reference.front().getTexture())
    {
        const sf::Vector2u texture = reference.front().getTexture()->getSize();
        if (texture.x > 0 && texture.y > 0)
        {
            // The larger ratio covers both axes. A 960 x 600 picture in a 1920 x 1080 window gives
            // 2.0 and 1.8, so it is drawn at 1920 x 1200 and the lowest 120 rows fall outside.
            const float scale = std::max(static_cast<float>(size.x) / static_cast<float>(texture.x),
                                         static_cast<float>(size.y) / static_cast<float>(texture.y));
            for (auto* set : {&current, &incoming})
                for (sf::Sprite& layer : *set)
                    layer.setScale(scale, scale);
        }
    }
    if (kind == BackgroundKind::Creator)
    {
        starsA.setSize(sf::Vector2f(size));
        starsB.setSize(sf::Vector2f(size));
    }
}

uint8_t WorldBackground::FadeAlpha() const
{
    // Clamped before the cast, because converting an out-of-range float to uint8_t is undefined.
    return static_cast<uint8_t>(std::clamp(fade.value, 0.0f, 255.0f));
}

void WorldBackground::Update(float dt, const BackgroundInput& input, const WorldSettings& settings)
{
    // Kept for DrawLayers, which works out the scroll from it at draw time.
    playerX = input.x;
    if (kind == BackgroundKind::Creator)
    {
        // The shaders are made in LoadStars at the first draw, so until then the pointers may be
        // null; this flag guards them.
        if (starShaderReady)
        {
            shaderA->setUniform("bodyPosition", sf::Glsl::Vec2(input.x, input.y));
            shaderA->setUniform("bodyInfluence", 0.001f);
            shaderB->setUniform("bodyPosition", sf::Glsl::Vec2(input.x, input.y));
            shaderB->setUniform("bodyInfluence", 0.0015f);
        }
    }
    else if (Fading())
    {
        fade.Update(dt);
        for (sf::Sprite& layer : incoming)
            layer.setColor(sf::Color(255, 255, 255, FadeAlpha()));
        // The alpha is set before this test, so the layers enter current with the tween's last
        // value.
        if (!Fading())
        {
            current.swap(incoming);
            incoming.clear();
        }
    }
    // Physics y points up and rows count down, hence the sign. A change refused during a fade is
    // not queued: the place is judged afresh on the next update.
    SetBackground(Choose(-input.y, input.biome, input.creatorAlive, settings));
}

void WorldBackground::SetBackground(BackgroundKind next)
{
    // Refusing during a fade keeps incoming from being replaced halfway, and means the stars start
    // with no fade in progress.
    if (next == kind || Fading()) return;
    if (next == BackgroundKind::Creator)
    {
        // The stars and their shader are made at the next draw, where the graphics context is.
        starsPending = true;
        kind = BackgroundKind::Creator;
        return;
    }
    incoming.clear();
    // The first background of a play is chosen on its first frame: its layers are read side by
    // side rather than one after another.
    std::vector<std::filesystem::path> paths;
    for (const std::string& file : LayerFiles(std::filesystem::path("Assets") / kFolder, next))
        paths.push_back(std::string(kFolder) + file);
    resources.LoadTextures(paths, kLayerReaders);
    for (const std::filesystem::path& path : paths)
    {
        sf::Sprite layer(resources.GetTexture(path));
        // Keeps the new layers invisible if they are drawn before Update has given them their
        // first alpha.
        layer.setColor(sf::Color::Transparent);
        incoming.push_back(layer);
    }
    // The new sprites still have scale 1, and Draw calls OnResize just when the viewport changes,
    // so they are scaled here.
    OnResize(windowSize);
    fade = Torvane::Tween(Torvane::EasingType::InQuad, 0.0f, 255.0f, kFadeSeconds);
    // Set as the fade begins, so during a fade kind names the incoming set while current still
    // holds the old one.
    kind = next;
}

// The answer is cached by texture address because copyToImage fetches the whole picture back from
// the graphics card.
unsigned WorldBackground::ClearTop(const sf::Texture& texture)
{
    auto it = clearTops.find(&texture);
    if (it != clearTops.end()) return it->second;
    const sf::Image pixels = texture.copyToImage();
    const sf::Vector2u size = pixels.getSize();
    const uint8_t* rgba = pixels.getPixelsPtr();
    const auto seeThrough = [&](unsigned y)
    {
        for (unsigned x = 0; x < size.x; ++x)
            if (rgba[(static_cast<size_t>(y) * size.x + x) * 4 + 3] != 0) return false;
        return true;
    };
    unsigned clear = 0;
    // An empty image has no pixel pointer and counts as zero clear rows.
    while (rgba && clear < size.y && seeThrough(clear))
        ++clear;
    // A smoothed picture blends the row above its first shown one into it.
    constexpr unsigned kMargin = 2;
    // Ten clear rows give 8; two or fewer give 0. Even a wholly transparent picture more than two
    // rows high keeps two rows to draw.
    return clearTops.emplace(&texture, clear > kMargin ? clear - kMargin : 0u).first->second;
}

void WorldBackground::DrawLayers(sf::RenderTarget& target, std::vector<sf::Sprite>& layers, float uiScale)
{
    for (size_t i = 0; i < layers.size(); ++i)
    {
        sf::Sprite& layer = layers[i];
        const sf::Vector2f home = layer.getPosition();
        const float w = layer.getGlobalBounds().width;
        const float offset = LayerOffset(i, playerX, w, uiScale);
        // The see-through rows at the top are not sent: a layer's quad covers the whole window,
        // and the software renderer lays it out over every part of the window it covers.
        const sf::IntRect whole = layer.getTextureRect();
        const sf::Texture* texture = layer.getTexture();
        const int top =
            texture && whole.top == 0 && whole.height > 0
                ? static_cast<int>(std::min(ClearTop(*texture), static_cast<unsigned>(whole.height)))
                : 0;
        // The rows cut from the rectangle are made up for in y: 100 rows at scale 2 put the rest
        // at y 200, where it would have been anyway.
        layer.setTextureRect({whole.left, whole.top + top, whole.width, whole.height - top});
        const float y = static_cast<float>(top) * layer.getScale().y;
        layer.setPosition(offset, y);
        target.draw(layer);
        // The second copy fills the gap left of offset. With offset in [0, w), the pair covers 0
        // to w without a break.
        layer.setPosition(offset - w, y);
        target.draw(layer);
        // The next call reads this rectangle as the whole picture. Left trimmed, its top would no
        // longer be 0, so the cut picture would be drawn at y 0, too high.
        layer.setTextureRect(whole);
        layer.setPosition(home);
    }
}

// Runs on the first draw after each change to Creator. The shader objects are reused, but their
// source is loaded again.
void WorldBackground::LoadStars()
{
    starsPending = false;
    starsA.setSize(sf::Vector2f(windowSize));
    starsB.setSize(sf::Vector2f(windowSize));
    starsA.setTexture(&resources.GetTexture(kStarA), true);
    starsB.setTexture(&resources.GetTexture(kStarB), true);
    // Without shaders (or with a shader that does not compile) the stars are drawn plain.
    starShaderReady = false;
    if (!sf::Shader::isAvailable()) return;
    if (!shaderA) shaderA = std::make_unique<sf::Shader>();
    if (!shaderB) shaderB = std::make_unique<sf::Shader>();
    starShaderReady = shaderA->loadFromFile(kStarShader, sf::Shader::Fragment) &&
                      shaderB->loadFromFile(kStarShader, sf::Shader::Fragment);
    if (!starShaderReady)
    {
        std::cout << "Failed to load Shader: " << kStarShader << std::endl;
        return;
    }
    // Uniforms belong to the compiled program, so they are set after loading. The shader keeps a
    // reference to the texture, which must outlive its use.
    shaderA->setUniform("texture1", *starsA.getTexture());
    shaderB->setUniform("texture1", *starsB.getTexture());
}

void WorldBackground::Draw(sf::RenderTarget& target, const WorldView& view)
{
    // Window size changes are noticed here, before anything is drawn at the old scale.
    if (view.viewport != windowSize) OnResize(view.viewport);
    if (kind == BackgroundKind::Creator)
    {
        if (starsPending) LoadStars();
        if (starShaderReady)
        {
            target.draw(starsA, shaderA.get());
            target.draw(starsB, shaderB.get());
        }
        else
        {
            target.draw(starsA);
            target.draw(starsB);
        }
        return;
    }
    DrawLayers(target, current, view.uiScale);
    if (Fading()) DrawLayers(target, incoming, view.uiScale);
}
