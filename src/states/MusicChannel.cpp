/*
 * Runs one stream as a small state machine over two flags, fadingOut and atFullVolume. A new
 * category starts the fade-out, its end opens a track, and the fade-in follows until the full
 * volume is reached.
 */
#include "states/MusicChannel.h"

bool MusicChannel::PlayRandom(const MusicTracks& tracks, const std::function<int()>& random)
{
    const std::optional<std::string> track = tracks.Pick(category, random);
    if (!track || !stream.Open(*track))
    {
        stream.Stop();
        return false;
    }
    stream.Play();
    return true;
}

void MusicChannel::Start(int startCategory, const MusicTracks& tracks, float fullVolume,
                         const std::function<int()>& random)
{
    // Set before PlayRandom, which picks from this member.
    category = startCategory;
    stream.SetVolume(fullVolume);
    PlayRandom(tracks, random);
}

void MusicChannel::Update(float dt, int wanted, const MusicTracks& tracks, float fullVolume, float fadeSpeed,
                          const std::function<int()>& random)
{
    if (wanted != category)
    {
        category = wanted;
        fadingOut = true;
        atFullVolume = false;
    }

    // At a fade speed of 25, a frame of 0.016 seconds moves the volume by 0.4, and a fade from 100
    // to 0 takes 4 seconds.
    const float stepVolume = dt * fadeSpeed;
    if (fadingOut)
    {
        // Tested before lowering, so the volume is never set below zero.
        if (stream.Volume() - stepVolume <= 0.0f)
        {
            fadingOut = false;
            const float faded = stream.Volume();
            PlayRandom(tracks, random);
            stream.SetVolume(restart == Restart::AtZero ? 0.0f : faded);
        }
        else
            stream.SetVolume(stream.Volume() - stepVolume);
    }

    // Not an else: a fade-out that ended just above takes its first step up in the same call.
    if (!fadingOut && !atFullVolume)
    {
        if (stream.Volume() + stepVolume >= fullVolume)
        {
            stream.SetVolume(fullVolume);
            atFullVolume = true;
        }
        else
            stream.SetVolume(stream.Volume() + stepVolume);
    }

    // A track that ended gives way to another of the same category at the volume it had; a
    // category without tracks stays silent.
    if (!stream.Playing()) PlayRandom(tracks, random);
}
