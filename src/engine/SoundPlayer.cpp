/*
 * Starts sounds and keeps them alive in one list, since a sound stops when its object is
 * destroyed. Play first looks for the same file and type among this frame's entries and raises
 * that sound's volume; otherwise it starts a new one and records it. Update has to run once per
 * frame, because clearing those entries is what ends the frame.
 */
#include "SoundPlayer.h"

#include "ResourceManager.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Torvane
{
namespace
{
SoundPlayer* instance = nullptr;

bool IsStopped(const std::shared_ptr<sf::Sound>& sound)
{
    return sound->getStatus() == sf::Sound::Stopped;
}
} // namespace

// With master 70 and ui 50 an interface sound plays at 35.
float SoundVolume(int32_t type, uint32_t master, uint32_t ui, uint32_t sfx)
{
    float volume = static_cast<float>(master);
    if (type == SoundType::UI)
        volume = volume * static_cast<float>(ui) / 100.0f;
    else if (type == SoundType::SFX)
        volume = volume * static_cast<float>(sfx) / 100.0f;
    return volume;
}

SoundPlayer& SoundPlayer::Instance()
{
    if (!instance) instance = new SoundPlayer();
    return *instance;
}

bool SoundPlayer::Exists()
{
    return instance != nullptr;
}

void SoundPlayer::Destroy()
{
    delete instance;
    instance = nullptr;
}

void SoundPlayer::MakeRoom()
{
    if (sounds.size() < MaxSounds) return;
    std::erase_if(sounds, IsStopped);
    if (sounds.size() >= MaxSounds)
    {
        // The front is the oldest, as Play appends; stop() ends it even if someone else still
        // holds the pointer.
        sounds.front()->stop();
        sounds.erase(sounds.begin());
    }
}

// A volume of 20 asked for 4 times gives 40; 30 asked for 16 times would be 120 and is held at
// 100.
float SoundPlayer::BurstVolume(float volume, int times)
{
    // Copies of one sound started together add up roughly as the square root of their number.
    return std::min(100.0f, volume * std::sqrt(static_cast<float>(std::max(times, 1))));
}

void SoundPlayer::Play(const std::filesystem::path& path, int32_t type, float pitch)
{
    if (silent) return;
    const std::string key = std::to_string(type) + ':' + path.generic_string();
    auto started = startedThisFrame.find(key);
    if (started != startedThisFrame.end())
        if (const std::shared_ptr<sf::Sound> playing = started->second.sound.lock())
            if (playing->getStatus() == sf::Sound::Playing)
            {
                ++started->second.times;
                // Worked out from the volume of one play, not the current one, so that repeats do
                // not compound.
                playing->setVolume(BurstVolume(started->second.volume, started->second.times));
                return;
            }

    auto sound = std::make_shared<sf::Sound>();
    sound->setBuffer(ResourceManager::Instance().GetSoundBuffer(path));
    if (type != SoundType::UI && type != SoundType::SFX)
        std::cout << "Unknown Sound Type: " << type << ", only applying Master Volume." << std::endl;
    const Settings& s = Settings::Instance();
    sound->setPitch(pitch);
    sound->setVolume(SoundVolume(type, s.MasterVolume, s.UIVolume, s.SFXVolume));
    MakeRoom();
    sound->play();
    // Replaces an entry whose sound has ended, and must precede the move below, which empties the
    // pointer.
    startedThisFrame[key] = Started{sound, sound->getVolume(), 1};
    sounds.push_back(std::move(sound));
}

void SoundPlayer::Update(float dt)
{
    startedThisFrame.clear();
    sweepTimer += dt;
    if (sweepTimer < 1.0f) return;
    std::erase_if(sounds, IsStopped);
    sweepTimer = 0.0f;
}
} // namespace Torvane
