#pragma once
// Everything terrain generation is parameterised by: the world's size and seed, the depth constants
// of its layers, the noise generators, the biome height thresholds and the per-column curves of the
// surface, the demon line and the hell floor. Rows grow downward: a larger curve value is a lower,
// deeper row.
#include "world/BiomeId.h"
#include "world/noise/FastNoise.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

// Height thresholds of a surface biome, in units of 200 x the surface curve averaged over a chunk.
struct BiomeThresholds
{
    int32_t min;
    int16_t max;
};

// A biome a surface chunk may get, and its weight in the draw.
struct BiomeCandidate
{
    int32_t biome;
    double weight;
};

class WorldSettings
{
public:
    // The encoded node trees the generators are built from.
    static constexpr const char* kTerrainCurveTree =
        "IgAAAIBAAABAQBMAAAAAQBkAFwAAAIC/AACAPzMzM78zMzM/"
        "IgAAAABCAACAPxAAbxIDOwYAAAAAcEEBDQAKAAAAAAAAQAcAAAAAAD8AAABA"
        "QA==";
    static constexpr const char* kStrataTree = "EAAAAPBBBAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAAAAAAAAIA/";
    static constexpr const char* kCaveTree =
        "GAAAAIC/AACAPxMAAAAAQBgAAACAvwAAAL8eAB0AEwDNzMw9FAAYAAAAgL/NzEy/"
        "GwAPAAEAAAAAAAAACAAAAAAAAAAAAAAAAAAAgL8BDQAG"
        "AAAAAAAAQAgAAAAAAD8AAAAAAAAAAAAAAAAAAAAAAAAAAAElAJqZmT4AAIA/"
        "AACAPwAAgD8UAB0ABAAAAAAAAACAPwAAAAAAAAAAAAAAAAAA"
        "gD8AAAAAAAAAAAEEAAAAAAAAAIC/"
        "AAAAAAAAAAAAAAAAAACAvwAAAAAAAAAAAAAAAAABDQAGAAAAAAAAQCUAAACAPwAAAAAAAAAAAAAAAAgA"
        "AAAAAD8AAAAAAAAAAAAAAAAAAAABHQATAM3MzD0UABgAAACAvwAAAL///wIAAf//BQAAAAAAAAAAAAAAAAAAAAAAAAAAAA==";
    static constexpr const char* kOreTree = "GACamRnAAACAPw0AAwAAAAAAAEAIAAAAAGBAAAAAAAA=";
    static constexpr const char* kPocketTree = "EwAAACBBGAAAAIC/zcxMvgwAAAAAAM3MzD0pAADNzEw/";

    // Width of the window whose mean decides where the surface curve starts, the mean it must
    // reach (200 x curve), and how many start columns are tried before giving up on column 0.
    static constexpr int kSurfaceStartWindow = 128;
    static constexpr float kSurfaceStartMean = 160.0f;
    static constexpr int64_t kSurfaceStartSearchColumns = 2000000;

    // Builds the five generators and sets the defaults.
    WorldSettings();

    // Sets the size from sizeClass, the seed (0: a random one), the biome table and the column
    // curves. sizeClass and bonusChest must be set before. Returns false, with the curves flat at 0,
    // when a generator could not be built: such a world must not be generated.
    bool Init(uint32_t seed);

    // First row of ground in column x (x is clamped to the world).
    int GetSurfaceHeight(int x) const;
    // First row of the hell cavern in column x.
    int GetDemonLine(int x) const;
    // First row of the hell floor in column x.
    int GetHellFloor(int x) const;

    // The biome of surface chunk column `chunkColumn`, from the shape of the surface curve above it
    // and its neighbours, favouring `leftBiome` (the one chosen for the column to its left, or 17
    // for the first column). One draw from rng.
    BiomeId ChooseSurfaceBiome(std::mt19937& rng, int chunkColumn, int32_t leftBiome) const;
    // The candidates of a chunk whose surface means are m (its own), mL and mR (its neighbours',
    // 0 where there is none) and whose roughness is s, all in units of 200 x the curve; `left`
    // is the biome to its left. The weights are before the bonus of the left biome.
    std::vector<BiomeCandidate> SurfaceBiomeCandidates(float m, float mL, float mR, float s,
                                                       int32_t left) const;

    // True when every generator was built.
    bool HasAllNoise() const;

    // Width and height of a size class; false (and nothing written) for an unknown class.
    static bool SizeOfClass(int32_t sizeClass, int32_t& width, int32_t& height);

    // The first column o such that the kSurfaceStartWindow values of noise at (o .. o+127, 0) have
    // a mean of 200 x value of at least kSurfaceStartMean. Tries o below maxColumns; when none
    // qualifies, logs one line and returns 0.
    static int32_t FindSurfaceStartOffset(const FastNoise::Generator& noise, float frequency, int32_t seed,
                                          int64_t maxColumns = kSurfaceStartSearchColumns);

    int32_t seed = 1337;
    int32_t sizeClass = 1;
    int32_t width = 8192;
    int32_t height = 2048;
    uint8_t bonusChest = 0;
    int32_t surfaceBase = 500;
    int32_t seaLevel = 520;
    int32_t cavesTop = 768;
    int32_t surfaceAmplitude = 200;
    int32_t deepStoneTop = 1024;
    int32_t demonLineBase = 1500;
    int32_t demonLineAmplitude = 50;
    int32_t hellFloorBase = 1700;
    int32_t lavaLevel = 1705;
    int32_t hellFloorAmplitude = 100;
    sf::Vector2i castleCell{0, 0};
    sf::Vector2i creatorIslandCell{0, 0};
    FastNoise::SmartNode<> terrainCurveNoise;
    FastNoise::SmartNode<> strataNoise;
    FastNoise::SmartNode<> caveNoise;
    FastNoise::SmartNode<> oreNoise;
    FastNoise::SmartNode<> pocketNoise;
    std::map<int, BiomeThresholds> biomeTable;
    std::vector<float> surfaceCurve;
    std::vector<float> demonCurve;
    std::vector<float> hellCurve;
    float surfaceFrequency = 0.0015f;
    float demonFrequency = 0.015f;
    float hellFrequency = 0.0075f;

private:
    int RowFromCurve(const std::vector<float>& curve, int x, int32_t base, int32_t amplitude) const;
};
