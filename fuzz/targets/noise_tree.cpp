// The noise-tree string: any text is refused or gives a generator whose samples can be taken over
// a grid and one at a time, with both ways agreeing.
#include "FuzzSupport.h"
#include "world/noise/FastNoise.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzzing::Setup();
    (void)ready;
    const std::string text(fuzzing::AsText(data, size));
    FastNoise::SmartNode<> node = FastNoise::NewFromEncodedNodeTree(text.c_str());
    if (!node) return 0;

    constexpr int kSide = 8;
    std::array<float, kSide * kSide> grid{};
    node->GenUniformGrid2D(grid.data(), -3, 5, kSide, kSide, 0.02f, 1337);
    for (int j = 0; j < kSide; j += 3)
        for (int i = 0; i < kSide; i += 3)
        {
            const float single = node->GenSingle2D(float(-3 + i) * 0.02f, float(5 + j) * 0.02f, 1337);
            const float fromGrid = grid[j * kSide + i];
            // Bit-identical, NaN included: the grid and the single sample run the same arithmetic.
            if (std::memcmp(&single, &fromGrid, sizeof single) != 0 && !(std::isnan(single) && std::isnan(fromGrid)))
                std::abort();
        }
    return 0;
}
