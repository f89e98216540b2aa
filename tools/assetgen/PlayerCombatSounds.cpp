// The player's fighting and hazard sounds: the swing of a weapon, a gulp of water while drowning,
// and the sickly bubble of poison.
#include "AssetGen.h"
#include "Audio.h"

#include <cmath>

using namespace assetgen;

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A short airy whoosh rising then falling.
Pcm Swing()
{
    Pcm out = NoiseBurst(0.22, 0xA77AC4, 0.7f);
    HighPass(out, 600.0);
    Envelope(out, 0.04, 0.06, 0.5f, 0.12);
    Normalize(out, 0.7f);
    return out;
}

// Two low bubbles with a muffled gulp.
Pcm Drown()
{
    Pcm out = Silence(0.5);
    for (int b = 0; b < 2; ++b)
    {
        Pcm bubble = Silence(0.15);
        double phase = 0.0;
        for (size_t i = 0; i < bubble.samples.size(); ++i)
        {
            const double t = static_cast<double>(i) / bubble.sampleRate;
            phase += (180.0 + 900.0 * t) / bubble.sampleRate;
            bubble.samples[i] = static_cast<float>(0.6 * std::sin(2.0 * kPi * phase));
        }
        Envelope(bubble, 0.005, 0.05, 0.4f, 0.08);
        MixInto(out, bubble, static_cast<size_t>((0.05 + 0.2 * b) * out.sampleRate));
    }
    LowPass(out, 1200.0);
    Normalize(out, 0.75f);
    return out;
}

// A wobbling, falling tone over a hiss.
Pcm Poison()
{
    const double seconds = 0.6;
    Pcm out = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.sampleRate;
        phase += (320.0 - 160.0 * t / seconds + 30.0 * std::sin(2.0 * kPi * 9.0 * t)) / out.sampleRate;
        out.samples[i] = static_cast<float>(0.5 * std::sin(2.0 * kPi * phase));
    }
    Pcm hiss = NoiseBurst(seconds, 0x9015, 0.4f);
    MixInto(out, hiss, 0, 0.25f);
    Envelope(out, 0.02, 0.1, 0.6f, 0.3);
    Normalize(out, 0.7f);
    return out;
}
} // namespace

ASSETGEN(player_combat_sounds, "Player combat and hazard sounds")
{
    WriteOgg(Swing(), Prepare(assets, "Sounds/Effects/Player/Attack.ogg"));
    WriteOgg(Drown(), Prepare(assets, "Sounds/Effects/Player/Drown.ogg"));
    WriteOgg(Poison(), Prepare(assets, "Sounds/Effects/Player/Poison.ogg"));
}
