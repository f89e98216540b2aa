#include "CurrentMusic.h"

#include "ResourceManager.h"
#include "Settings.h"

namespace Torvane
{
namespace
{
CurrentMusic* instance = nullptr;

float MusicVolume()
{
    const Settings& s = Settings::Instance();
    return static_cast<float>(s.MasterVolume) * static_cast<float>(s.MusicVolume) / 100.0f;
}
} // namespace

CurrentMusic& CurrentMusic::Instance()
{
    if (!instance) instance = new CurrentMusic();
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
    // The music already playing goes on where it is.
    if (path == self.path) return;
    sf::Music* next = ResourceManager::Instance().GetMusic(path);
    if (!next) return; // the cache has said why; whatever played before goes on
    // Only one background track at a time.
    if (self.music && self.music != next) self.music->stop();
    self.music = next;
    next->setLoop(true);
    next->setVolume(MusicVolume());
    next->setPlayingOffset(sf::Time::Zero);
    next->play();
    self.path = path;
}

void CurrentMusic::Stop()
{
    CurrentMusic& self = Instance();
    self.path.clear();
    if (self.music) self.music->stop();
}

void CurrentMusic::ApplyVolume()
{
    CurrentMusic& self = Instance();
    if (self.music) self.music->setVolume(MusicVolume());
}
} // namespace Torvane
