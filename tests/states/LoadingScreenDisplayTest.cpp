// The loading screen drawn on a window: its status line as the loading task changes it, the
// long-wait texts, and the row of throbbers with its wave.
#include "ScreenTestKit.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "states/StateLoading.h"

#include <atomic>
#include <functional>
#include <thread>

using screentest::Screens;

namespace
{
// The loading screen without its background load: no world is built.
class QuietLoading : public StateLoading
{
public:
    explicit QuietLoading(const Torvane::Context& context) : StateLoading(context, "World", 1, false, 0) {}

protected:
    void StartBackgroundLoad() override {}
};

std::string Shown(const StateLoading& loading)
{
    return loading.StatusText()->getString().toAnsiString();
}

std::string TextOf(const char* key)
{
    return Torvane::Localization::Get(key).toAnsiString();
}
} // namespace

class LoadingScreen : public Screens
{
protected:
    void SetUp() override
    {
        Screens::SetUp();
        Start<QuietLoading>();
        loading = Torvane::Game::Instance().GetState<StateLoading>();
        ASSERT_TRUE(loading);
    }

    std::shared_ptr<StateLoading> loading;
};

TEST_F(LoadingScreen, StartsWithTheLoadingTextAndSixThrobbers)
{
    ASSERT_NE(loading->StatusText(), nullptr);
    EXPECT_EQ(Shown(*loading), TextOf("loading.loading"));
    EXPECT_EQ(loading->throbbers.size(), 6u);
}

// While the screen draws its status line, the loading task lays out the sandbox's texts with the
// cache's fonts, and a font is changed as it is used (glyphs and sizes are added to it): the line
// is drawn with a font of the screen's own, which no other thread can reach.
TEST_F(LoadingScreen, TheStatusLineIsDrawnWithAFontTheLoadingTaskCannotReach)
{
    Torvane::ResourceManager& cache = Torvane::ResourceManager::Instance();
    const sf::Font* drawn = loading->StatusText()->getFont();
    ASSERT_NE(drawn, nullptr);
    for (const char* font : {"Fonts/Rexlia-Rg.ttf", "Fonts/RenegadePursuit.ttf", "Fonts/ReadexPro-Bold.ttf"})
        EXPECT_NE(drawn, &cache.GetFont(font)) << font;
    // The same face all the same: the line is not empty.
    Frames(1);
    EXPECT_GT(loading->StatusText()->getLocalBounds().width, 0.0f);
}

TEST_F(LoadingScreen, TheTasksStatusIsShownByTheNextFrame)
{
    loading->elapsed = 20.0f;
    std::thread task([&]
                     { Torvane::Game::Instance().GetState<StateLoading>()->SetText("loading.genworld"); });
    task.join();
    EXPECT_EQ(Shown(*loading), TextOf("loading.loading")); // not before the main thread takes it
    Frames(1);
    EXPECT_EQ(Shown(*loading), TextOf("loading.genworld"));
    EXPECT_LT(loading->Elapsed(), 1.0f);
}

TEST_F(LoadingScreen, StatusChangesFromTheTaskWhileFramesAreDrawn)
{
    std::atomic<bool> done = false;
    std::thread task(
        [&]
        {
            for (int i = 0; i < 300; ++i)
                for (const char* key :
                     {"loading.items", "loading.genworld", "loading.player", "loading.music"})
                    loading->SetText(key);
            done = true;
        });
    while (!done)
        Frames(1);
    task.join();
    Frames(1);
    EXPECT_EQ(Shown(*loading), TextOf("loading.music"));
}

TEST_F(LoadingScreen, ALongStageGetsTheLongWaitTextsInTurn)
{
    const struct
    {
        float before;
        float dt;
        const char* key;
    } steps[] = {
        {0.0f, 29.0f, "loading.loading"}, // under 30 s: the stage's own text
        {29.0f, 2.0f, "loading.sometime"},
        {100.0f, 25.0f, "loading.longtime"},
        {170.0f, 15.0f, "loading.verylongtime"},
    };
    for (const auto& s : steps)
    {
        loading->elapsed = s.before;
        loading->Update(s.dt);
        EXPECT_EQ(Shown(*loading), TextOf(s.key)) << s.before + s.dt;
    }
    // From 180 s on the clock stops and nothing more is set.
    loading->elapsed = 180.0f;
    loading->statusText->setString("kept");
    loading->Update(1.0f);
    EXPECT_EQ(Shown(*loading), "kept");
    EXPECT_EQ(loading->Elapsed(), 180.0f);

    // A new stage replaces the long-wait text and starts the clock again.
    loading->SetText("loading.player");
    loading->Update(0.01f);
    EXPECT_EQ(Shown(*loading), TextOf("loading.player"));
    EXPECT_LT(loading->Elapsed(), 1.0f);
}

