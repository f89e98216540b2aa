/*
 * Decodes a bundled movie from start to end, checking picture size, frame times and frame count,
 * then checks that files which are not movies are refused. Open comes first; NextFrame then fills
 * the pixel buffer and the time until it returns false.
 */
#include "engine/MovieDecoder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(MovieDecoder, DecodesEveryFrameOfTheSplashMovie)
{
    Torvane::MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(testsupport::AssetsDir() / "Splash/Brannoch.mov"));
    EXPECT_EQ(decoder.Width(), 640u);
    EXPECT_EQ(decoder.Height(), 360u);

    std::vector<uint8_t> rgba;
    // Below zero, so that a first frame at time 0 still passes the strictly-greater check.
    double seconds = -1.0;
    double previous = -1.0;
    int frames = 0;
    int brightest = 0;
    while (decoder.NextFrame(rgba, seconds))
    {
        ASSERT_EQ(rgba.size(), 640u * 360u * 4u);
        EXPECT_GT(seconds, previous) << "frame " << frames;
        previous = seconds;
        // The step of 4 bytes reads only the first channel of each pixel.
        if (frames == 37) // mid-movie: the emblem is up
            for (size_t i = 0; i < rgba.size(); i += 4)
                brightest = std::max<int>(brightest, rgba[i]);
        ++frames;
    }
    EXPECT_EQ(frames, 75);
    // At 25 frames a second the last of 75 frames, index 74, starts at 2.96 s.
    EXPECT_NEAR(previous, 74.0 / 25.0, 0.01);
    EXPECT_GT(brightest, 200);
    // Past the end it keeps answering that there is nothing more.
    EXPECT_FALSE(decoder.NextFrame(rgba, seconds));
}

TEST(MovieDecoder, RefusesWhatIsNotAMovie)
{
    testsupport::TempWorkDir dir(false);
    testsupport::WriteFile("notes.mov", "this is not a movie\n");
    testsupport::WriteFile("empty.mov", "");
    for (const char* file : {"missing.mov", "notes.mov", "empty.mov"})
    {
        Torvane::MovieDecoder decoder;
        EXPECT_FALSE(decoder.Open(file)) << file;
        EXPECT_FALSE(decoder.IsOpen()) << file;
        std::vector<uint8_t> rgba;
        double seconds = 0.0;
        EXPECT_FALSE(decoder.NextFrame(rgba, seconds)) << file;
    }
}
