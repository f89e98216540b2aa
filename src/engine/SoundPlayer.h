#pragma once
// Fire-and-forget sounds: each play makes a sound on a cached buffer and keeps it alive until a
// periodic sweep finds it stopped.
#include <SFML/Audio/Sound.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace Torvane
{
// 1 = UI (scaled by UIVolume), 2 = SFX (scaled by SFXVolume); other values apply master volume only.
enum SoundType : int32_t
{
    UI = 1,
    SFX = 2,
};

// Volume of a sound of that type for the given settings percentages.
float SoundVolume(int32_t type, uint32_t master, uint32_t ui, uint32_t sfx);

class SoundPlayer
{
public:
    static SoundPlayer& Instance();
    static bool Exists();
    static void Destroy();

    void Play(const std::filesystem::path& path, int32_t type, float pitch = 1.0f);
    void Update(float dt);

    size_t PlayingCount() const { return sounds.size(); }

private:
    SoundPlayer() = default;
    std::vector<std::shared_ptr<sf::Sound>> sounds;
    float sweepTimer = 0.0f;
};
} // namespace Torvane
