#pragma once
// One streamed channel of the sandbox's sound (the music, or the ambience): it follows a
// category, fades the playing track out when the category changes, starts a random track of the
// new category and fades it in to the full volume, and starts another track of the same category
// when one ends. The stream is behind a small interface so the fading can be checked without
// an audio device.
#include "states/MusicTracks.h"

#include <functional>
#include <string>

class AudioStream
{
public:
    virtual ~AudioStream() = default;
    virtual bool Open(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
};

class MusicChannel
{
public:
    // How a new track starts once the fade-out has ended: the music at 0, the ambience at the
    // volume the old track faded to.
    enum class Restart
    {
        AtZero,
        AtFadedVolume,
    };

    MusicChannel(AudioStream& stream, Restart restart) : stream(stream), restart(restart) {}

    // Opens a random track of `startCategory` at the full volume and plays it.
    void Start(int startCategory, const MusicTracks& tracks, float fullVolume,
               const std::function<int()>& random);
    // One frame: follow `wanted`, fade by dt × fadeSpeed towards 0 or the full volume, and start
    // another track when the playing one has ended.
    void Update(float dt, int wanted, const MusicTracks& tracks, float fullVolume, float fadeSpeed,
                const std::function<int()>& random);

    int category = MusicCategory::Surface;
    bool fadingOut = true;
    bool atFullVolume = false;

private:
    // Opens and plays a random track of the category; when it has none (or the track fails),
    // stops the stream so that the old track is not heard again, and answers false.
    bool PlayRandom(const MusicTracks& tracks, const std::function<int()>& random);

    AudioStream& stream;
    Restart restart;
};
