#pragma once
// Fire-and-forget sounds: each play makes a sound on a cached buffer and keeps it alive until a
// periodic sweep finds it stopped.
#include <SFML/Audio/Sound.hpp>

#include <cstddef>
#include <cstdint>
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

// Volume (0-100) of a sound of that type for the given settings percentages.
float SoundVolume(int32_t type, uint32_t master, uint32_t ui, uint32_t sfx);

class SoundPlayer
{
public:
    static SoundPlayer& Instance();
    static bool Exists();
    static void Destroy();

    // pitch 1.0 for interface sounds.
    void Play(const std::filesystem::path& path, int32_t type, float pitch = 1.0f);
    // Once a second at most, drops the sounds that have finished.
    void Update(float dt);

    size_t PlayingCount() const { return sounds.size(); }
    const std::vector<std::shared_ptr<sf::Sound>>& Sounds() const { return sounds; }
    float SweepTimer() const { return sweepTimer; }

    // OpenAL offers a limited number of sources (about 256); a burst of sounds beyond this
    // many cuts the oldest instead of failing silently.
    static constexpr size_t MaxSounds = 200;

private:
    SoundPlayer() = default;
    void MakeRoom();

    std::vector<std::shared_ptr<sf::Sound>> sounds;
    float sweepTimer = 0.0f;
};
} // namespace Torvane
