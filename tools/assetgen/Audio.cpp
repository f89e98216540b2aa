/*
 * Synthesises sounds as float samples, shapes and mixes them in place, and encodes the result as
 * Ogg or MP3. A sound usually starts as a tone, noise or silence, passes through the envelope,
 * filters and mixing, and is normalised before a writer turns it into 16-bit samples. The editing
 * steps work on whole frames, so interleaved stereo keeps its channels apart. Levels may pass 1
 * between steps, because clipping happens only in the conversion the two writers share.
 */
#include "Audio.h"

#include "Paint.h" // Rng

#include <SFML/Audio/OutputSoundFile.hpp>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
}

// Quiet sounds are raised as well as loud ones lowered: with a loudest sample of 0.5 and a peak of
// 0.89, every sample is multiplied by 1.78. Pure silence is left alone, as it would mean dividing
// by zero.
void Normalize(Pcm& pcm, float peak)
{
    float maxAbs = 0;
    for (float s : pcm.samples)
        maxAbs = std::max(maxAbs, std::fabs(s));
    if (maxAbs <= 0)
        return;
    const float k = peak / maxAbs;
    for (float& s : pcm.samples)
        s *= k;
}

// The offset counts frames, so frame 100 of a stereo target is sample 200. Sums are not limited
// here and can go beyond 1.
void MixInto(Pcm& dst, const Pcm& src, size_t frameOffset, float gain)
{
    const size_t start = frameOffset * dst.channels;
    // Only ever grows the target; the new samples start at zero so that adding to them is valid.
    if (dst.samples.size() < start + src.samples.size())
        dst.samples.resize(start + src.samples.size(), 0.0f);
    for (size_t i = 0; i < src.samples.size(); ++i)
        dst.samples[start + i] += src.samples[i] * gain;
}

