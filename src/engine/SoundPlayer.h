#pragma once
// Fire-and-forget sounds: each play makes a sound on a cached buffer and keeps it alive until a
// periodic sweep finds it stopped. A frame is what lies between two calls of Update: a sound asked
// for again in the frame that started it (a blast breaking a hundred stones) is not started again;
// the one already playing is made louder instead, as far as full volume.
#include <SFML/Audio/Sound.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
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
    // The game's sound player. The model is handed it (or a silent one in tests) instead of
    // reaching for it.
    static SoundPlayer& Instance();
    // A player that starts nothing: what tests hand the model.
    enum class Mode
    {
        Audible,
        Silent,
    };
    explicit SoundPlayer(Mode mode) : silent(mode == Mode::Silent) {}
    static bool Exists();
    static void Destroy();

    // pitch 1.0 for interface sounds.
    void Play(const std::filesystem::path& path, int32_t type, float pitch = 1.0f);
    // Ends the frame (see above); once a second at most, drops the sounds that have finished.
    void Update(float dt);

    size_t PlayingCount() const { return sounds.size(); }
    const std::vector<std::shared_ptr<sf::Sound>>& Sounds() const { return sounds; }
    float SweepTimer() const { return sweepTimer; }

    // OpenAL offers a limited number of sources (about 256); a burst of sounds beyond this
    // many cuts the oldest instead of failing silently.
    static constexpr size_t MaxSounds = 200;

    // The volume of a sound asked for `times` times in one frame, from the volume of one: each
    // repeat adds less than the one before; never above full volume (100).
    static float BurstVolume(float volume, int times);

private:
    SoundPlayer() = default;
    void MakeRoom();

    bool silent = false;

    // A sound started this frame, and how many times it was asked for.
    struct Started
    {
        std::weak_ptr<sf::Sound> sound;
        float volume = 0.0f; // of one play
        int times = 0;
    };

    std::vector<std::shared_ptr<sf::Sound>> sounds;
    // By file and sound type; emptied at the end of each frame.
    std::unordered_map<std::string, Started> startedThisFrame;
    float sweepTimer = 0.0f;
};
} // namespace Torvane
