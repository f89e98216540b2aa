#include "ResourceManager.h"

#include "MemoryRelease.h"
#include "Mp3Reader.h"
#include "TextureBands.h"
#include "UIText.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <thread>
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
    RememberReadableSize(emptyFont);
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

ResourceManager::~ResourceManager()
{
    StopWarming();
    ForgetReadableSize(emptyFont);
    for (const auto& [path, font] : fonts)
        ForgetReadableSize(*font);
}

// A picture as read from its file, before it is a texture.
struct ResourceManager::Picture
{
    std::filesystem::path path;
    unsigned width = 0;
    unsigned height = 0;
    // A PNG is read straight into one block that is not cleared first (every byte is written by
    // the reader); anything else through an image.
    std::unique_ptr<unsigned char[]> pixels;
    sf::Image image;
    // Read by a warm-up while a scope was open: it belongs to that scope.
    bool inScope = false;

    // Null when the file could not be read.
    const unsigned char* Data() const
    {
        if (pixels) return pixels.get();
        return image.getSize().x > 0 && image.getSize().y > 0 ? image.getPixelsPtr() : nullptr;
    }
};

ResourceManager::Picture ResourceManager::ReadPicture(const std::filesystem::path& path)
{
    Picture picture;
    picture.path = path;
    TextureBands bands;
    if (bands.Open(FileOf(path)))
    {
        const size_t stride = static_cast<size_t>(bands.Width()) * 4;
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * bands.Height()]);
        while (!bands.Finished())
            if (bands.ReadNext(pixels.get() + stride * bands.RowsRead()) == 0) break;
        if (bands.Failed()) return picture;
        picture.width = bands.Width();
        picture.height = bands.Height();
        picture.pixels = std::move(pixels);
    }
    else if (picture.image.loadFromFile(FileOf(path)))
    {
        picture.width = picture.image.getSize().x;
        picture.height = picture.image.getSize().y;
    }
    return picture;
}

std::unique_ptr<sf::Texture> ResourceManager::MakeTexture(const Picture& picture)
{
    // Made whole into the object the cache keeps, in one call to the driver: a texture is never
    // copied (a copy of a large sheet costs as much as making it).
    auto texture = std::make_unique<sf::Texture>();
    if (picture.Data() == nullptr || !texture->create(picture.width, picture.height)) return nullptr;
    texture->update(picture.Data());
    return texture;
}

sf::Texture* ResourceManager::KeepTexture(const std::filesystem::path& path, std::unique_ptr<sf::Texture> texture,
                                          bool loaded, bool askedInScope)
{
    // Asked for while the scope was open, it belongs to the scope even if the scope closed while
    // the file was read.
    if (scope == Scope::Open || (askedInScope && scope == Scope::Closed)) scopedTextures.insert(path);
    if (loaded)
        // The path prints quoted, as the caller named it.
        std::cout << "Loaded Texture: " << path << std::endl;
    else
        fallbackPaths[path] = true;
    return textures.emplace(path, std::move(texture)).first->second.get();
}

sf::Texture& ResourceManager::GetTexture(const std::filesystem::path& path)
{
    std::unique_lock lock(mutex);
    std::unique_ptr<Picture> readAhead;
    for (;;)
    {
        if (auto it = textures.find(path); it != textures.end())
        {
            // Asked for outside the scope that loaded it: whoever asks now keeps it.
            if (scope != Scope::Open) scopedTextures.erase(path);
            return *it->second;
        }
        // A warm-up has read it already: only the texture is left to make.
        const auto read = std::find_if(readPictures.begin(), readPictures.end(),
                                       [&path](const std::unique_ptr<Picture>& p) { return p->path == path; });
        if (read != readPictures.end())
        {
            readAhead = std::move(*read);
            readPictures.erase(read);
            pictureTaken.notify_all();
            break;
        }
        if (!loadingTextures.count(path)) break;
        // Another thread is reading this very file: its texture is the one to share.
        textureLoaded.wait(lock);
    }
    loadingTextures.insert(path);
    const bool askedInScope = scope == Scope::Open;
    lock.unlock();

    // Read and handed to the driver without the lock.
    std::unique_ptr<sf::Texture> texture;
    bool loaded = false;
    try
    {
        if (!readAhead) readAhead = std::make_unique<Picture>(ReadPicture(path));
        texture = MakeTexture(*readAhead);
        readAhead.reset();
        loaded = texture != nullptr;
        if (!loaded) texture = std::make_unique<sf::Texture>(GetFallbackTexture());
    }
    catch (...)
    {
        // Out of memory, say: those waiting for this file try it themselves.
        lock.lock();
        loadingTextures.erase(path);
        textureLoaded.notify_all();
        throw;
    }

    lock.lock();
    loadingTextures.erase(path);
    textureLoaded.notify_all();
    return *KeepTexture(path, std::move(texture), loaded, askedInScope);
}

