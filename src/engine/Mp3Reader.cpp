/*
 * Lets SFML play MP3 through libmpg123. SFML's factory offers a stream to check, and open then
 * ties the stream to a decoder handle, fixes the output format and measures the length. Afterwards
 * read and seek work on that handle, which keeps pointing at the stream, so the stream must
 * outlive the reader. SFML counts samples over all channels while libmpg123 counts them per
 * channel, hence the conversions.
 */
#include "Mp3Reader.h"

#include <SFML/Audio/SoundFileFactory.hpp>
#include <SFML/System/InputStream.hpp>

#include <mpg123.h>

#include <cstdio>
#include <mutex>

namespace Torvane
{
namespace
{
// libmpg123 reads through these, so that SFML's file, memory and custom streams all work.
mpg123_ssize_t ReadStream(void* handle, void* buffer, size_t bytes)
{
    auto* stream = static_cast<sf::InputStream*>(handle);
    const sf::Int64 got = stream->read(buffer, static_cast<sf::Int64>(bytes));
    return got < 0 ? -1 : static_cast<mpg123_ssize_t>(got);
}

off_t SeekStream(void* handle, off_t offset, int whence)
{
    auto* stream = static_cast<sf::InputStream*>(handle);
    // SFML streams seek only to absolute positions, so relative and end-based offsets are turned
    // into one first.
    sf::Int64 target = offset;
    if (whence == SEEK_CUR)
        target += stream->tell();
    else if (whence == SEEK_END)
        target += stream->getSize();
    else if (whence != SEEK_SET)
        return -1;
    if (target < 0) return -1;
    const sf::Int64 at = stream->seek(target);
    return at < 0 ? -1 : static_cast<off_t>(at);
}
} // namespace

bool Mp3Reader::check(sf::InputStream& stream)
{
    unsigned char head[4] = {};
    if (stream.read(head, 4) != 4) return false;
    // An ID3 tag stands before the audio, so the file is accepted without looking for a frame.
    if (head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
    // MPEG audio frame header: 11 sync bits, a valid version, layer, bit rate and sample rate.
    const bool sync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    const int version = (head[1] >> 3) & 3;
    const int layer = (head[1] >> 1) & 3;
    const int bitrate = head[2] >> 4;
    const int rate = (head[2] >> 2) & 3;
    // The bytes FF FB 90 give version 3, layer 1, bit rate 9 and rate 0, and pass; the values
    // refused here are the reserved or invalid ones.
    return sync && version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

Mp3Reader::~Mp3Reader()
{
    if (handle)
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
}

bool Mp3Reader::open(sf::InputStream& stream, Info& info)
{
    int err = MPG123_OK;
    handle = mpg123_new(nullptr, &err);
    if (!handle) return false;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // The check has already consumed bytes, so decoding must start from the beginning again. On
    // any failure from here on the destructor frees the handle.
    if (stream.seek(0) != 0 ||
        mpg123_replace_reader_handle(handle, &ReadStream, &SeekStream, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, &stream) != MPG123_OK)
        return false;

    long rate = 0;
    int channelCount = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channelCount, &encoding) != MPG123_OK || rate <= 0 ||
        channelCount <= 0)
        return false;
    // Always 16-bit signed samples at the file's own rate and channel count.
    mpg123_format_none(handle);
    if (mpg123_format(handle, rate, channelCount, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;

    // The exact length needs a pass over the frames (files without a length header).
    mpg123_scan(handle);
    const off_t frames = mpg123_length(handle);
    if (frames < 0) return false;

    channels = static_cast<unsigned>(channelCount);
    info.channelCount = channels;
    info.sampleRate = static_cast<unsigned>(rate);
    // Three seconds of stereo at 44100 Hz are 132300 frames and 264600 samples.
    info.sampleCount = static_cast<sf::Uint64>(frames) * channels;
    return true;
}

void Mp3Reader::seek(sf::Uint64 sampleOffset)
{
    // Converts back to frames: sample 88200 of a stereo track is frame 44100.
    if (handle && channels > 0) mpg123_seek(handle, static_cast<off_t>(sampleOffset / channels), SEEK_SET);
}

sf::Uint64 Mp3Reader::read(sf::Int16* samples, sf::Uint64 maxCount)
{
    if (!handle) return 0;
    auto* out = reinterpret_cast<unsigned char*>(samples);
    const size_t wanted = static_cast<size_t>(maxCount) * sizeof(sf::Int16);
    size_t total = 0;
    while (total < wanted)
    {
        size_t done = 0;
        const int err = mpg123_read(handle, out + total, wanted - total, &done);
        total += done;
        // A format notice is no failure and may come without data, so it must be tested before the
        // empty read below.
        if (err == MPG123_NEW_FORMAT) continue;
        if (err != MPG123_OK || done == 0) break; // end of the track, or a broken frame: stop here
    }
    // Bytes decoded before the end or an error still count; a result below maxCount tells SFML the
    // track is over.
    return total / sizeof(sf::Int16);
}

void RegisterMp3Reader()
{
    static std::once_flag once;
    // Threads calling at the same time wait here until the registration is done.
    std::call_once(once,
                   []
                   {
#if MPG123_API_VERSION < 46
                       // Older libmpg123 must be initialised before the first handle is made.
                       mpg123_init();
#endif
                       sf::SoundFileFactory::registerReader<Mp3Reader>();
                   });
}
} // namespace Torvane