// Clamping comes before the cast because a louder sample would not fit 16 bits. The scale of 32767
// keeps both signs symmetric: -1 becomes -32767.
static std::vector<int16_t> ToInt16(const Pcm& pcm)
{
    std::vector<int16_t> out(pcm.samples.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(pcm.samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

void WriteOgg(const Pcm& pcm, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    sf::OutputSoundFile out;
    // SFML picks the encoder from the file's extension, so the name has to end in .ogg to get Ogg.
    if (!out.openFromFile(file.string(), pcm.sampleRate, pcm.channels))
        throw std::runtime_error("cannot write " + file.string());
    const auto data = ToInt16(pcm);
    out.write(data.data(), data.size());
}

void WriteMp3(const Pcm& pcm, const std::filesystem::path& file, int kbps)
{
    std::filesystem::create_directories(file.parent_path());
    lame_global_flags* gf = lame_init();
    if (!gf)
        throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(gf, static_cast<int>(pcm.sampleRate));
    // Setting the output rate to the input rate keeps LAME from choosing a lower one to suit the
    // bitrate.
    lame_set_out_samplerate(gf, static_cast<int>(pcm.sampleRate));
    lame_set_num_channels(gf, static_cast<int>(pcm.channels));
    lame_set_mode(gf, pcm.channels == 2 ? JOINT_STEREO : MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // Has to follow all the setters and come before encoding. The handle is a plain C resource, so
    // the error paths close it before they throw.
    if (lame_init_params(gf) < 0)
    {
        lame_close(gf);
        throw std::runtime_error("lame_init_params failed");
    }
    const auto data = ToInt16(pcm);
    const int frames = static_cast<int>(pcm.Frames());
    // LAME's worst case is 1.25 bytes a frame plus 7200; doubling it leaves room for the flush.
    // One second at 44.1 kHz gets 124650 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * frames + 7200) * 2);
    std::vector<int16_t> left(frames), right(frames);
    for (int i = 0; i < frames; ++i)
    {
        // The encoder takes one buffer per channel, so the samples are split here; mono fills both
        // with the same data.
        left[i] = data[static_cast<size_t>(i) * pcm.channels];
        right[i] = pcm.channels == 2 ? data[static_cast<size_t>(i) * 2 + 1] : left[i];
    }
    int n = lame_encode_buffer(gf, left.data(), right.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    if (n < 0)
    {
        lame_close(gf);
        throw std::runtime_error("lame_encode_buffer failed");
    }
    // Writes out the audio the encoder still holds, directly after the first n bytes. Closing the
    // handle first would lose the end of the sound.
    int m = lame_encode_flush(gf, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    lame_close(gf);
    if (m < 0)
        throw std::runtime_error("lame_encode_flush failed");
    // Opened only after encoding has succeeded, so a failed encode leaves an existing file
    // untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(mp3.data()), n + m);
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

Pcm Silence(double seconds)
{
    Pcm p;
    p.samples.assign(static_cast<size_t>(seconds * p.sampleRate), 0.0f);
    return p;
}

// The phase counts cycles from 0 up to 1, not radians, and each sample moves it by freq /
// sampleRate: 440 Hz takes about 100 samples a cycle.
Pcm Tone(double freq, double seconds, float amplitude, int waveform)
{
    Pcm p = Silence(seconds);
    double phase = 0;
    for (auto& s : p.samples)
    {
        double v;
        switch (waveform)
        {
        case 1: v = phase < 0.5 ? 1.0 : -1.0; break;
        case 2: v = 2.0 * phase - 1.0; break;
        // Rises from -1 to 1 over the first half of the cycle and falls back over the second.
        case 3: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        default: v = std::sin(2 * kPi * phase); break;
        }
        s = static_cast<float>(v * amplitude);
        phase += freq / p.sampleRate;
        phase -= std::floor(phase);
    }
    return p;
}

Pcm NoiseBurst(double seconds, uint32_t seed, float brightness)
{
    Pcm p = Silence(seconds);
    Rng rng(seed);
    for (auto& s : p.samples)
        s = rng.Uniform() * 2.0f - 1.0f;
    // Squaring gives finer control at the dark end: brightness 0, 0.5 and 1 set cutoffs of 400,
    // 3400 and 12400 Hz.
    LowPass(p, 400.0 + 12000.0 * brightness * brightness);
    return p;
}

// Gain rises to 1, falls in a line to the sustain level and stays there. With attack 0.1, decay
// 0.2 and sustain 0.5, the gain at 0.2 s is 0.75. A decay of 0 skips its branch, so nothing is
// divided by zero.
void Envelope(Pcm& pcm, double attack, double decay, float sustain, double release)
{
    const double total = pcm.Seconds();
    for (size_t i = 0; i < pcm.Frames(); ++i)
    {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        double g;
        if (t < attack)
            g = attack > 0 ? t / attack : 1.0;
        else if (t < attack + decay)
            g = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        else
            g = sustain;
        // The release is counted back from the end of the sound and multiplies the gain, so it may
        // overlap the attack or decay in a short sound.
        if (t > total - release && release > 0)
            g *= std::max(0.0, (total - t) / release);
        for (unsigned c = 0; c < pcm.channels; ++c)
            pcm.samples[i * pcm.channels + c] *= static_cast<float>(g);
    }
}

void FadeOut(Pcm& pcm, double seconds)
{
    // A fade longer than the sound covers all of it. The last frame keeps a gain of 1/n: four
    // frames get 1, 0.75, 0.5 and 0.25.
    const size_t n = std::min(pcm.Frames(), static_cast<size_t>(seconds * pcm.sampleRate));
    const size_t start = pcm.Frames() - n;
    for (size_t i = 0; i < n; ++i)
        for (unsigned c = 0; c < pcm.channels; ++c)
            pcm.samples[(start + i) * pcm.channels + c] *= static_cast<float>(n - i) / n;
}

// A one-pole RC filter: each output moves a fraction `a` of the way towards the input. At 44.1 kHz
// a cutoff of 1000 Hz gives `a` of about 0.125. The state restarts for each channel so that one
// does not leak into the other.
void LowPass(Pcm& pcm, double cutoff)
{
    const double rc = 1.0 / (2 * kPi * cutoff), dt = 1.0 / pcm.sampleRate;
    const float a = static_cast<float>(dt / (rc + dt));
    for (unsigned c = 0; c < pcm.channels; ++c)
    {
        float prev = 0;
        for (size_t i = 0; i < pcm.Frames(); ++i)
        {
            float& s = pcm.samples[i * pcm.channels + c];
            prev += a * (s - prev);
            s = prev;
        }
    }
}

// The counterpart of the low pass: it passes on changes of the input, while a constant level dies
// away by the factor `a` each frame.
void HighPass(Pcm& pcm, double cutoff)
{
    const double rc = 1.0 / (2 * kPi * cutoff), dt = 1.0 / pcm.sampleRate;
    const float a = static_cast<float>(rc / (rc + dt));
    for (unsigned c = 0; c < pcm.channels; ++c)
    {
        float prevIn = 0, prevOut = 0;
        for (size_t i = 0; i < pcm.Frames(); ++i)
        {
            float& s = pcm.samples[i * pcm.channels + c];
            const float out = a * (prevOut + s - prevIn);
            // The input is saved before `s` is overwritten, since `s` refers to the sample itself
            // and the next frame needs the unfiltered value.
            prevIn = s;
            prevOut = out;
            s = out;
        }
    }
}
} // namespace assetgen