void ResourceManager::ReadAhead(const std::filesystem::path& path, uint64_t generation)
{
    std::unique_lock lock(mutex);
    // The drawing thread makes the pictures read into textures one frame at a time: no more wait
    // for it than it takes in a frame or two.
    pictureTaken.wait(lock, [&] { return warmGeneration != generation || readPictures.size() < kWaitingPictures; });
    // Checked under the lock that closing a scope takes: a warm-up that lost the race with the
    // close leaves the cache as it is, or the texture would outlive its scope.
    if (warmGeneration != generation) return;
    const bool known = textures.count(path) || loadingTextures.count(path) ||
                       std::any_of(readPictures.begin(), readPictures.end(),
                                   [&path](const std::unique_ptr<Picture>& p) { return p->path == path; });
    if (known) return;
    loadingTextures.insert(path);
    const bool inScope = scope == Scope::Open;
    lock.unlock();

    std::unique_ptr<Picture> picture;
    try
    {
        picture = std::make_unique<Picture>(ReadPicture(path));
        picture->inScope = inScope;
    }
    catch (...)
    {
        // Out of memory, say: the picture is read at its first use instead.
        picture.reset();
    }
    lock.lock();
    loadingTextures.erase(path);
    // Whoever waited for this file finds its pixels here.
    if (picture && warmGeneration == generation) readPictures.push_back(std::move(picture));
    textureLoaded.notify_all();
}

struct ResourceManager::StripSheet
{
    std::mutex mutex;
    // Names the sheet: the sprites' texture, without pixels.
    sf::Texture name;
    std::filesystem::path path;
    unsigned stripRows = 0;
    // At the top of the first strip not read yet; closed once the last is read.
    TextureBands bands;
    // One per strip, made as the strips are read (in order); those below `read` never change.
    std::vector<std::unique_ptr<sf::Texture>> strips;
    std::atomic<unsigned> read{0};
    // Strips read ahead by a warm-up, in order from `read` on, for the drawing thread to make into
    // textures: the driver is never called from two threads at once for the same work.
    std::deque<std::unique_ptr<unsigned char[]>> waiting;
    // The whole file as one strip, when it cannot be read by rows.
    sf::Texture* whole = nullptr;
};

const sf::Texture& ResourceManager::GetStripSheet(const std::filesystem::path& path, unsigned stripRows)
{
    {
        std::lock_guard lock(mutex);
        if (auto it = sheets.find(path); it != sheets.end())
        {
            // Asked for outside the scope that made it: whoever asks now keeps it.
            if (scope != Scope::Open) scopedTextures.erase(path);
            return it->second->name;
        }
    }
    auto sheet = std::make_shared<StripSheet>();
    sheet->path = path;
    sheet->stripRows = std::max(1u, stripRows);
    // Only the header is read here.
    if (sheet->bands.Open(FileOf(path)))
        sheet->strips.resize((sheet->bands.Height() + sheet->stripRows - 1) / sheet->stripRows);
    else
    {
        sheet->whole = &GetTexture(path);
        sheet->stripRows = std::max(1u, sheet->whole->getSize().y);
    }
    std::lock_guard lock(mutex);
    // Another thread may have made it meanwhile: the first one stays.
    auto [it, added] = sheets.emplace(path, sheet);
    if (added)
    {
        sheetsByName.emplace(&sheet->name, sheet);
        ++sheetCount;
        if (scope == Scope::Open) scopedTextures.insert(path);
        std::cout << "Loaded Texture: " << path << std::endl;
    }
    return it->second->name;
}

namespace
{
// The rows of strip `index` (all but the last are `stripRows` high).
unsigned StripHeight(const TextureBands& bands, unsigned stripRows, unsigned index)
{
    return std::min(stripRows, bands.Height() - index * stripRows);
}
} // namespace

