/*
 * Plays real audio files through SoundPlayer and CurrentMusic and checks volumes, clean-up, the
 * cap on sounds and the change of tracks. Both are singletons that read the shared Settings, so
 * the fixture destroys them, with the resource manager, around each test. Each test enters its own
 * temporary working directory before it plays anything. Console output is captured, because
 * failures to load and unknown sound types are reported there.
 */
#include "engine/CurrentMusic.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::CurrentMusic;
using Torvane::SoundPlayer;

namespace
{
const std::filesystem::path kTitleMusic = "Sounds/Musics/Biome/Mossgate - Lost in the woods.mp3";
const std::filesystem::path kClick = "Sounds/UI/Click.ogg";

// Resets before a test as well as after it, so state left by earlier code in the process cannot
// leak in. The capture is a member and therefore outlives both resets, while a test's TempWorkDir
// is a local and is gone before TearDown.
class Audio : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    void Reset()
    {
        SoundPlayer::Destroy();
        CurrentMusic::Destroy();
        Torvane::ResourceManager::Destroy();
        Torvane::Settings::Destroy();
    }
    CaptureOutput capture;
};

TEST_F(Audio, SoundsPlayAtTheirCategoryVolume)
{
    TempWorkDir dir;
    Torvane::Settings::Instance().SFXVolume = 50;
    SoundPlayer& player = SoundPlayer::Instance();
    player.Play(kClick, Torvane::SoundType::UI, 1.0f);
    player.Play(kClick, Torvane::SoundType::SFX, 0.9f);
    // 3 is no known category: the sound still plays, at the master volume alone.
    player.Play(kClick, 3, 1.0f);
    ASSERT_EQ(player.Sounds().size(), 3u);
    EXPECT_FLOAT_EQ(player.Sounds()[0]->getVolume(), 70.0f);
    // Master 70 scaled by the SFX setting of 50 percent: 70 * 0.5 = 35.
    EXPECT_FLOAT_EQ(player.Sounds()[1]->getVolume(), 35.0f);
    EXPECT_FLOAT_EQ(player.Sounds()[1]->getPitch(), 0.9f);
    EXPECT_FLOAT_EQ(player.Sounds()[2]->getVolume(), 70.0f);
    EXPECT_NE(capture.Out().find("Unknown Sound Type: 3, only applying Master Volume.\n"), std::string::npos);
}

TEST_F(Audio, FinishedSoundsAreSweptOnceASecond)
{
    TempWorkDir dir;
    SoundPlayer& player = SoundPlayer::Instance();
    player.Play(kClick, Torvane::SoundType::UI, 1.0f);
    player.Update(0.0f); // the same sound again in one frame would not start a second one
    player.Play(kClick, Torvane::SoundType::UI, 1.0f);
    player.Sounds()[0]->stop();
    player.Sounds()[1]->setLoop(true); // still playing at the sweep

    // 0.4 s is short of the sweep, so the stopped sound is still counted. The next update brings
    // the timer to 2.9 s, which sweeps once and restarts it from 0.
    player.Update(0.4f);
    EXPECT_EQ(player.PlayingCount(), 2u);
    player.Update(2.5f);
    EXPECT_EQ(player.PlayingCount(), 1u);
    EXPECT_EQ(player.SweepTimer(), 0.0f); // not the 1.9 s left over
}

TEST_F(Audio, ABurstOfSoundsIsCapped)
{
    TempWorkDir dir;
    SoundPlayer& player = SoundPlayer::Instance();
    for (size_t i = 0; i < SoundPlayer::MaxSounds + 20; ++i)
    {
        player.Play(kClick, Torvane::SoundType::SFX, 1.0f);
        player.Update(0.0f); // one a frame: the same sound is started once per frame
    }
    EXPECT_LE(player.PlayingCount(), SoundPlayer::MaxSounds);
    // The cap must not be kept by leaving the newest sound unplayed.
    EXPECT_EQ(player.Sounds().back()->getStatus(), sf::Sound::Playing);
}

TEST_F(Audio, TheCurrentMusicIsNotRestartedByAskingForItAgain)
{
    TempWorkDir dir;
    CurrentMusic::Play(kTitleMusic);
    sf::Music* music = CurrentMusic::Instance().GetMusic();
    ASSERT_NE(music, nullptr) << capture.Out();
    EXPECT_EQ(music->getStatus(), sf::Music::Playing);
    EXPECT_TRUE(music->getLoop());
    EXPECT_FLOAT_EQ(music->getVolume(), 70.0f);
    EXPECT_GE(music->getDuration().asSeconds(), 60.0f);

    // Moves well away from the start, so that a restart would show as an offset near 0; the check
    // allows 0.1 s for an inexact seek.
    music->setPlayingOffset(sf::seconds(20));
    Torvane::Settings::Instance().MusicVolume = 50;
    // Pushes the changed setting to the track already playing: 70 * 0.5 = 35.
    CurrentMusic::ApplyVolume();
    CurrentMusic::Play(kTitleMusic);
    EXPECT_GE(music->getPlayingOffset().asSeconds(), 19.9f);
    EXPECT_FLOAT_EQ(music->getVolume(), 35.0f);

    CurrentMusic::Stop();
    EXPECT_TRUE(CurrentMusic::Instance().GetPath().empty());
    EXPECT_EQ(music->getStatus(), sf::Music::Stopped);
    // Stop cleared the path, so the same track now counts as a new request and starts from the
    // beginning, not from 20 s. The pointer taken earlier is still used here: the test relies on
    // the sf::Music object surviving Stop and Play.
    CurrentMusic::Play(kTitleMusic);
    EXPECT_EQ(music->getStatus(), sf::Music::Playing);
    EXPECT_LT(music->getPlayingOffset().asSeconds(), 5.0f);
    EXPECT_EQ(capture.Out().find("Failed"), std::string::npos) << capture.Out();
}

TEST_F(Audio, ANewTrackStopsTheOldOneAndAMissingOneChangesNothing)
{
    // Two names for the same file, as two tracks.
    TempWorkDir dir(false);
    std::filesystem::create_directories("Assets");
    std::filesystem::create_symlink(testsupport::AssetsDir() / kTitleMusic, "Assets/first.mp3");
    std::filesystem::create_symlink(testsupport::AssetsDir() / kTitleMusic, "Assets/second.mp3");

    CurrentMusic::Play("first.mp3");
    sf::Music* first = CurrentMusic::Instance().GetMusic();
    ASSERT_NE(first, nullptr);
    CurrentMusic::Play("second.mp3");
    sf::Music* second = CurrentMusic::Instance().GetMusic();
    ASSERT_NE(second, first);
    // Reads the old track after the switch, so it has to stay alive when another one takes over.
    EXPECT_EQ(first->getStatus(), sf::Music::Stopped);
    EXPECT_EQ(second->getStatus(), sf::Music::Playing);

    // A failed load must leave the object, the path and the playback of the current track as they
    // were.
    CurrentMusic::Play("gone.mp3");
    EXPECT_NE(capture.Out().find("Failed to load Music: gone.mp3\n"), std::string::npos);
    EXPECT_EQ(CurrentMusic::Instance().GetMusic(), second);
    EXPECT_EQ(CurrentMusic::Instance().GetPath(), "second.mp3");
    EXPECT_EQ(second->getStatus(), sf::Music::Playing);
}
} // namespace
