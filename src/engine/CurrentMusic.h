#pragma once
// The background music that outlives a screen: the playing music (owned by the resource cache)
// and the path it was started from.
#include <SFML/Audio/Music.hpp>

#include <filesystem>

namespace Torvane
{
class CurrentMusic
{
public:
    static CurrentMusic& Instance();
    static bool Exists();
    static void Destroy();

    static void Play(const std::filesystem::path& path);
    static void Stop();
    static void ApplyVolume();

    const std::filesystem::path& GetPath() const { return path; }
    sf::Music* GetMusic() const { return music; }

private:
    CurrentMusic() = default;
    sf::Music* music = nullptr;
    std::filesystem::path path;
};
} // namespace Torvane
