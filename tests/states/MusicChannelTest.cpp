/*
 * Checks how a music category is chosen, how its tracks are picked, and how a channel fades from
 * one track to the next. Nothing is played: the channel drives a stream that only records what it
 * is told. Each Update is handed its elapsed time and its number source, so volumes and picks can
 * be worked out by hand. Start comes first, and each Update builds on the volume and flags left
 * before it.
 */
#include "states/MusicChannel.h"
#include "states/MusicTracks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Opening succeeds for any path and leaves the stream stopped, so only Play or a test's own write
// makes it playing. A track never ends by itself: a test clears the flag to stand for that.
class FakeStream : public AudioStream
{
public:
    bool Open(const std::string& path) override
    {
        opened.push_back(path);
        playing = false;
        return true;
    }
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool Playing() const override { return playing; }
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }

    std::vector<std::string> opened;
    bool playing = false;
    float volume = 100.0f;
};

int Zero()
{
    return 0;
}

// Creator has no list here, which the silent category test relies on; the two cave tracks let a
// pick of 0 or 1 show in the opened name.
MusicTracks Tracks()
{
    MusicTracks tracks;
    tracks.lists[MusicCategory::Surface] = {"surface.ogg"};
    tracks.lists[MusicCategory::Underground] = {"cave-a.ogg", "cave-b.ogg"};
    tracks.lists[MusicCategory::Hades] = {"hades.mp3"};
    return tracks;
}
} // namespace

TEST(MusicCategory, BossesComeFirstThenDepth)
{
    const struct
    {
        bool hades, creator, surface;
        int expected;
    } cases[] = {
        {false, false, true, MusicCategory::Surface}, {false, false, false, MusicCategory::Underground},
        {true, false, true, MusicCategory::Hades},    {false, true, false, MusicCategory::Creator},
        {true, true, false, MusicCategory::Hades},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MusicCategory::Of(c.hades, c.creator, c.surface), c.expected)
            << c.hades << c.creator << c.surface;
}

TEST(MusicTracks, AnEmptyOrMissingFolderGivesNoTrack)
{
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "cindrake_music_tracks";
    // A failed ASSERT below returns before the last clean-up, so leftovers of an earlier run are
    // cleared first.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Empty");
    std::filesystem::create_directories(root / "Full");
    std::ofstream(root / "Full" / "a.ogg") << "x";

    MusicTracks tracks;
    tracks.AddFolder(1, root / "Missing");
    tracks.AddFolder(5, root / "Empty");
    tracks.AddFolder(7, root / "Full");
    tracks.AddFile(8, root / "Full" / "none.mp3");
    EXPECT_FALSE(tracks.Pick(1, Zero));
    EXPECT_FALSE(tracks.Pick(5, Zero));
    EXPECT_FALSE(tracks.Pick(8, Zero));
    EXPECT_FALSE(tracks.Pick(42, Zero));
    ASSERT_TRUE(tracks.Pick(7, Zero));
    EXPECT_EQ(std::filesystem::path(*tracks.Pick(7, Zero)).filename(), "a.ogg");
    std::filesystem::remove_all(root);
}

