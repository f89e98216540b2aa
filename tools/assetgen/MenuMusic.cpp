// The title music: a calm, airy piece in D major that loops without a seam (96 s).
//
// Bell-like melody over a soft pad and a plucked bass, four eight-bar phrases on I-vi-IV-V
// turns. Notes that ring past the end are folded back onto the start, so the loop point is
// inaudible.
#include "AssetGen.h"
#include "Audio.h"
#include "Paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kRate = 44100;
constexpr double kBeat = 0.75; // 80 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 32;
constexpr double kBar = kBeat * kBeatsPerBar;
constexpr double kLength = kBar * kBars;

double Frequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A stereo buffer whose writes wrap around its end.
struct LoopBuffer
{
    std::vector<float> left, right;
    size_t frames;

    LoopBuffer() : frames(static_cast<size_t>(kLength * kRate))
    {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
    }

    void Add(size_t frame, float value, float pan) // pan -1 left .. 1 right
    {
        const size_t i = frame % frames;
        left[i] += value * static_cast<float>(std::sqrt(0.5 * (1.0 - pan)));
        right[i] += value * static_cast<float>(std::sqrt(0.5 * (1.0 + pan)));
    }
};

// A bell: a sine with a quieter octave and twelfth, struck and left to ring.
void Bell(LoopBuffer& out, double start, int midi, double length, float gain, float pan)
{
    const double f = Frequency(midi);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>((length + 1.5) * kRate);
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.01);
        const double env = attack * std::exp(-t * 2.2);
        const double v = std::sin(2 * kPi * f * t) +
                         0.35 * std::sin(2 * kPi * 2 * f * t) * std::exp(-t * 3.0) +
                         0.12 * std::sin(2 * kPi * 3 * f * t) * std::exp(-t * 6.0);
        out.Add(first + i, static_cast<float>(v * env * gain), pan);
    }
}

// A pad voice: two slightly detuned soft waves swelling in and out over the chord's length.
void Pad(LoopBuffer& out, double start, int midi, double length, float gain, float pan)
{
    const double f = Frequency(midi);
    const size_t first = static_cast<size_t>(start * kRate);
    const double total = length + 1.2;
    const size_t count = static_cast<size_t>(total * kRate);
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double rise = std::min(1.0, t / 0.9);
        const double fall = t > length ? std::max(0.0, 1.0 - (t - length) / 1.2) : 1.0;
        const double env = rise * rise * fall;
        const double v = std::sin(2 * kPi * f * 0.998 * t) + std::sin(2 * kPi * f * 1.002 * t) +
                         0.25 * std::sin(2 * kPi * 2 * f * t);
        out.Add(first + i, static_cast<float>(v * env * gain), pan);
    }
}

// A round, plucked bass note.
void Bass(LoopBuffer& out, double start, int midi, double length, float gain)
{
    const double f = Frequency(midi);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>((length + 0.3) * kRate);
    for (size_t i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min(1.0, t / 0.015) * std::exp(-t * 1.4) *
                           (t > length ? std::max(0.0, 1.0 - (t - length) / 0.3) : 1.0);
        const double v = std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t) * std::exp(-t * 4.0);
        out.Add(first + i, static_cast<float>(v * env * gain), 0.0f);
    }
}

struct Chord
{
    int root;                 // bass note (MIDI)
    std::array<int, 3> pad;   // pad voicing (MIDI)
    std::array<int, 3> tones; // chord tones the melody leans on (MIDI, melody octave)
};

// D major: I, vi, IV, V and a few colours.
const Chord kD{38, {62, 66, 69}, {74, 78, 81}};
const Chord kBm{35, {62, 66, 71}, {74, 78, 83}};
const Chord kG{43, {62, 67, 71}, {74, 79, 83}};
const Chord kA{45, {61, 64, 69}, {73, 76, 81}};
const Chord kEm{40, {64, 67, 71}, {76, 79, 83}};

// Eight-bar phrases; the last bar turns back to the first so the loop closes.
const std::array<std::array<const Chord*, 8>, 4> kPhrases = {{
    {&kD, &kD, &kBm, &kBm, &kG, &kG, &kA, &kA},
    {&kD, &kD, &kBm, &kBm, &kG, &kEm, &kA, &kA},
    {&kG, &kG, &kD, &kD, &kEm, &kEm, &kA, &kA},
    {&kD, &kD, &kBm, &kBm, &kG, &kA, &kD, &kA},
}};

