#include "SoundPlayer.h"

#include "ResourceManager.h"
#include "Settings.h"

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
        sounds.front()->stop();
        sounds.erase(sounds.begin());
    }
}

void SoundPlayer::Play(const std::filesystem::path& path, int32_t type, float pitch)
{
    auto sound = std::make_shared<sf::Sound>();
    sound->setBuffer(ResourceManager::Instance().GetSoundBuffer(path));
    if (type != SoundType::UI && type != SoundType::SFX)
        std::cout << "Unknown Sound Type: " << type << ", only applying Master Volume." << std::endl;
    const Settings& s = Settings::Instance();
    sound->setPitch(pitch);
    sound->setVolume(SoundVolume(type, s.MasterVolume, s.UIVolume, s.SFXVolume));
    MakeRoom();
    sound->play();
    sounds.push_back(std::move(sound));
}

void SoundPlayer::Update(float dt)
{
    sweepTimer += dt;
    if (sweepTimer < 1.0f) return;
    std::erase_if(sounds, IsStopped);
    sweepTimer = 0.0f;
}
} // namespace Torvane
