#pragma once
// MP3 decoding for SFML's sound files (music and sound buffers), over libmpg123.
// SFML reads WAV, OGG and FLAC by itself; the game's music is MP3.
#include <SFML/Audio/SoundFileReader.hpp>

#include <cstdint>

struct mpg123_handle_struct;

namespace Torvane
{
class Mp3Reader : public sf::SoundFileReader
{
public:
    // Whether the stream starts like an MP3 file (an ID3 tag or an MPEG audio frame header).
    static bool check(sf::InputStream& stream);

    Mp3Reader() = default;
    ~Mp3Reader() override;
    Mp3Reader(const Mp3Reader&) = delete;
    Mp3Reader& operator=(const Mp3Reader&) = delete;

    bool open(sf::InputStream& stream, Info& info) override;
    void seek(sf::Uint64 sampleOffset) override;
    sf::Uint64 read(sf::Int16* samples, sf::Uint64 maxCount) override;

private:
    mpg123_handle_struct* handle = nullptr;
    unsigned channels = 0;
};

// Makes SFML open ".mp3" files through Mp3Reader. Safe to call more than once.
void RegisterMp3Reader();
} // namespace Torvane
