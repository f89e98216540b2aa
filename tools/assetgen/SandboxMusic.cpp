// The sandbox's music and ambience: short looping pieces by depth and for the two bosses, and
// two beds of ambience (wind and birds above, drips and a low hum below).
//
// Each piece is a slow arpeggio over a drone in its own mode and tempo; the bosses get a faster,
// darker pulse. They are short so the build stays quick; the player picks a new random track of
// the same category when one ends.
#include "AssetGen.h"
#include "Audio.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
double Frequency(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Piece
{
    int root;               // midi note of the drone
    std::vector<int> steps; // arpeggio, semitones above the root
    double beat;            // seconds per note
    int waveform;           // of the arpeggio
    double seconds;
};

assetgen::Pcm Compose(const Piece& piece)
{
    assetgen::Pcm out = assetgen::Silence(piece.seconds);
    assetgen::Pcm drone = assetgen::Tone(Frequency(piece.root - 12), piece.seconds, 0.25f, 3);
    assetgen::Envelope(drone, 1.5, 0.0, 1.0f, 1.5);
    assetgen::MixInto(out, drone, 0);
    size_t note = 0;
    for (double t = 0.0; t + piece.beat <= piece.seconds; t += piece.beat, ++note)
    {
        const int midi = piece.root + piece.steps[note % piece.steps.size()];
        assetgen::Pcm tone = assetgen::Tone(Frequency(midi), piece.beat * 1.5, 0.3f, piece.waveform);
        assetgen::Envelope(tone, 0.01, piece.beat, 0.2f, piece.beat * 0.5);
        assetgen::MixInto(out, tone, static_cast<size_t>(t * out.sampleRate));
    }
    assetgen::LowPass(out, 3000.0);
    assetgen::Normalize(out, 0.6f);
    return out;
}

assetgen::Pcm Bed(double seconds, uint32_t seed, float brightness, double cutoff, int chirpMidi)
{
    assetgen::Pcm out = assetgen::NoiseBurst(seconds, seed, brightness);
    assetgen::LowPass(out, cutoff);
    assetgen::Normalize(out, 0.2f);
    // Sparse chirps (birds) or drips, at fixed places so the file is the same every build.
    for (double t = 1.0; t < seconds - 1.0; t += 2.7)
    {
        assetgen::Pcm chirp = assetgen::Tone(Frequency(chirpMidi), 0.12, 0.15f, 0);
        assetgen::Envelope(chirp, 0.005, 0.08, 0.0f, 0.03);
        assetgen::MixInto(out, chirp, static_cast<size_t>(t * out.sampleRate));
    }
    assetgen::Normalize(out, 0.4f);
    return out;
}
} // namespace

ASSETGEN(sandbox_music, "sandbox music and ambience")
{
    const struct
    {
        const char* path;
        Piece piece;
    } pieces[] = {
        {"Sounds/Musics/Biome/Meadow Steps.ogg", {62, {0, 4, 7, 11, 14, 11, 7, 4}, 0.5, 0, 24.0}},
        {"Sounds/Musics/Cave/Dripstone.ogg", {57, {0, 3, 7, 10, 7, 3}, 0.7, 3, 24.0}},
        {"Sounds/Musics/Cave/Lantern Dark.ogg", {52, {0, 1, 5, 7, 5, 1}, 0.8, 0, 24.0}},
    };
    for (const auto& p : pieces)
        assetgen::WriteOgg(Compose(p.piece), assetgen::Prepare(assets, p.path));

    const struct
    {
        const char* path;
        Piece piece;
    } bosses[] = {
        {"Sounds/Musics/Boss/Hades.mp3", {45, {0, 0, 3, 0, 6, 0, 3, 1}, 0.2, 2, 20.0}},
        {"Sounds/Musics/Boss/Blue Bird.mp3", {60, {0, 7, 12, 7, 3, 10, 15, 10}, 0.18, 1, 20.0}},
    };
    for (const auto& b : bosses)
        assetgen::WriteMp3(Compose(b.piece), assetgen::Prepare(assets, b.path));

    assetgen::WriteOgg(Bed(20.0, 11, 0.4f, 1800.0, 96),
                       assetgen::Prepare(assets, "Sounds/Ambiances/Biome/Wind.ogg"));
    assetgen::WriteOgg(Bed(20.0, 23, 0.1f, 400.0, 84),
                       assetgen::Prepare(assets, "Sounds/Ambiances/Cave/Drips.ogg"));
}
