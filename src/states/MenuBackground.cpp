/*
 * Builds a scene from the image files whose names start with its entry's name, then scrolls,
 * scales and cross-fades it. Init or the timer in Update chooses an index by weight, and Load
 * turns it into sprites: straight into the shown list when that is empty, otherwise into the
 * incoming list. Update raises the incoming list's alpha and swaps the two lists at the end of the
 * fade. Scroll, timer and shown index live in one static object, while the sprites belong to each
 * instance, so a new screen rebuilds the sprites and carries on the motion.
 */
#include "states/MenuBackground.h"

#include "engine/Easing.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <random>
#include <system_error>

MenuBackground::Shared& MenuBackground::State()
{
    static Shared shared;
    return shared;
}

const std::vector<MenuBackground::Entry>& MenuBackground::DefaultEntries()
{
    // The weights add up to 100, so each one reads as a percentage. The names double as file name
    // prefixes in LayerFiles, so a renamed scene needs its pictures renamed too.
    static const std::vector<Entry> entries = {{"Sky", 15},   {"Plains", 20}, {"Mountains", 15},
                                               {"Ocean", 15}, {"Caves", 20},  {"Deep_Caves", 10},
                                               {"Hell", 5}};
    return entries;
}

void MenuBackground::Init(sf::Vector2u size)
{
    // Set before Load, which scales the new sprites to this size.
    windowSize = size;
    entries = DefaultEntries();
    const uint32_t shown = State().shownIndex;
    Load(shown != kNone ? shown : PickRandom());
}

// With the default weights the running sums are 15, 35, 50 and so on: r = 14 gives 0, r = 15 gives
// 1 because 15 is not greater than 15, and r = 40 gives 2.
uint32_t MenuBackground::PickIndex(const std::vector<Entry>& entries, int r)
{
    int sum = 0;
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        sum += entries[i].weight;
        if (sum > r) return i;
    }
    return 0;
}

uint32_t MenuBackground::PickRandom() const
{
    const int total = std::accumulate(entries.begin(), entries.end(), 0,
                                      [](int sum, const Entry& e) { return sum + e.weight; });
    // The distribution below needs its lower bound not to exceed its upper one, so an empty or
    // weightless list must leave here.
    if (total <= 0) return 0;
    std::random_device device;
    std::mt19937 rng(device());
    // Both ends are included, so a total of 100 draws 0 to 99, the range PickIndex expects.
    std::uniform_int_distribution<int> draw(0, total - 1);
    return PickIndex(entries, draw(rng));
}

std::vector<std::string> MenuBackground::LayerFiles(const std::filesystem::path& folder,
                                                    const std::string& scene)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
    {
        std::cout << "Failed to list menu backgrounds: " << folder.string() << " (" << ec.message() << ")"
                  << std::endl;
        return files;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec))
    {
        if (ec) break;
        // A separate error code lets an entry whose type cannot be read be skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // Searching from position 0 makes this a prefix test, so "Caves" does not pick up files
        // that begin with "Deep_Caves".
        if (name.rfind(scene, 0) == 0) files.push_back(name);
    }
    // The listing order of a folder is the file system's; the layers are named back to front.
    std::sort(files.begin(), files.end());
    return files;
}

void MenuBackground::Load(uint32_t index)
{
    Shared& shared = State();
    // Picking the shown scene again changes nothing, even while it is still fading in. A new
    // instance has no layers yet, so it gets past this test and loads the shared scene.
    if (index == shared.shownIndex && !layers.empty()) return;
    if (index >= entries.size()) index = 0;
    if (entries.empty()) return;

    const bool first = layers.empty();
    // A second pick while a cross-fade runs replaces the scene that was fading in.
    incomingLayers.clear();
    Torvane::ResourceManager& cache = Torvane::ResourceManager::Instance();
    for (const std::string& file : LayerFiles(std::filesystem::path("Assets") / kFolder, entries[index].name))
    {
        // An sf::Sprite keeps a pointer to its texture, so the cached texture has to outlive the
        // sprites made here.
        sf::Sprite sprite(cache.GetTexture(std::string(kFolder) + file));
        if (first)
            layers.push_back(sprite);
        else
        {
            // Starts fully transparent; Update raises the alpha as the fade runs.
            sprite.setColor(sf::Color(255, 255, 255, 0));
            incomingLayers.push_back(sprite);
        }
    }
    Resize(windowSize);

    // A scene without files is never shown: the first load leaves the screen empty until the
    // next pick, a later one keeps the scene that is there.
    if (first ? layers.empty() : incomingLayers.empty()) return;
    if (!first) crossFade = Torvane::Tween(Torvane::InQuad, 0.0f, 255.0f, 1.0f);
    // Recorded when the fade starts, so a screen opened halfway through it shows the new scene at
    // once.
    shared.shownIndex = index;
}