TEST(MusicChannel, ACategoryChangeFadesOutThenInAtTheFadeSpeed)
{
    const MusicTracks tracks = Tracks();
    FakeStream stream;
    MusicChannel channel(stream, MusicChannel::Restart::AtZero);
    channel.Start(MusicCategory::Surface, tracks, 70.0f, Zero);
    EXPECT_EQ(stream.opened, std::vector<std::string>{"surface.ogg"});
    EXPECT_FLOAT_EQ(stream.volume, 70.0f);

    // The first track fades out from full volume (70 / 25 = 2.8 s), then a new one fades in.
    channel.Update(1.0f, MusicCategory::Surface, tracks, 70.0f, 25.0f, Zero);
    EXPECT_FLOAT_EQ(stream.volume, 45.0f);
    // 2 s at 25 per second is 50, more than the 45 left, so the fade-out ends in this call.
    // Surface has one file, so the count of openings shows the restart where the name could not.
    channel.Update(2.0f, MusicCategory::Surface, tracks, 70.0f, 25.0f, Zero);
    EXPECT_FALSE(channel.fadingOut);
    EXPECT_EQ(stream.opened.size(), 2u);
    EXPECT_FLOAT_EQ(stream.volume, 50.0f); // restarted at 0 and raised once in the same frame
    channel.Update(1.0f, MusicCategory::Surface, tracks, 70.0f, 25.0f, Zero);
    // 50 + 25 would be 75, but the climb stops at the 70 asked for.
    EXPECT_TRUE(channel.atFullVolume);
    EXPECT_FLOAT_EQ(stream.volume, 70.0f);

    // A boss appears: fade out, then the boss track.
    channel.Update(0.1f, MusicCategory::Hades, tracks, 70.0f, 25.0f, Zero);
    EXPECT_TRUE(channel.fadingOut);
    EXPECT_FALSE(channel.atFullVolume);
    EXPECT_FLOAT_EQ(stream.volume, 67.5f);
    channel.Update(3.0f, MusicCategory::Hades, tracks, 70.0f, 25.0f, Zero);
    EXPECT_EQ(stream.opened.back(), "hades.mp3");
}

TEST(MusicChannel, TheAmbienceRestartsAtTheVolumeItFadedTo)
{
    const MusicTracks tracks = Tracks();
    FakeStream stream;
    MusicChannel channel(stream, MusicChannel::Restart::AtFadedVolume);
    channel.Start(MusicCategory::Surface, tracks, 10.0f, Zero);
    channel.Update(0.3f, MusicCategory::Surface, tracks, 10.0f, 25.0f, Zero); // 10 - 7.5 = 2.5
    channel.Update(0.3f, MusicCategory::Surface, tracks, 10.0f, 25.0f, Zero); // ends at 2.5, +7.5
    // A restart from 0 would reach only 7.5 here, so the 10 tells the two restart modes apart.
    EXPECT_FALSE(channel.fadingOut);
    EXPECT_FLOAT_EQ(stream.volume, 10.0f);
}

TEST(MusicChannel, AnEndedTrackIsFollowedAndAnEmptyCategoryStaysSilent)
{
    MusicTracks tracks = Tracks();
    FakeStream stream;
    MusicChannel channel(stream, MusicChannel::Restart::AtZero);
    channel.Start(MusicCategory::Underground, tracks, 50.0f, Zero);
    // Start leaves the channel fading out. These flags put it in the steady state instead, where a
    // stopped stream means an ended track.
    channel.fadingOut = false;
    channel.atFullVolume = true;
    stream.playing = false; // the track ended
    channel.Update(0.1f, MusicCategory::Underground, tracks, 50.0f, 25.0f, [] { return 1; });
    EXPECT_EQ(stream.opened.back(), "cave-b.ogg");
    EXPECT_TRUE(stream.playing);
    EXPECT_FLOAT_EQ(stream.volume, 50.0f);

    // No track at all for the Creator: the cave track fades out and is not heard again, though
    // the volume climbs back to full; nothing opens, nothing breaks.
    const size_t before = stream.opened.size();
    // At 2.5 a frame, 50 takes about 20 frames to fall and as many to climb, well within 300. The
    // stream may still play during the fade-out, so silence is checked only after it.
    for (int frame = 0; frame < 300; ++frame)
    {
        channel.Update(0.1f, MusicCategory::Creator, tracks, 50.0f, 25.0f, Zero);
        if (!channel.fadingOut) EXPECT_FALSE(stream.playing) << frame;
    }
    EXPECT_TRUE(channel.atFullVolume);
    EXPECT_FALSE(stream.playing);
    EXPECT_EQ(stream.opened.size(), before);

    // Once the Creator is gone, the caves are heard again.
    for (int frame = 0; frame < 30 && !stream.playing; ++frame)
        channel.Update(0.1f, MusicCategory::Underground, tracks, 50.0f, 25.0f, Zero);
    EXPECT_TRUE(stream.playing);
    // The last track opened was cave-b, so this name shows a new pick, not the old track resumed.
    EXPECT_EQ(stream.opened.back(), "cave-a.ogg");
}
