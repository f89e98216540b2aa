// The MP3 reader: any bytes either fail to open or decode to a bounded number of samples, with
// seeks anywhere in the stream.
#include "FuzzSupport.h"
#include "engine/Mp3Reader.h"

#include <SFML/System/MemoryInputStream.hpp>

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    sf::MemoryInputStream stream;
    stream.open(data, size);
    if (!Torvane::Mp3Reader::check(stream)) return 0;
    stream.seek(0);

    Torvane::Mp3Reader reader;
    sf::SoundFileReader::Info info;
    if (!reader.open(stream, info)) return 0;
    if (info.channelCount < 1 || info.channelCount > 2) std::abort();

    std::array<sf::Int16, 4096> samples;
    // A few blocks from the start, a seek past the middle and into nowhere, and a few more.
    for (int i = 0; i < 8; ++i)
        if (reader.read(samples.data(), samples.size()) > samples.size()) std::abort();
    reader.seek(info.sampleCount / 2);
    if (reader.read(samples.data(), samples.size()) > samples.size()) std::abort();
    reader.seek(info.sampleCount + 100000);
    if (reader.read(samples.data(), samples.size()) > samples.size()) std::abort();
    return 0;
}
