/*
 * Registers the MP3 reader with SFML and then works only through SFML's own sound file class, so
 * the tests cover both the decoding and the choice of reader. One decodes a real track and seeks
 * in it; the other feeds bytes that must be refused.
 */
#include "engine/Mp3Reader.h"
#include "support/TestSupport.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/System/MemoryInputStream.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
const std::filesystem::path kTitleMusic = "Sounds/Musics/Biome/Mossgate - Lost in the woods.mp3";

TEST(Mp3Reader, DecodesTheTitleMusic)
{
    Torvane::RegisterMp3Reader();
    sf::InputSoundFile file;
    ASSERT_TRUE(file.openFromFile((testsupport::AssetsDir() / kTitleMusic).string()));
    EXPECT_EQ(file.getSampleRate(), 44100u);
    EXPECT_EQ(file.getChannelCount(), 2u);
    const float seconds = file.getDuration().asSeconds();
    EXPECT_GE(seconds, 60.0f);
    EXPECT_LE(seconds, 120.0f);

    // Somewhere in the middle there is sound, and it does not clip.
    file.seek(sf::seconds(30));
    // One second of sound: 44100 samples for each of two interleaved channels.
    std::vector<sf::Int16> samples(44100 * 2);
    ASSERT_EQ(file.read(samples.data(), samples.size()), samples.size());
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (sf::Int16 s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 1000);
    EXPECT_LT(peak, 32767);

    // Reading runs to the end and stops there.
    file.seek(file.getSampleCount() - 1000);
    EXPECT_LE(file.read(samples.data(), samples.size()), 1000u);
}

TEST(Mp3Reader, RefusesWhatIsNotMp3)
{
    Torvane::RegisterMp3Reader();
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"empty", {}},
        {"frame sync with a reserved sample rate", {0xFF, 0xFB, 0x9C, 0x00, 0, 0, 0, 0}},
        {"an ID3 tag and nothing else", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // The stream reads the bytes in place without copying them; the case table outlives it.
        sf::MemoryInputStream stream;
        stream.open(c.bytes.data(), c.bytes.size());
        sf::InputSoundFile file;
        testsupport::CaptureOutput quiet; // SFML reports the failure itself
        EXPECT_FALSE(file.openFromStream(stream)) << c.what;
    }
}
} // namespace
