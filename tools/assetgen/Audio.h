#pragma once
// Sound synthesis helpers shared by the sound and music generators.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen
{
struct Pcm
{
    unsigned sampleRate = 44100;
    unsigned channels = 1;      // samples are interleaved when 2
    std::vector<float> samples; // nominally in [-1, 1]

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

// Scales so that the loudest sample sits at `peak` (no clipping).
void Normalize(Pcm& pcm, float peak = 0.89f);
// Mixes `src` into `dst` at frame offset, growing dst; both must share rate and channels.
void MixInto(Pcm& dst, const Pcm& src, size_t frameOffset, float gain = 1.0f);

// Writers create folders and throw std::runtime_error on failure.
void WriteOgg(const Pcm& pcm, const std::filesystem::path& file);
void WriteMp3(const Pcm& pcm, const std::filesystem::path& file, int kbps = 128);

// Building blocks (mono, 44.1 kHz).
Pcm Silence(double seconds);
Pcm Tone(double freqHz, double seconds, float amplitude = 0.5f, int waveform = 0); // 0 sine,1 square,2 saw,3 triangle
Pcm NoiseBurst(double seconds, uint32_t seed, float brightness /*0 dark .. 1 bright*/);
void Envelope(Pcm& pcm, double attack, double decay, float sustain, double release);
void FadeOut(Pcm& pcm, double seconds);
void LowPass(Pcm& pcm, double cutoffHz);
void HighPass(Pcm& pcm, double cutoffHz);
} // namespace assetgen
