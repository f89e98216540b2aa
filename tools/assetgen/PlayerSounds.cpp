// The player's own sounds. Taking a hit is a short dull thud under a falling grunt-like tone.
#include "AssetGen.h"
#include "Audio.h"

#include <cmath>

using namespace assetgen;

namespace
{
constexpr double kPi = 3.14159265358979323846;

Pcm Hurt()
{
    const double seconds = 0.3;
    Pcm out = Silence(seconds);
    // The voice: a saw falling in pitch, softened.
    Pcm voice = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < voice.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / voice.sampleRate;
        const double f = 260.0 - 140.0 * (t / seconds);
        const double saw = 2.0 * (phase - std::floor(phase + 0.5));
        const double body = std::sin(2.0 * kPi * phase);
        voice.samples[i] = static_cast<float>(0.35 * saw + 0.4 * body);
        phase += f / voice.sampleRate;
    }
    LowPass(voice, 1400.0);
    Envelope(voice, 0.01, 0.08, 0.5f, 0.18);
    MixInto(out, voice, 0);

    // The blow: a low, dark burst.
    Pcm thud = NoiseBurst(0.12, 0x5EED0D, 0.15f);
    LowPass(thud, 500.0);
    Envelope(thud, 0.002, 0.03, 0.3f, 0.08);
    MixInto(out, thud, 0, 0.9f);

    FadeOut(out, 0.05);
    Normalize(out, 0.8f);
    return out;
}
} // namespace

ASSETGEN(player_sounds, "Player sounds")
{
    WriteOgg(Hurt(), Prepare(assets, "Sounds/Effects/Player/Damage.ogg"));
}