void MenuBackground::Resize(sf::Vector2u size)
{
    windowSize = size;
    // Every layer takes the scale at which the back layer covers the window.
    const std::vector<sf::Sprite>& measured = layers.empty() ? incomingLayers : layers;
    if (measured.empty() || !measured.front().getTexture()) return;
    const sf::Vector2u texture = measured.front().getTexture()->getSize();
    if (texture.x == 0 || texture.y == 0) return;
    // The larger ratio covers both directions: a 1000 x 1000 picture in a 1920 x 1080 window gives
    // max(1.08, 1.92) = 1.92, filling the width and running past the bottom.
    const float s = std::max(static_cast<float>(size.y) / texture.y, static_cast<float>(size.x) / texture.x);
    for (sf::Sprite& sprite : layers)
        sprite.setScale(s, s);
    for (sf::Sprite& sprite : incomingLayers)
        sprite.setScale(s, s);
}

// Timer and scroll are shared, so updating two backgrounds in one frame would advance both values
// twice.
void MenuBackground::Update(float dt)
{
    Shared& shared = State();
    shared.switchTimer += dt;
    shared.scroll -= dt * kScrollSpeed;
    if (shared.switchTimer >= kSwitchSeconds)
    {
        // Reset before the pick, so a draw that lands on the shown scene also waits another full
        // interval.
        shared.switchTimer = 0.0f;
        Load(PickRandom());
    }
    if (crossFade.IsFinished()) return;
    crossFade.Update(dt);
    const auto alpha = static_cast<sf::Uint8>(crossFade.value);
    for (sf::Sprite& sprite : incomingLayers)
        sprite.setColor(sf::Color(255, 255, 255, alpha));
    if (crossFade.IsFinished())
    {
        layers.swap(incomingLayers);
        incomingLayers.clear();
    }
}

void MenuBackground::Draw(sf::RenderTarget& target, std::vector<sf::Sprite>& list)
{
    // The scroll falls steadily, so the layers drift to the left.
    const float scroll = Torvane::UIScale(State().scroll);
    for (size_t k = 0; k < list.size(); ++k)
    {
        sf::Sprite& sprite = list[k];
        // Nearer layers move faster: the factors run 1, 3, 6, 9 from back to front.
        const float factor = k == 0 ? 1.0f : 3.0f * static_cast<float>(k);
        const float w = sprite.getGlobalBounds().width;
        // A width of zero would make fmod return NaN; this form of the test rejects a NaN width as
        // well.
        if (!(w > 0.0f)) continue;
        float x = std::fmod(scroll * factor, w);
        // fmod keeps the sign of the negative scroll, so x is moved into 0 to w. With w = 1920 and
        // an offset of -300, x becomes 1620 and the copies stand at 1620 and -300, leaving no gap
        // between 0 and w.
        if (x < 0.0f) x += w;
        const sf::Vector2f kept = sprite.getPosition();
        sprite.setPosition(x, 0.0f);
        target.draw(sprite);
        sprite.setPosition(x - w, 0.0f);
        target.draw(sprite);
        sprite.setPosition(kept);
    }
}

void MenuBackground::DrawAll(sf::RenderTarget& target)
{
    Draw(target, layers);
    if (!crossFade.IsFinished()) Draw(target, incomingLayers);
}
