#pragma once
// Loads each asset once by its path below "Assets/" and keeps it until shutdown, but for the
// textures of a scope (see OpenScope).
// Cached objects never move, so references stay valid. Safe to call from the loading task and
// from worker threads: a picture is read without holding the cache, so a large sheet being read on
// one thread does not stall another thread's look-ups.
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Torvane
{
class ResourceManager
{
public:
    static ResourceManager& Instance();
    static bool Exists();
    static void Destroy();

    // A missing texture yields (and caches) the magenta/black 64x64 fallback.
    sf::Texture& GetTexture(const std::filesystem::path& path);
    // A missing font logs "Failed to load Font: <path>" and yields an empty font (not cached).
    sf::Font& GetFont(const std::filesystem::path& path);
    // A missing sound buffer yields (and caches) an empty buffer.
    sf::SoundBuffer& GetSoundBuffer(const std::filesystem::path& path);
    // A missing music logs "Failed to load Music: <path>" and yields nullptr.
    sf::Music* GetMusic(const std::filesystem::path& path);
    sf::Sprite MakeSprite(const std::filesystem::path& path, bool centred);
    // The size GetTexture gives the texture at path, read from the file's header when the texture
    // is not cached yet: a layout can know a picture's size before the picture is read.
    sf::Vector2u TextureSize(const std::filesystem::path& path);

    // A large sheet of frames kept as strips `stripRows` rows high, each its own texture, made and
    // read only when a frame on it is first drawn (or by a warm-up of the path): the first frames
    // cost the strips they show, not the whole sheet. The texture returned only names the sheet
    // (it holds no pixels): a sprite on it is drawn with DrawSprite, its texture rectangle within
    // one strip. A file that cannot be read by rows is read whole, as one strip.
    const sf::Texture& GetStripSheet(const std::filesystem::path& path, unsigned stripRows);
    // The strip texture holding the sprite's rectangle, read now if it was not yet, and the
    // rectangle within it; null when the sprite's texture is not a strip sheet (or the strip is
    // damaged).
    const sf::Texture* StripOf(const sf::Sprite& sprite, sf::IntRect& rectInStrip);
    // Draws a sprite, through its strips when its texture is a strip sheet: a frame taller than a
    // strip is drawn a strip at a time.
    void DrawSprite(sf::RenderTarget& target, const sf::Sprite& sprite);
    // Makes the strip of the sheet at path that holds `row` (and those above it) on the calling
    // thread, the sheet first if need be: a loading task reads what the first frame will draw
    // while nothing draws the sheet yet.
    void ReadStrip(const std::filesystem::path& path, unsigned stripRows, unsigned row);
    // ReadStrip for several sheets, up to `workers` of them side by side (the calling thread is
    // one of them); returns once all are made.
    void ReadStrips(const std::vector<std::filesystem::path>& paths, unsigned stripRows, unsigned row,
                    unsigned workers);
    // Strips of the sheet at path made so far (0 when it is not cached).
    unsigned StripsRead(const std::filesystem::path& path);
    // Strips of the sheet at path a warm-up has read that wait for the drawing thread.
    unsigned StripsWaiting(const std::filesystem::path& path);
    // Once a frame on the drawing thread, before drawing: makes the strips and the pictures a
    // warm-up has read into textures, one picture and up to kBytesPerFrame of strips a frame. A
    // warm-up only reads files: it never calls the graphics driver, which the drawing thread may be
    // in the middle of a frame with.
    void ShowReadAhead();

    // Caches the textures of these paths, reading up to `workers` files side by side (the calling
    // thread is one of them) and returning once all are in. A large sheet takes far longer to
    // decode than to hand to the graphics driver; only `workers` decoded pictures exist at once.
    // Each ends as GetTexture would have left it.
    void LoadTextures(const std::vector<std::filesystem::path>& paths, unsigned workers);
    // Starts reading these pictures one after another on a background thread and returns at once,
    // so that their first use finds them ready instead of reading them in the middle of a frame.
    // The thread only decodes: the drawing thread makes each into a texture (ShowReadAhead, or the
    // first GetTexture of it), with at most kWaitingPictures read and not yet made. Closing the
    // scope stops the warm-up after the picture in hand and drops what it read; ReleaseClosedScope
    // and the cache's destruction wait for it.
    void WarmTextures(std::vector<std::filesystem::path> paths);
    // True while a warm-up started by WarmTextures is still running.
    bool Warming();

    // True when the texture at path is cached (read, or known missing).
    bool HasTexture(const std::filesystem::path& path);

    const sf::Texture& GetFallbackTexture();
    // True when the texture at path is the fallback (the file did not load).
    bool IsFallback(const std::filesystem::path& path);

    // A scope gathers the textures a screen brings with it, so that they can leave with it: a
    // texture first loaded while the scope is open belongs to it, until someone asks for it after
    // the scope has closed (the next screen may be built before the old one is destroyed, and
    // keeps what it asks for). ReleaseClosedScope drops what still belongs to a closed scope: call
    // it once the screen that opened it, and everything drawing with its textures, is gone.
    void OpenScope();
    void CloseScope();
    void ReleaseClosedScope();
    bool IsScoped(const std::filesystem::path& path);

    ~ResourceManager();

private:
    ResourceManager();

    struct StripSheet;
    // With the sheet's lock held. The pixels of the next strip not read yet; false when damaged.
    static bool ReadStripPixels(StripSheet& sheet, unsigned char* pixels);
    // The next strip to make, from its pixels, on the drawing thread.
    static bool MakeStrip(StripSheet& sheet, const unsigned char* pixels);
    // Makes the sheet's strips down to the one holding row `row`, on the drawing thread.
    static const sf::Texture* ReadStripAt(StripSheet& sheet, unsigned row);
    // Reads the pixels of the sheet's next strips while `generation` lasts, keeping at most
    // kWaitingStrips waiting for the drawing thread.
    void ReadStripsWhile(StripSheet& sheet, uint64_t generation);
    struct Picture;
    // A picture's pixels, read from its file; a picture that could not be read has none.
    static Picture ReadPicture(const std::filesystem::path& path);
    // With the lock held: the texture of a picture read, kept in the cache as GetTexture leaves it.
    // `askedInScope`: whether it was asked for while a scope was open.
    sf::Texture* KeepTexture(const std::filesystem::path& path, std::unique_ptr<sf::Texture> texture, bool loaded,
                             bool askedInScope);
    // Makes a texture of the picture, on the calling thread (the one that draws).
    std::unique_ptr<sf::Texture> MakeTexture(const Picture& picture);
    // The warm-up's part for a picture: reads it and leaves its pixels for the drawing thread, while
    // `generation` lasts.
    void ReadAhead(const std::filesystem::path& path, uint64_t generation);
    static constexpr size_t kWaitingStrips = 2;
    static constexpr size_t kWaitingPictures = 2;
    // Pixels of strips made into textures by one ShowReadAhead, beyond its first strip: a picture
    // larger than a frame can make is kept as strips (see GetStripSheet).
    static constexpr size_t kBytesPerFrame = size_t{1} << 20;

    // Stops the warm-ups and waits for them. Called without the lock held.
    void StopWarming();

    // The loading task fills the cache while the main thread draws from it.
    std::recursive_mutex mutex;
    // Paths whose files are being read by some thread; whoever else asks waits for that texture.
    std::set<std::filesystem::path> loadingTextures;
    std::condition_variable_any textureLoaded;
    // Pictures a warm-up has read, in order, waiting for the drawing thread to make them textures.
    std::vector<std::unique_ptr<Picture>> readPictures;
    // Told when a read picture is taken, or a warm-up is to stop.
    std::condition_variable_any pictureTaken;
    // Background warm-ups; each runs while `warmGeneration` is the one it started with.
    std::vector<std::thread> warmers;
    std::atomic<uint64_t> warmGeneration{0};
    std::atomic<int> warmersRunning{0};
    // Destroyed in reverse order: the fallback first, then music (which stops it), sound buffers,
    // fonts and textures.
    std::map<std::filesystem::path, std::unique_ptr<sf::Texture>> textures;
    std::map<std::filesystem::path, std::shared_ptr<sf::Font>> fonts;
    std::map<std::filesystem::path, sf::SoundBuffer> soundBuffers;
    std::map<std::filesystem::path, std::unique_ptr<sf::Music>> music;
    std::map<std::filesystem::path, bool> fallbackPaths;
    // Sizes read from the headers of pictures not cached yet.
    std::map<std::filesystem::path, sf::Vector2u> headerSizes;
    // Strip sheets by path and by the texture naming them; the count is read without the lock.
    std::map<std::filesystem::path, std::shared_ptr<StripSheet>> sheets;
    std::map<const sf::Texture*, std::shared_ptr<StripSheet>> sheetsByName;
    std::atomic<size_t> sheetCount{0};
    enum class Scope
    {
        None,
        Open,
        Closed
    } scope = Scope::None;
    std::set<std::filesystem::path> scopedTextures;
    sf::Font emptyFont;
    // Made on first use: a texture needs a graphics context, which playing a sound or reading a
    // font does not (the asset generator and the model's tests run without a display).
    std::unique_ptr<sf::Texture> fallback;
};
} // namespace Torvane
