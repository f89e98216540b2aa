#pragma once
// The biome stored in every chunk, chosen by generation and read by the background and the music.
#include <cstdint>

enum class BiomeId : int32_t
{
    Sky = 0,
    SnowyPeaks = 2,
    Mountains = 3,
    Hills = 4,
    Forest = 5,
    Plains = 6,
    SandFlats = 7,
    Beach = 8,
    Ocean = 9,
    KelpForest = 10,
    DeepOcean = 11,
    Abyss = 12,
    Caves = 13,
    DeepCaves = 14,
    Hell = 15,
};
