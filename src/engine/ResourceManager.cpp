#include "ResourceManager.h"

#include "Mp3Reader.h"

#include <iostream>

namespace Torvane
{
namespace
{
ResourceManager* instance = nullptr;
std::mutex instanceMutex;

// A 64 x 64 checker of magenta and black 32 x 32 squares: impossible to miss on screen.
sf::Image MakeFallbackImage()
{
    sf::Image img;
    img.create(64, 64, sf::Color::Black);
    const sf::Color magenta(255, 0, 238);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x)
            if ((x < 32) == (y < 32)) img.setPixel(x, y, magenta);
    return img;
}

std::string FileOf(const std::filesystem::path& path)
{
    return "Assets/" + path.string();
}
} // namespace

ResourceManager& ResourceManager::Instance()
{
    std::lock_guard lock(instanceMutex);
    if (!instance) instance = new ResourceManager();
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
    RegisterMp3Reader();
}

const sf::Texture& ResourceManager::GetFallbackTexture()
{
    std::lock_guard lock(mutex);
    if (!fallback)
    {
        fallback = std::make_unique<sf::Texture>();
        fallback->loadFromImage(MakeFallbackImage());
    }
    return *fallback;
}

ResourceManager::~ResourceManager() = default;

sf::Texture& ResourceManager::GetTexture(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    if (auto it = textures.find(path); it != textures.end())
    {
        // Asked for outside the scope that loaded it: whoever asks now keeps it.
        if (scope != Scope::Open) scopedTextures.erase(path);
        return it->second;
    }
    if (scope == Scope::Open) scopedTextures.insert(path);
    sf::Texture texture;
    if (texture.loadFromFile(FileOf(path)))
    {
        // The path prints quoted, as the caller named it.
        std::cout << "Loaded Texture: " << path << std::endl;
        return textures.emplace(path, std::move(texture)).first->second;
    }
    fallbackPaths[path] = true;
    return textures.emplace(path, GetFallbackTexture()).first->second;
}

void ResourceManager::OpenScope()
{
    std::lock_guard lock(mutex);
    scope = Scope::Open;
}

void ResourceManager::CloseScope()
{
    std::lock_guard lock(mutex);
    if (scope == Scope::Open) scope = Scope::Closed;
}

void ResourceManager::ReleaseClosedScope()
{
    std::lock_guard lock(mutex);
    if (scope != Scope::Closed) return;
    for (const std::filesystem::path& path : scopedTextures)
    {
        textures.erase(path);
        fallbackPaths.erase(path);
    }
    scopedTextures.clear();
    scope = Scope::None;
}

bool ResourceManager::IsScoped(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    return scopedTextures.count(path) != 0;
}

bool ResourceManager::IsFallback(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    return fallbackPaths.count(path) != 0;
}

sf::Font& ResourceManager::GetFont(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    if (auto it = fonts.find(path); it != fonts.end()) return *it->second;
    auto font = std::make_shared<sf::Font>();
    if (font->loadFromFile(FileOf(path)))
    {
        std::cout << "Loaded Font: " << path << std::endl;
        return *fonts.emplace(path, std::move(font)).first->second;
    }
    // Not cached, so a later request tries again; text drawn meanwhile is simply empty.
    std::cout << "Failed to load Font: " << path.string() << std::endl;
    return emptyFont;
}

sf::SoundBuffer& ResourceManager::GetSoundBuffer(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    if (auto it = soundBuffers.find(path); it != soundBuffers.end()) return it->second;
    // A buffer that fails to load is cached empty: it plays silence and is not tried again.
    sf::SoundBuffer buffer;
    if (buffer.loadFromFile(FileOf(path))) std::cout << "Loaded SoundBuffer: " << path << std::endl;
    return soundBuffers.emplace(path, std::move(buffer)).first->second;
}

sf::Music* ResourceManager::GetMusic(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    if (auto it = music.find(path); it != music.end()) return it->second.get();
    auto track = std::make_unique<sf::Music>();
    if (!track->openFromFile(FileOf(path)))
    {
        std::cout << "Failed to load Music: " << path.string() << std::endl;
        return nullptr;
    }
    sf::Music* result = track.get();
    music.emplace(path, std::move(track));
    std::cout << "Loaded Music: " << path << std::endl;
    return result;
}

sf::Sprite ResourceManager::MakeSprite(const std::filesystem::path& path, bool centred)
{
    sf::Texture& texture = GetTexture(path);
    sf::Sprite sprite(texture);
    if (centred)
    {
        const sf::Vector2u size = texture.getSize();
        sprite.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
    }
    return sprite;
}
} // namespace Torvane