// D major pentatonic across the melody's range.
const std::array<int, 10> kScale = {69, 71, 74, 76, 78, 81, 83, 86, 88, 90};

int NearestScaleIndex(int midi)
{
    int best = 0;
    for (int i = 1; i < static_cast<int>(kScale.size()); ++i)
        if (std::abs(kScale[i] - midi) < std::abs(kScale[best] - midi)) best = i;
    return best;
}

// Rhythms of a bar in beats (a negative length is a rest).
const std::array<std::vector<double>, 5> kRhythms = {{
    {1.0, 1.0, 2.0},
    {1.5, 0.5, 2.0},
    {2.0, 1.0, 1.0},
    {1.0, 0.5, 0.5, 2.0},
    {3.0, -1.0},
}};

void Compose(LoopBuffer& out)
{
    assetgen::Rng rng(assetgen::SeedFromName("Mossgate - Lost in the woods"));

    // The melody of the first phrase returns, varied, in the second and last phrases.
    std::vector<int> motifRhythm(8);
    for (int& r : motifRhythm)
        r = rng.Range(0, static_cast<int>(kRhythms.size()) - 2);

    int index = NearestScaleIndex(78);
    for (int bar = 0; bar < kBars; ++bar)
    {
        const int phrase = bar / 8;
        const int inPhrase = bar % 8;
        const Chord& chord = *kPhrases[phrase][inPhrase];
        const double barStart = bar * kBar;

        for (size_t v = 0; v < chord.pad.size(); ++v)
            Pad(out, barStart, chord.pad[v], kBar, 0.055f, -0.5f + 0.5f * static_cast<float>(v));
        Bass(out, barStart, chord.root, kBeat * 2, 0.30f);
        Bass(out, barStart + kBeat * 2, chord.root + (inPhrase % 2 ? 7 : 12), kBeat * 2, 0.22f);

        // The third phrase lets the melody rest more, for air.
        const bool sparse = phrase == 2;
        const int rhythm = (phrase == 1 || phrase == 3) ? motifRhythm[inPhrase]
                                                        : rng.Range(0, static_cast<int>(kRhythms.size()) - 1);
        double beat = 0.0;
        bool first = true;
        for (double length : kRhythms[rhythm])
        {
            if (length < 0 || (sparse && !first && rng.Uniform() < 0.35f))
            {
                beat += std::fabs(length);
                continue;
            }
            // Strong beats land on a chord tone, the others walk the scale by small steps.
            if (first)
                index = NearestScaleIndex(chord.tones[rng.Range(0, 2)]);
            else
                index = std::clamp(index + rng.Range(-2, 2), 0, static_cast<int>(kScale.size()) - 1);
            const int note = (bar == kBars - 1 && beat >= 2.0) ? 76 : kScale[index];
            Bell(out, barStart + beat * kBeat, note, length * kBeat, first ? 0.20f : 0.15f,
                 rng.Range(-0.3f, 0.3f));
            beat += length;
            first = false;
        }
    }
}

// A soft echo that also wraps, so it carries across the loop point too.
void Echo(LoopBuffer& buffer)
{
    const size_t delay = static_cast<size_t>(kBeat * 0.75 * kRate);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < buffer.frames; ++i)
        {
            const size_t from = (i + buffer.frames - delay) % buffer.frames;
            // Cross-fed: the echo bounces between the two sides.
            buffer.left[i] += buffer.right[from] * 0.22f;
            buffer.right[i] += buffer.left[from] * 0.22f;
        }
}
} // namespace

ASSETGEN(menu_music, "title music")
{
    LoopBuffer buffer;
    Compose(buffer);
    Echo(buffer);

    assetgen::Pcm pcm;
    pcm.sampleRate = kRate;
    pcm.channels = 2;
    pcm.samples.resize(buffer.frames * 2);
    for (size_t i = 0; i < buffer.frames; ++i)
    {
        pcm.samples[2 * i] = buffer.left[i];
        pcm.samples[2 * i + 1] = buffer.right[i];
    }
    // Music sits below the effects.
    assetgen::Normalize(pcm, 0.6f);
    assetgen::WriteMp3(pcm,
                       assetgen::Prepare(assets, "Sounds/Musics/Biome/Mossgate - Lost in the woods.mp3"));
}