// At 60 frames a second the screen draws every other frame, but a new status or a new window
// size is shown in the very next frame.
TEST_F(LoadingScreen, ANewPictureIsDrawnThirtyTimesASecondAndAtOnceForANewStatus)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(320, 180));
    int pictures = 0;
    const auto frame = [&](float dt)
    {
        loading->Update(dt);
        if (!loading->HasNewPicture()) return false;
        loading->Render(target);
        ++pictures;
        return true;
    };
    frame(0.0f);
    pictures = 0;
    for (int i = 0; i < 120; ++i)
        frame(1.0f / 60.0f);
    EXPECT_GE(pictures, 59);
    EXPECT_LE(pictures, 61);

    // Frames at 20 a second each bring a new picture.
    pictures = 0;
    for (int i = 0; i < 20; ++i)
        frame(1.0f / 20.0f);
    EXPECT_EQ(pictures, 20);

    for (const auto& change : std::vector<std::function<void()>>{
             [&] { loading->SetText("loading.genworld"); }, [&] { loading->OnResize({800, 600}); }})
    {
        frame(0.0f); // the picture of this period is drawn
        ASSERT_FALSE(loading->HasNewPicture());
        change();
        EXPECT_TRUE(frame(0.0f));
        EXPECT_FALSE(frame(0.0f));
    }
}

TEST_F(LoadingScreen, TheRowOfThrobbersIsCentredForAnyWidth)
{
    for (sf::Vector2u size : {sf::Vector2u(1280, 720), sf::Vector2u(1920, 1080), sf::Vector2u(801, 600)})
    {
        loading->OnResize(size);
        const auto& row = loading->throbbers;
        const float width = row.front()->sprite.getGlobalBounds().width;
        const float left = row.front()->basePosition.x;
        const float right = row.back()->basePosition.x + width;
        EXPECT_NEAR((left + right) / 2.0f, size.x / 2.0f, 0.01f) << size.x;
        EXPECT_EQ(row.front()->basePosition.y, size.y / 2.0f);
    }
}

TEST_F(LoadingScreen, TheIconsRiseOneAfterAnotherThenTurnOneAtATime)
{
    const auto& row = loading->throbbers;
    const auto moving = [&]
    {
        int count = 0;
        for (const auto& throbber : row)
            count += throbber->tween.IsFinished() || throbber->tween.progress == 0.0f ? 0 : 1;
        return count;
    };
    // First pass: an icon starts only once the one before it is up.
    int frames = 0;
    for (; frames < 400 && !loading->waveRunning; ++frames)
    {
        loading->Update(0.05f);
        EXPECT_LE(moving(), 1) << frames;
        for (size_t j = 1; j < row.size() && !loading->waveRunning; ++j)
            if (row[j]->tween.progress > 0.0f)
            {
                EXPECT_TRUE(row[j - 1]->tween.IsFinished()) << frames << " " << j;
            }
    }
    ASSERT_TRUE(loading->waveRunning);
    for (const auto& throbber : row)
        EXPECT_EQ(throbber->tween.value, 1.0f);

    // Then the wave runs along the row for ever, never more than one icon moving at a time.
    std::vector<size_t> turned;
    for (int k = 0; k < 400; ++k)
    {
        const uint32_t before = loading->waveIndex;
        loading->Update(0.05f);
        EXPECT_LE(moving(), 1) << k;
        if (loading->waveIndex != before) turned.push_back(before);
    }
    ASSERT_GE(turned.size(), 6u);
    for (size_t i = 0; i + 1 < turned.size(); ++i)
        if (turned[i] + 1 < row.size())
        {
            EXPECT_EQ(turned[i + 1], turned[i] + 1);
        }
}

// A screen is built with the game's services, whose resources make textures: this needs the
// display.
TEST(LoadingScreenBuilt, StatusChangesBeforeTheScreenIsBuiltAreDropped)
{
    testsupport::TempWorkDir dir; // where the game writes its settings as it ends
    {
        StateLoading loading(Torvane::Game::Instance().GetContext(), "World", 7, true, 2);
        loading.SetText("loading.items");
        EXPECT_FALSE(loading.HasPendingText());
        EXPECT_EQ(loading.StatusText(), nullptr);
        EXPECT_EQ(loading.Elapsed(), 0.0f);
        // The arguments are kept for the sandbox.
        EXPECT_EQ(loading.worldName, "World");
        EXPECT_EQ(loading.seed, 7);
        EXPECT_TRUE(loading.bonusChest);
        EXPECT_EQ(loading.sizeClass, 2);
    }
    // The game that lent the screen its services ends with the test.
    testsupport::CaptureOutput quiet;
    Torvane::Game::Instance().Shutdown();
}
