// A burst of one sound in one frame (a blast breaking a hundred stones) starts it once, louder.
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::SoundPlayer;

namespace
{
const std::filesystem::path kClick = "Sounds/UI/Click.ogg";
const std::filesystem::path kStone = "Sounds/Effects/Blocks/Break_Stone.ogg";

class SoundBurst : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The player, cache and settings are shared singletons, so they are cleared before and after
    // each test to keep volumes and sounds from carrying over. The player goes first because an
    // sf::Sound only points at its buffer and must not outlive it.
    void Reset()
    {
        SoundPlayer::Destroy();
        Torvane::ResourceManager::Destroy();
        Torvane::Settings::Destroy();
    }
    CaptureOutput capture;
    TempWorkDir dir;
};

TEST_F(SoundBurst, TheSameSoundManyTimesInOneFramePlaysOnceAndLouder)
{
    Torvane::Settings::Instance().MasterVolume = 100;
    Torvane::Settings::Instance().SFXVolume = 20; // room to grow: one play is at 20
    SoundPlayer& player = SoundPlayer::Instance();
    player.Play(kStone, Torvane::SoundType::SFX, 0.9f);
    ASSERT_EQ(player.PlayingCount(), 1u);
    ASSERT_EQ(player.Sounds()[0]->getStatus(), sf::Sound::Playing);
    const float one = player.Sounds()[0]->getVolume();
    EXPECT_FLOAT_EQ(one, 20.0f);

    for (int i = 1; i < 4; ++i)
        player.Play(kStone, Torvane::SoundType::SFX, 1.1f);
    ASSERT_EQ(player.PlayingCount(), 1u);
    // One start plus three repeats make four plays. The expected volume is worked from the first
    // play's 20 and the count, so repeats must not compound on a volume already raised.
    EXPECT_FLOAT_EQ(player.Sounds()[0]->getVolume(), SoundPlayer::BurstVolume(one, 4));
    EXPECT_GT(player.Sounds()[0]->getVolume(), one);
    EXPECT_FLOAT_EQ(player.Sounds()[0]->getPitch(), 0.9f); // the first play's

    // Never past full volume, however many.
    for (int i = 0; i < 200; ++i)
        player.Play(kStone, Torvane::SoundType::SFX, 1.0f);
    EXPECT_EQ(player.PlayingCount(), 1u);
    EXPECT_FLOAT_EQ(player.Sounds()[0]->getVolume(), 100.0f);
}

TEST_F(SoundBurst, OtherSoundsAndLaterFramesStartTheirOwn)
{
    // Low enough to leave room for the comparison at the end: a sound already at 100 could not
    // come out louder.
    Torvane::Settings::Instance().SFXVolume = 30;
    SoundPlayer& player = SoundPlayer::Instance();
    player.Play(kStone, Torvane::SoundType::SFX);
    player.Play(kClick, Torvane::SoundType::SFX); // another file
    player.Play(kStone, Torvane::SoundType::UI);  // another kind, at another volume
    EXPECT_EQ(player.PlayingCount(), 3u);

    player.Update(0.0f); // the frame ends
    player.Play(kStone, Torvane::SoundType::SFX);
    EXPECT_EQ(player.PlayingCount(), 4u);
    // The new frame's burst grows its own sound, not the last frame's.
    player.Play(kStone, Torvane::SoundType::SFX);
    EXPECT_EQ(player.PlayingCount(), 4u);
    // Index 3 was played twice in its frame and index 0 once, both from the same SFX volume, so
    // only the repeat can make the difference.
    EXPECT_GT(player.Sounds()[3]->getVolume(), player.Sounds()[0]->getVolume());
}

TEST_F(SoundBurst, ASoundStoppedInTheFrameIsStartedAgain)
{
    SoundPlayer& player = SoundPlayer::Instance();
    player.Play(kStone, Torvane::SoundType::SFX);
    // Stopped directly on the sf::Sound, so Play has to notice it from the sound itself. The
    // stopped one stays in the list, hence a count of two and the new one at index 1.
    player.Sounds()[0]->stop();
    player.Play(kStone, Torvane::SoundType::SFX);
    ASSERT_EQ(player.PlayingCount(), 2u);
    EXPECT_EQ(player.Sounds()[1]->getStatus(), sf::Sound::Playing);
}

TEST(SoundBurstVolume, GrowsWithTheNumberAndStopsAtFullVolume)
{
    // The rows fit growth by the square root of the count: four plays double 40 to 80, while nine
    // would triple it to 120 and are held at 100. A count of 0 gives the volume of one play.
    const struct
    {
        float one;
        int times;
        float expected;
    } cases[] = {
        {40.0f, 1, 40.0f}, {40.0f, 4, 80.0f}, {40.0f, 9, 100.0f}, {10.0f, 0, 10.0f}, {0.0f, 50, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SoundPlayer::BurstVolume(c.one, c.times), c.expected) << c.one << " x " << c.times;
}
} // namespace
