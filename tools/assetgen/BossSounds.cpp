// The bosses' sounds: the crab's landing thud, steps, claw snap and bubbles; the Hades boss's
// charge, bite, fireball and laser; the Creator's stars, clap, black hole and sun.
#include "AssetGen.h"
#include "Audio.h"

#include <cmath>
#include <string>

using namespace assetgen;

namespace
{
// Synthesises each boss sound from tones and noise and writes it as an Ogg file. The builders
// follow one path: generate, filter the noise, mix, shape with an envelope, then normalize last
// because mixing and shaping change the peak. Seeds are fixed numbers, so each sound keeps its own
// noise pattern.
constexpr double kPi = 3.14159265358979323846;

// A tone sliding from one pitch to another, with a wave shape, under an envelope.
Pcm Sweep(double fromHz, double toHz, double seconds, int waveform, float amplitude)
{
    Pcm out = Silence(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.sampleRate / seconds;
        // Equal times give equal pitch ratios: 120 to 40 Hz passes 69 Hz halfway, not 80.
        const double f = fromHz * std::pow(toHz / fromHz, t);
        const double x = phase - std::floor(phase);
        double v = std::sin(2.0 * kPi * x);
        if (waveform == 2) v = 2.0 * x - 1.0;
        if (waveform == 1) v = x < 0.5 ? 1.0 : -1.0;
        out.samples[i] = static_cast<float>(amplitude * v);
        // Summing the phase in cycles keeps the wave continuous while the frequency changes.
        phase += f / out.sampleRate;
    }
    return out;
}

Pcm Thud(double seconds, uint32_t seed, double cutoff)
{
    Pcm out = Sweep(120.0, 40.0, seconds, 0, 0.8f);
    Pcm noise = NoiseBurst(seconds, seed, 0.2f);
    // Filtered before mixing, so the tone keeps its full strength.
    LowPass(noise, cutoff);
    MixInto(out, noise, 0, 0.6f);
    Envelope(out, 0.005, seconds * 0.3, 0.3f, seconds * 0.6);
    Normalize(out, 0.8f);
    return out;
}

Pcm Snap(uint32_t seed)
{
    Pcm out = NoiseBurst(0.12, seed, 0.9f);
    HighPass(out, 1500.0);
    Envelope(out, 0.001, 0.03, 0.2f, 0.08);
    Normalize(out, 0.8f);
    return out;
}

Pcm Bubbles(uint32_t seed)
{
    Pcm out = Silence(0.9);
    for (int i = 0; i < 9; ++i)
    {
        // Three seed bits choose a start from 300 to 720 Hz: 0xB0B1 gives 360, 300, 540 for the
        // first pops.
        Pcm pop = Sweep(300.0 + 60.0 * ((seed >> i) & 7), 900.0, 0.07, 0, 0.5f);
        Envelope(pop, 0.005, 0.03, 0.3f, 0.03);
        // Pops last 0.07 s and start 0.09 s apart, so they never overlap; the last ends at 0.79 s,
        // inside the 0.9 s buffer.
        MixInto(out, pop, static_cast<size_t>(i * 0.09 * out.sampleRate));
    }
    Normalize(out, 0.6f);
    return out;
}

Pcm Whoosh(double seconds, uint32_t seed, double fromHz, double toHz)
{
    Pcm out = NoiseBurst(seconds, seed, 0.6f);
    LowPass(out, 2500.0);
    MixInto(out, Sweep(fromHz, toHz, seconds, 2, 0.3f), 0);
    // Times are shares of the length, totalling 0.9 of it.
    Envelope(out, seconds * 0.2, seconds * 0.3, 0.6f, seconds * 0.4);
    Normalize(out, 0.7f);
    return out;
}

Pcm Chime(double baseHz, double seconds)
{
    Pcm out = Silence(seconds);
    for (int k = 1; k <= 4; ++k)
    {
        // Partials sit at 1, 3, 4.5 and 6 times the base, each weaker than the last.
        Pcm partial = Tone(baseHz * (k == 1 ? 1.0 : k * 1.5), seconds, 0.4f / k);
        MixInto(out, partial, 0);
    }
    Envelope(out, 0.01, seconds * 0.2, 0.5f, seconds * 0.7);
    Normalize(out, 0.6f);
    return out;
}

void Save(const Pcm& pcm, const std::filesystem::path& assets, const std::string& name)
{
    WriteOgg(pcm, Prepare(assets, "Sounds/Effects/Mobs/" + name + ".ogg"));
}
} // namespace

ASSETGEN(boss_sounds, "the bosses' sounds")
{
    Save(Thud(0.5, 0xC4AB, 500.0), assets, "Crab_LandJump");
    Save(Thud(0.15, 0xC4AC, 900.0), assets, "Crab_Walk");
    Save(Snap(0xC1A3), assets, "Crab_Claw");
    Save(Bubbles(0xB0B1), assets, "Crab_Bubbles");
    Save(Whoosh(1.2, 0xA1, 80.0, 400.0), assets, "Hades_Charge");
    Save(Snap(0xB17E), assets, "Hades_Bite");
    Save(Whoosh(0.6, 0xF1, 300.0, 90.0), assets, "Hades_Fireball");
    Save(Sweep(200.0, 900.0, 1.0, 1, 0.3f), assets, "Hades_Laser");
    Save(Chime(880.0, 0.8), assets, "Creator_Stars");
    Save(Snap(0xC1A9), assets, "Creator_Clap");
    Save(Whoosh(1.5, 0xB1, 400.0, 40.0), assets, "Creator_Black_Hole");
    Save(Chime(220.0, 1.5), assets, "Creator_Sun");
}
