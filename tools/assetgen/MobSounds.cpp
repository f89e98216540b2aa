// The mobs' calls: the slime's squelching jump and its splash on landing, the crow's caw as it
// dives.
#include "AssetGen.h"
#include "Audio.h"

#include <cmath>

using namespace assetgen;

namespace
{
constexpr double kPi = 3.14159265358979323846;

// A wet squelch: a low tone bending up (jump) or down (splash) over soft noise.
Pcm Squelch(double fromHz, double toHz, double seconds, uint32_t seed)
{
    Pcm out = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.sampleRate / seconds;
        const double f = fromHz + (toHz - fromHz) * t;
        out.samples[i] = static_cast<float>(0.6 * std::sin(2.0 * kPi * phase));
        phase += f / out.sampleRate;
    }
    Pcm wet = NoiseBurst(seconds, seed, 0.3f);
    LowPass(wet, 900.0);
    MixInto(out, wet, 0, 0.5f);
    Envelope(out, 0.01, seconds * 0.3, 0.4f, seconds * 0.5);
    Normalize(out, 0.7f);
    return out;
}

// A hoarse caw: a buzzing saw with a falling pitch, twice.
Pcm Caw()
{
    const double one = 0.22;
    Pcm out = Silence(one * 2.0 + 0.08);
    for (int n = 0; n < 2; ++n)
    {
        Pcm caw = Silence(one);
        double phase = 0.0;
        for (size_t i = 0; i < caw.samples.size(); ++i)
        {
            const double t = static_cast<double>(i) / caw.sampleRate / one;
            const double f = 620.0 - 220.0 * t;
            caw.samples[i] = static_cast<float>(2.0 * (phase - std::floor(phase + 0.5)));
            phase += f / caw.sampleRate;
        }
        Pcm rasp = NoiseBurst(one, 0xC40Bu + static_cast<uint32_t>(n), 0.7f);
        MixInto(caw, rasp, 0, 0.35f);
        LowPass(caw, 2600.0);
        Envelope(caw, 0.01, 0.05, 0.7f, 0.1);
        MixInto(out, caw, static_cast<size_t>((one + 0.08) * n * out.sampleRate));
    }
    Normalize(out, 0.75f);
    return out;
}
} // namespace

ASSETGEN(mob_sounds, "Mob sounds")
{
    WriteOgg(Squelch(140.0, 320.0, 0.25, 0x511E), Prepare(assets, "Sounds/Effects/Mobs/Slime_Jump.ogg"));
    WriteOgg(Squelch(260.0, 90.0, 0.3, 0x5A1A), Prepare(assets, "Sounds/Effects/Mobs/Slime_Splash.ogg"));
    WriteOgg(Caw(), Prepare(assets, "Sounds/Effects/Mobs/Crow_Attack.ogg"));
}
