#include "ResourceManager.h"

#include <iostream>

namespace Torvane
{
namespace
{
ResourceManager* instance = nullptr;
std::mutex instanceMutex;

sf::Image MakeFallbackImage()
{
    sf::Image img;
    img.create(64, 64, sf::Color::Black);
    const sf::Color magenta(255, 0, 238);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x)
            if ((x < 32) == (y < 32))
                img.setPixel(x, y, magenta);
    return img;
}
} // namespace

ResourceManager& ResourceManager::Instance()
{
    std::lock_guard lock(instanceMutex);
    if (!instance)
        instance = new ResourceManager();
    return *instance;
}

bool ResourceManager::Exists()
{
    return instance != nullptr;
}

void ResourceManager::Destroy()
{
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

ResourceManager::ResourceManager()
{
    fallback.loadFromImage(MakeFallbackImage());
}

ResourceManager::~ResourceManager() = default;

static std::filesystem::path FileOf(const std::filesystem::path& path)
{
    return std::filesystem::path("Assets/" + path.string());
}

sf::Texture& ResourceManager::GetTexture(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    auto it = textures.find(path);
    if (it != textures.end())
        return it->second;
    sf::Texture tex;
    if (tex.loadFromFile(FileOf(path).string()))
    {
        std::cout << "Loaded Texture: " << path << std::endl;
        return textures.emplace(path, std::move(tex)).first->second;
    }
    fallbackPaths[path] = true;
    return textures.emplace(path, fallback).first->second;
}

bool ResourceManager::IsFallback(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    return fallbackPaths.count(path) != 0;
}

sf::Font& ResourceManager::GetFont(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    auto it = fonts.find(path);
    if (it != fonts.end())
        return *it->second;
    auto font = std::make_shared<sf::Font>();
    if (font->loadFromFile(FileOf(path).string()))
    {
        std::cout << "Loaded Font: " << path << std::endl;
        return *fonts.emplace(path, font).first->second;
    }
    std::cout << "Failed to load Font: " << path.string() << std::endl;
    static sf::Font empty;
    return empty;
}

sf::SoundBuffer& ResourceManager::GetSoundBuffer(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    auto it = soundBuffers.find(path);
    if (it != soundBuffers.end())
        return it->second;
    sf::SoundBuffer buffer;
    if (buffer.loadFromFile(FileOf(path).string()))
        std::cout << "Loaded SoundBuffer: " << path << std::endl;
    return soundBuffers.emplace(path, std::move(buffer)).first->second;
}

sf::Music* ResourceManager::GetMusic(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    auto it = music.find(path);
    if (it != music.end())
        return it->second.get();
    auto m = std::make_unique<sf::Music>();
    if (!m->openFromFile(FileOf(path).string()))
    {
        std::cout << "Failed to load Music: " << path.string() << std::endl;
        return nullptr;
    }
    std::cout << "Loaded Music: " << path << std::endl;
    return music.emplace(path, std::move(m)).first->second.get();
}

sf::Sprite ResourceManager::MakeSprite(const std::filesystem::path& path, bool centred)
{
    sf::Sprite sprite(GetTexture(path));
    if (centred)
    {
        const auto size = sprite.getTexture()->getSize();
        sprite.setOrigin(size.x / 2.0f, size.y / 2.0f);
    }
    return sprite;
}
} // namespace Torvane
