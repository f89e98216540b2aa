// The structure stage of generation.
#include "world/gen/WorldGenerator.h"

// Spawn, mines, sea complex, warps, trees, hell chains, castle, sky island: none stamped yet.
void WorldGenerator::PlaceStructures() {}
