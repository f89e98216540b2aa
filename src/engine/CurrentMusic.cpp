#include "CurrentMusic.h"

#include "ResourceManager.h"
#include "Settings.h"

namespace Torvane
{
namespace
{
CurrentMusic* instance = nullptr;
}

CurrentMusic& CurrentMusic::Instance()
{
    if (!instance)
        instance = new CurrentMusic();
    return *instance;
}

bool CurrentMusic::Exists()
{
    return instance != nullptr;
}

void CurrentMusic::Destroy()
{
    delete instance;
    instance = nullptr;
}

void CurrentMusic::Play(const std::filesystem::path& path)
{
    CurrentMusic& self = Instance();
    if (!self.path.empty() && self.path == path)
        return;
    sf::Music* next = ResourceManager::Instance().GetMusic(path);
    if (!next)
        return;
    if (self.music && self.music != next)
        self.music->stop();
    self.music = next;
    const Settings& s = Settings::Instance();
    next->setLoop(true);
    next->setVolume(s.MasterVolume * s.MusicVolume / 100.0f);
    next->setPlayingOffset(sf::Time::Zero);
    next->play();
    self.path = path;
}

void CurrentMusic::Stop()
{
    CurrentMusic& self = Instance();
    self.path.clear();
    if (self.music)
        self.music->stop();
}

void CurrentMusic::ApplyVolume()
{
    CurrentMusic& self = Instance();
    if (self.music)
    {
        const Settings& s = Settings::Instance();
        self.music->setVolume(s.MasterVolume * s.MusicVolume / 100.0f);
    }
}
} // namespace Torvane
