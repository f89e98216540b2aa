#include "engine/ResourceManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::ResourceManager;

namespace
{
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Runs `frame` (the drawing thread's part, if any) until the warm-up has ended; false once a
// minute has gone by without it ending.
template <class Frame> bool UntilWarmedUp(ResourceManager& cache, const Frame& frame)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (cache.Warming())
    {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class ResourceCache : public ::testing::Test
{
protected:
    void SetUp() override { ResourceManager::Destroy(); }
    void TearDown() override { ResourceManager::Destroy(); }
    ResourceManager& Cache() { return ResourceManager::Instance(); }
    TempWorkDir dir;
};

TEST_F(ResourceCache, LoadsATextureOnceAndLogsTheCallersPath)
{
    CaptureOutput capture;
    sf::Texture& first = Cache().GetTexture("icon.png");
    sf::Texture& second = Cache().GetTexture("icon.png");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(capture.Out(), "Loaded Texture: \"icon.png\"\n");
    EXPECT_FALSE(Cache().IsFallback("icon.png"));
    EXPECT_EQ(first.getSize(), sf::Vector2u(64, 64));
}

TEST_F(ResourceCache, TwoSpellingsOfOneFileAreTwoEntries)
{
    CaptureOutput capture;
    sf::Texture& plain = Cache().GetTexture("Logo.png");
    sf::Texture& dotted = Cache().GetTexture("./Logo.png");
    EXPECT_NE(&plain, &dotted);
    EXPECT_EQ(capture.Out(), "Loaded Texture: \"Logo.png\"\nLoaded Texture: \"./Logo.png\"\n");
}

TEST_F(ResourceCache, AMissingTextureIsTheMagentaCheckerOnce)
{
    CaptureOutput capture;
    sf::Texture& missing = Cache().GetTexture("Nothing/here.png");
    EXPECT_EQ(&missing, &Cache().GetTexture("Nothing/here.png"));
    EXPECT_TRUE(Cache().IsFallback("Nothing/here.png"));
    EXPECT_EQ(capture.Out(), "");

    const sf::Image image = missing.copyToImage();
    ASSERT_EQ(image.getSize(), sf::Vector2u(64, 64));
    const sf::Color magenta(255, 0, 238);
    const struct
    {
        unsigned x, y;
        sf::Color colour;
    } pixels[] = {
        {0, 0, magenta},           {31, 31, magenta},
        {32, 0, sf::Color::Black}, {63, 31, sf::Color::Black},
        {0, 32, sf::Color::Black}, {31, 63, sf::Color::Black},
        {32, 32, magenta},         {63, 63, magenta},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(image.getPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(ResourceCache, AMissingFontOrMusicIsReportedAndTheGameGoesOn)
{
    CaptureOutput capture;
    sf::Font& font = Cache().GetFont("Fonts/Missing.ttf");
    EXPECT_EQ(font.getInfo().family, "");
    EXPECT_EQ(Cache().GetMusic("Sounds/Musics/missing.mp3"), nullptr);
    // Neither is cached: a later request tries again.
    Cache().GetFont("Fonts/Missing.ttf");
    EXPECT_EQ(Count(capture.Out(), "Failed to load Font: Fonts/Missing.ttf\n"), 2u);
    EXPECT_EQ(Count(capture.Out(), "Failed to load Music: Sounds/Musics/missing.mp3\n"), 1u);

    sf::Font& real = Cache().GetFont("Fonts/ReadexPro-Bold.ttf");
    EXPECT_NE(real.getInfo().family, "");
    EXPECT_EQ(&real, &Cache().GetFont("Fonts/ReadexPro-Bold.ttf"));
    EXPECT_EQ(Count(capture.Out(), "Loaded Font: \"Fonts/ReadexPro-Bold.ttf\"\n"), 1u);
}

TEST_F(ResourceCache, AMissingSoundBufferIsCachedEmpty)
{
    CaptureOutput capture;
    sf::SoundBuffer& missing = Cache().GetSoundBuffer("Sounds/none.ogg");
    EXPECT_EQ(missing.getSampleCount(), 0u);
    EXPECT_EQ(&missing, &Cache().GetSoundBuffer("Sounds/none.ogg"));
    sf::SoundBuffer& click = Cache().GetSoundBuffer("Sounds/UI/Click.ogg");
    EXPECT_GT(click.getSampleCount(), 0u);
    EXPECT_EQ(capture.Out(), "Loaded SoundBuffer: \"Sounds/UI/Click.ogg\"\n");
}

TEST_F(ResourceCache, MakesCentredSprites)
{
    CaptureOutput capture;
    const sf::Sprite centred = Cache().MakeSprite("Logo.png", true);
    EXPECT_EQ(centred.getOrigin(), sf::Vector2f(128.0f, 128.0f));
    EXPECT_EQ(centred.getTexture(), &Cache().GetTexture("Logo.png"));
    EXPECT_EQ(Cache().MakeSprite("Logo.png", false).getOrigin(), sf::Vector2f(0.0f, 0.0f));
}

TEST_F(ResourceCache, TheLoadingTaskAndTheMainThreadCanAskAtOnce)
{
    const std::vector<std::filesystem::path> paths = {"icon.png", "Logo.png", "Sprites/Cursor.png",
                                                      "Sprites/Selector.png", "Sprites/Pickor.png"};
    CaptureOutput capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int round = 0; round < 3; ++round)
                    for (const auto& p : paths)
                    {
                        Cache().GetTexture(p);
                        Cache().GetTexture("missing/" + p.string());
                    }
            });
    for (auto& t : threads)
        t.join();
    for (const auto& p : paths)
        EXPECT_EQ(Count(capture.Out(), "Loaded Texture: \"" + p.string() + "\"\n"), 1u) << p;
}
} // namespace

// A screen's scope: what it loaded first leaves with it, what others had or asked for since stays.
TEST_F(ResourceCache, AClosedScopeDropsOnlyWhatNoOneElseAskedFor)
{
    enum Step
    {
        LoadBefore,   // asked for before the scope opens
        LoadInside,   // first asked for inside the scope
        AskAfterClose // first asked for inside, then again once the scope closed
    };
    const struct
    {
        const char* what;
        Step step;
        bool closeBeforeRelease;
        bool reloaded;
    } cases[] = {
        {"loaded before the scope stays", LoadBefore, true, false},
        {"loaded inside the scope leaves with it", LoadInside, true, true},
        {"asked for after the scope closed stays", AskAfterClose, true, false},
        {"a scope still open releases nothing", LoadInside, false, false},
    };
    for (const auto& c : cases)
    {
        ResourceManager::Destroy();
        if (c.step == LoadBefore) Cache().GetTexture("icon.png");
        Cache().OpenScope();
        Cache().GetTexture("icon.png");
        if (c.closeBeforeRelease) Cache().CloseScope();
        if (c.step == AskAfterClose) Cache().GetTexture("icon.png");
        Cache().ReleaseClosedScope();
        CaptureOutput capture;
        const sf::Texture& again = Cache().GetTexture("icon.png");
        EXPECT_EQ(capture.Out() == "Loaded Texture: \"icon.png\"\n", c.reloaded) << c.what;
        EXPECT_EQ(again.getSize(), sf::Vector2u(64, 64)) << c.what;
    }
}

TEST_F(ResourceCache, AReleasedScopeEndsAndTheNextOneStartsEmpty)
{
    Cache().OpenScope();
    Cache().GetTexture("icon.png");
    Cache().GetTexture("Nothing/here.png");
    Cache().CloseScope();
    Cache().ReleaseClosedScope();
    EXPECT_FALSE(Cache().IsScoped("icon.png"));
    EXPECT_FALSE(Cache().IsFallback("Nothing/here.png")) << "forgotten with its scope";

    // Loaded after the release, with no scope open: kept for good.
    Cache().GetTexture("icon.png");
    Cache().OpenScope();
    Cache().GetTexture("Logo.png");
    EXPECT_FALSE(Cache().IsScoped("icon.png"));
    EXPECT_TRUE(Cache().IsScoped("Logo.png"));
    Cache().CloseScope();
    Cache().ReleaseClosedScope();
    CaptureOutput capture;
    Cache().GetTexture("icon.png");
    EXPECT_EQ(capture.Out(), "");
}

// A batch read side by side ends as the same requests one by one would: each file read once, the
// checker for what is missing, however many readers there are.
TEST_F(ResourceCache, ABatchIsReadOnceWhateverTheNumberOfReaders)
{
    const std::vector<std::filesystem::path> paths = {"icon.png", "Logo.png", "Nothing/here.png",
                                                      "icon.png", "Sprites/Cursor.png"};
    for (unsigned readers : {0u, 1u, 3u, 16u})
    {
        ResourceManager::Destroy();
        CaptureOutput capture;
        Cache().LoadTextures(paths, readers);
        Cache().GetTexture("Logo.png"); // cached: not read again
        for (const char* path : {"icon.png", "Logo.png", "Sprites/Cursor.png"})
            EXPECT_EQ(Count(capture.Out(), "Loaded Texture: \"" + std::string(path) + "\"\n"), 1u)
                << path << " with " << readers << " readers";
        EXPECT_TRUE(Cache().IsFallback("Nothing/here.png")) << readers;
        EXPECT_EQ(Cache().GetTexture("Logo.png").getSize(), sf::Vector2u(256, 256)) << readers;
    }
}

TEST_F(ResourceCache, AWarmUpFillsTheCacheAheadAndLeavesWithItsScope)
{
    Cache().OpenScope();
    Cache().WarmTextures({"icon.png", "Logo.png"});
    ASSERT_TRUE(UntilWarmedUp(Cache(), [&] { Cache().ShowReadAhead(); })) << "the warm-up never ended";
    Cache().ShowReadAhead();
    Cache().ShowReadAhead();
    {
        CaptureOutput capture;
        EXPECT_EQ(Cache().GetTexture("Logo.png").getSize(), sf::Vector2u(256, 256));
        EXPECT_EQ(capture.Out(), "") << "read ahead, not at first use";
    }
    EXPECT_TRUE(Cache().IsScoped("icon.png"));
    Cache().CloseScope();
    Cache().ReleaseClosedScope();
    CaptureOutput capture;
    Cache().GetTexture("icon.png");
    EXPECT_EQ(capture.Out(), "Loaded Texture: \"icon.png\"\n") << "left with the scope";
}

// A warm-up runs while frames are drawn: it only reads the files, and the textures are made on the
// thread that draws, between two frames (the driver is never called from the warm-up's thread).
TEST_F(ResourceCache, AWarmUpReadsPicturesAndTheDrawingThreadMakesTheirTextures)
{
    const std::vector<std::filesystem::path> paths = {"icon.png", "Logo.png"};
    Cache().OpenScope();
    Cache().WarmTextures(paths);
    // Two pictures may wait for the drawing thread: the warm-up reads both and ends.
    ASSERT_TRUE(UntilWarmedUp(Cache(), [] {})) << "the warm-up waited for a drawing thread with room to spare";
    for (const auto& path : paths)
        EXPECT_FALSE(Cache().HasTexture(path)) << path << " was made a texture off the drawing thread";
    {
        // One a frame, in the order they were read.
        CaptureOutput capture;
        Cache().ShowReadAhead();
        EXPECT_TRUE(Cache().HasTexture("icon.png"));
        EXPECT_FALSE(Cache().HasTexture("Logo.png"));
        Cache().ShowReadAhead();
        for (const auto& path : paths)
        {
            EXPECT_TRUE(Cache().HasTexture(path)) << path;
            EXPECT_TRUE(Cache().IsScoped(path)) << path;
        }
        EXPECT_EQ(capture.Out(), "Loaded Texture: \"icon.png\"\nLoaded Texture: \"Logo.png\"\n");
    }
    CaptureOutput capture;
    EXPECT_EQ(Cache().GetTexture("Logo.png").getSize(), sf::Vector2u(256, 256));
    EXPECT_EQ(capture.Out(), "");
}

// More pictures than may wait: the warm-up waits for the drawing thread, and a picture asked for
// on the drawing thread before its turn is read once, whoever gets to it first.
TEST_F(ResourceCache, AWarmUpWaitsForTheDrawingThreadAndEachPictureIsReadOnce)
{
    const std::vector<std::filesystem::path> paths = {"icon.png", "Logo.png", "Sprites/Cursor.png",
                                                      "Sprites/Selector.png", "Sprites/Pickor.png",
                                                      "Nothing/here.png"};
    CaptureOutput capture;
    Cache().OpenScope();
    Cache().WarmTextures(paths);
    // Asked for at once by the drawing thread, while the warm-up may be reading them.
    EXPECT_EQ(Cache().GetTexture("Logo.png").getSize(), sf::Vector2u(256, 256));
    EXPECT_EQ(Cache().GetTexture("Sprites/Pickor.png").getSize(), Cache().TextureSize("Sprites/Pickor.png"));
    ASSERT_TRUE(UntilWarmedUp(Cache(), [&] { Cache().ShowReadAhead(); })) << "the warm-up never ended";
    for (size_t i = 0; i < paths.size(); ++i)
        Cache().ShowReadAhead();
    for (const auto& path : paths)
        EXPECT_TRUE(Cache().HasTexture(path)) << path;
    for (const char* path : {"icon.png", "Logo.png", "Sprites/Cursor.png", "Sprites/Selector.png", "Sprites/Pickor.png"})
        EXPECT_EQ(Count(capture.Out(), "Loaded Texture: \"" + std::string(path) + "\"\n"), 1u) << path;
    EXPECT_TRUE(Cache().IsFallback("Nothing/here.png"));
}

// Leaving a screen while its warm-up still runs: the release waits for it, and nothing the warm-up
// read stays behind in the cache.
TEST_F(ResourceCache, ReleasingAScopeStopsItsWarmUpAndKeepsNothingOfIt)
{
    const std::vector<std::filesystem::path> paths = {"UI/HUD/Fx_DangerZone.png", "icon.png", "Logo.png",
                                                      "Sprites/Cursor.png", "Sprites/Selector.png"};
    Cache().OpenScope();
    Cache().WarmTextures(paths);
    Cache().CloseScope();
    Cache().ReleaseClosedScope();
    EXPECT_FALSE(Cache().Warming());
    CaptureOutput capture;
    for (const auto& path : paths)
    {
        EXPECT_FALSE(Cache().IsScoped(path)) << path;
        Cache().GetTexture(path);
        EXPECT_EQ(Count(capture.Out(), "Loaded Texture: " + ("\"" + path.string() + "\"") + "\n"), 1u)
            << path << " was kept after its scope was released";
    }
}

TEST_F(ResourceCache, TheCacheCanGoWhileAWarmUpRuns)
{
    Cache().OpenScope();
    Cache().WarmTextures({"UI/HUD/Fx_DangerZone.png", "icon.png", "Logo.png"});
    ResourceManager::Destroy();
    EXPECT_FALSE(ResourceManager::Exists());
}