bool ResourceManager::ReadStripPixels(StripSheet& sheet, unsigned char* pixels)
{
    const unsigned index = sheet.read + static_cast<unsigned>(sheet.waiting.size());
    const unsigned rows = StripHeight(sheet.bands, sheet.stripRows, index);
    const size_t stride = static_cast<size_t>(sheet.bands.Width()) * 4;
    for (unsigned y = 0; y < rows;)
    {
        const unsigned count = sheet.bands.ReadNext(pixels + y * stride, rows - y);
        if (count == 0)
        {
            std::cout << "Failed to load Texture: " << sheet.path.string() << " (damaged below row "
                      << index * sheet.stripRows + y << ")" << std::endl;
            return false;
        }
        y += count;
    }
    return true;
}

bool ResourceManager::MakeStrip(StripSheet& sheet, const unsigned char* pixels)
{
    const unsigned index = sheet.read;
    auto strip = std::make_unique<sf::Texture>();
    if (!strip->create(sheet.bands.Width(), StripHeight(sheet.bands, sheet.stripRows, index))) return false;
    strip->update(pixels);
    // Whole before anyone can see it: no thread ever draws a strip being written.
    sheet.strips[index] = std::move(strip);
    ++sheet.read;
    return true;
}

const sf::Texture* ResourceManager::ReadStripAt(StripSheet& sheet, unsigned row)
{
    if (sheet.whole) return sheet.whole;
    const unsigned index = row / sheet.stripRows;
    if (index >= sheet.strips.size()) return nullptr;
    if (index < sheet.read) return sheet.strips[index].get();
    std::lock_guard lock(sheet.mutex);
    std::unique_ptr<unsigned char[]> pixels;
    while (sheet.read <= index)
    {
        if (!sheet.waiting.empty())
        {
            pixels = std::move(sheet.waiting.front());
            sheet.waiting.pop_front();
        }
        else
        {
            if (sheet.bands.Finished()) break;
            pixels.reset(new unsigned char[static_cast<size_t>(sheet.bands.Width()) * 4 * sheet.stripRows]);
            if (!ReadStripPixels(sheet, pixels.get())) break;
        }
        if (!MakeStrip(sheet, pixels.get())) break;
    }
    return index < sheet.read ? sheet.strips[index].get() : nullptr;
}

void ResourceManager::ReadStripsWhile(StripSheet& sheet, uint64_t generation)
{
    if (sheet.whole) return;
    // Only the pixels are read here; the drawing thread makes them into textures (ShowReadAhead).
    while (warmGeneration == generation)
    {
        {
            std::lock_guard lock(sheet.mutex);
            if (sheet.bands.Finished()) return;
            if (sheet.waiting.size() < kWaitingStrips)
            {
                std::unique_ptr<unsigned char[]> pixels(
                    new unsigned char[static_cast<size_t>(sheet.bands.Width()) * 4 * sheet.stripRows]);
                if (!ReadStripPixels(sheet, pixels.get())) return;
                sheet.waiting.push_back(std::move(pixels));
                continue;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ResourceManager::ShowReadAhead()
{
    // One picture a frame: the driver clears a new texture before it is filled, which for a large
    // picture takes a good part of a frame.
    std::unique_ptr<Picture> picture;
    {
        std::lock_guard lock(mutex);
        if (!readPictures.empty())
        {
            picture = std::move(readPictures.front());
            readPictures.erase(readPictures.begin());
            // Until its texture is in, whoever asks for it waits for it.
            loadingTextures.insert(picture->path);
            pictureTaken.notify_all();
        }
    }
    size_t made = 0;
    if (picture)
    {
        std::unique_ptr<sf::Texture> texture = MakeTexture(*picture);
        const bool loaded = texture != nullptr;
        if (!loaded) texture = std::make_unique<sf::Texture>(GetFallbackTexture());
        made = static_cast<size_t>(picture->width) * picture->height * 4;
        std::lock_guard lock(mutex);
        loadingTextures.erase(picture->path);
        textureLoaded.notify_all();
        KeepTexture(picture->path, std::move(texture), loaded, picture->inScope);
    }

    if (sheetCount == 0) return;
    std::vector<std::shared_ptr<StripSheet>> all;
    {
        std::lock_guard lock(mutex);
        for (const auto& [path, sheet] : sheets)
            all.push_back(sheet);
    }
    // The strips waiting, up to kBytesPerFrame of them (at least one strip a frame): the memory of
    // a new texture is first touched by the driver as it clears it, which costs in proportion to
    // its size, and a busy machine makes it cost more.
    for (const std::shared_ptr<StripSheet>& sheet : all)
    {
        std::lock_guard lock(sheet->mutex);
        while (!sheet->waiting.empty())
        {
            const size_t bytes = static_cast<size_t>(sheet->bands.Width()) * 4 *
                                 StripHeight(sheet->bands, sheet->stripRows, sheet->read);
            if (made > 0 && made + bytes > kBytesPerFrame) return;
            const std::unique_ptr<unsigned char[]> pixels = std::move(sheet->waiting.front());
            sheet->waiting.pop_front();
            if (!MakeStrip(*sheet, pixels.get())) break;
            made += bytes;
        }
    }
}

const sf::Texture* ResourceManager::StripOf(const sf::Sprite& sprite, sf::IntRect& rectInStrip)
{
    const sf::Texture* texture = sprite.getTexture();
    if (!texture || sheetCount == 0) return nullptr;
    std::shared_ptr<StripSheet> sheet;
    {
        std::lock_guard lock(mutex);
        const auto it = sheetsByName.find(texture);
        if (it == sheetsByName.end()) return nullptr;
        sheet = it->second;
    }
    rectInStrip = sprite.getTextureRect();
    const unsigned top = static_cast<unsigned>(std::max(0, std::min(rectInStrip.top, rectInStrip.top + rectInStrip.height)));
    const sf::Texture* strip = ReadStripAt(*sheet, top);
    if (strip && !sheet->whole) rectInStrip.top -= static_cast<int>(top / sheet->stripRows * sheet->stripRows);
    return strip;
}

void ResourceManager::DrawSprite(sf::RenderTarget& target, const sf::Sprite& sprite)
{
    std::shared_ptr<StripSheet> sheet;
    if (sprite.getTexture() && sheetCount > 0)
    {
        std::lock_guard lock(mutex);
        if (const auto it = sheetsByName.find(sprite.getTexture()); it != sheetsByName.end()) sheet = it->second;
    }
    const sf::IntRect rect = sprite.getTextureRect();
    if (!sheet || sheet->whole || rect.height <= 0)
    {
        sf::IntRect inStrip;
        const sf::Texture* strip = StripOf(sprite, inStrip);
        if (!strip)
        {
            // A damaged strip draws nothing rather than an untextured square.
            if (sprite.getTexture() && sprite.getTexture()->getSize().x == 0) return;
            target.draw(sprite);
            return;
        }
        sf::Sprite onStrip(sprite);
        onStrip.setTexture(*strip);
        onStrip.setTextureRect(inStrip);
        target.draw(onStrip);
        return;
    }
    // A frame across the edge of a strip (a whole-screen picture spans many) is drawn a strip at a
    // time, each part moved down in the sprite by the rows above it.
    const unsigned top = static_cast<unsigned>(std::max(0, rect.top));
    const unsigned bottom = static_cast<unsigned>(std::max(0, rect.top + rect.height));
    for (unsigned row = top; row < bottom;)
    {
        const sf::Texture* strip = ReadStripAt(*sheet, row);
        // A damaged strip draws nothing, nor anything below it.
        if (!strip) return;
        const unsigned stripTop = row / sheet->stripRows * sheet->stripRows;
        const unsigned end = std::min(bottom, stripTop + sheet->stripRows);
        sf::Sprite part(sprite);
        part.setTexture(*strip);
        part.setTextureRect(sf::IntRect(rect.left, static_cast<int>(row - stripTop), rect.width,
                                        static_cast<int>(end - row)));
        part.setOrigin(sprite.getOrigin().x, sprite.getOrigin().y - static_cast<float>(row - top));
        target.draw(part);
        row = end;
    }
}

void ResourceManager::ReadStrip(const std::filesystem::path& path, unsigned stripRows, unsigned row)
{
    GetStripSheet(path, stripRows);
    std::shared_ptr<StripSheet> sheet;
    {
        std::lock_guard lock(mutex);
        const auto it = sheets.find(path);
        if (it == sheets.end()) return;
        sheet = it->second;
    }
    ReadStripAt(*sheet, row);
}

unsigned ResourceManager::StripsRead(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    const auto it = sheets.find(path);
    if (it == sheets.end()) return 0;
    return it->second->whole ? 1 : it->second->read.load();
}

unsigned ResourceManager::StripsWaiting(const std::filesystem::path& path)
{
    std::shared_ptr<StripSheet> sheet;
    {
        std::lock_guard lock(mutex);
        const auto it = sheets.find(path);
        if (it == sheets.end()) return 0;
        sheet = it->second;
    }
    std::lock_guard lock(sheet->mutex);
    return static_cast<unsigned>(sheet->waiting.size());
}

namespace
{
// Runs `each` on every path, on up to `workers` threads (the calling one among them).
template <class Each>
void ForEachSideBySide(const std::vector<std::filesystem::path>& paths, unsigned workers, const Each& each)
{
    std::atomic<size_t> next{0};
    const auto work = [&]
    {
        for (size_t i = next++; i < paths.size(); i = next++)
            each(paths[i]);
    };
    std::vector<std::thread> helpers;
    const size_t extra = std::min<size_t>(workers > 0 ? workers - 1 : 0, paths.size() > 0 ? paths.size() - 1 : 0);
    for (size_t i = 0; i < extra; ++i)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
}
} // namespace

void ResourceManager::LoadTextures(const std::vector<std::filesystem::path>& paths, unsigned workers)
{
    ForEachSideBySide(paths, workers, [this](const std::filesystem::path& path) { GetTexture(path); });
}

void ResourceManager::ReadStrips(const std::vector<std::filesystem::path>& paths, unsigned stripRows, unsigned row,
                                 unsigned workers)
{
    ForEachSideBySide(paths, workers,
                      [&](const std::filesystem::path& path) { ReadStrip(path, stripRows, row); });
}

void ResourceManager::WarmTextures(std::vector<std::filesystem::path> paths)
{
    std::lock_guard lock(mutex);
    const uint64_t generation = warmGeneration;
    ++warmersRunning;
    warmers.emplace_back(
        [this, generation, paths = std::move(paths)]
        {
            bool finished = true;
            for (const std::filesystem::path& path : paths)
            {
                if (warmGeneration != generation)
                {
                    finished = false;
                    break;
                }
                // A strip sheet gets the strips not read yet; anything else is read whole.
                std::shared_ptr<StripSheet> sheet;
                {
                    std::lock_guard lock(mutex);
                    if (const auto it = sheets.find(path); it != sheets.end()) sheet = it->second;
                }
                if (sheet)
                    ReadStripsWhile(*sheet, generation);
                else
                    ReadAhead(path, generation);
            }
            // Decoding leaves freed pages in this thread's share of the heap: they go back to the
            // system rather than count against the game while it plays.
            if (finished) ReturnFreedMemory();
            --warmersRunning;
        });
}

bool ResourceManager::Warming()
{
    return warmersRunning > 0;
}

void ResourceManager::StopWarming()
{
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex);
        ++warmGeneration;
        running.swap(warmers);
        pictureTaken.notify_all();
    }
    for (std::thread& warmer : running)
        warmer.join();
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
    // What the screen warmed up for itself is of no use once it goes.
    ++warmGeneration;
    pictureTaken.notify_all();
}

void ResourceManager::ReleaseClosedScope()
{
    {
        std::lock_guard lock(mutex);
        if (scope != Scope::Closed) return;
    }
    // A warm-up still reading a texture of the closed scope ends first, so that nothing of the
    // scope is added once it has been released.
    StopWarming();
    std::lock_guard lock(mutex);
    if (scope != Scope::Closed) return;
    // Read for the closed scope and never asked for.
    readPictures.clear();
    for (const std::filesystem::path& path : scopedTextures)
    {
        textures.erase(path);
        fallbackPaths.erase(path);
        if (const auto it = sheets.find(path); it != sheets.end())
        {
            sheetsByName.erase(&it->second->name);
            sheets.erase(it);
            --sheetCount;
        }
    }
    scopedTextures.clear();
    scope = Scope::None;
}

bool ResourceManager::IsScoped(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    return scopedTextures.count(path) != 0;
}

bool ResourceManager::HasTexture(const std::filesystem::path& path)
{
    std::lock_guard lock(mutex);
    return textures.count(path) != 0;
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
        // Measured before anyone else has it: see ReadableSize.
        RememberReadableSize(*font);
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

sf::Vector2u ResourceManager::TextureSize(const std::filesystem::path& path)
{
    {
        std::lock_guard lock(mutex);
        if (const auto it = textures.find(path); it != textures.end()) return it->second->getSize();
        if (const auto it = headerSizes.find(path); it != headerSizes.end()) return it->second;
    }
    TextureBands bands;
    if (!bands.Open(FileOf(path))) return GetTexture(path).getSize(); // read the ordinary way, or missing
    const sf::Vector2u size(bands.Width(), bands.Height());
    std::lock_guard lock(mutex);
    headerSizes.emplace(path, size);
    return size;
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
