/*
 * Turns an encoded node tree into a Generator and samples it through a kernel built for one SIMD
 * level. The factory decodes the text, then the records, and settles the level; the constructor
 * picks the matching row and grid kernels once. Both grid methods go through SampleGrid, which
 * hands the whole grid to the grid kernel or, past the int range, feeds the row kernel blocks of
 * positions.
 */
#include "world/noise/FastNoise.h"
#include "world/noise/NodeTreeDecoder.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace FastNoise
{
namespace
{
SimdLevel DetectBestLevel()
{
    __builtin_cpu_init();
    // Widest first, since a processor with AVX-512F also reports AVX2.
    if (__builtin_cpu_supports("avx512f")) return Avx512;
    if (__builtin_cpu_supports("avx2")) return Avx2;
    return Baseline;
}

SimdLevel ResolveLevel(unsigned requested)
{
    const SimdLevel best = BestSimdLevel();
    // A request above the detected level is lowered to it, so the kernel picked never uses
    // instructions the processor lacks. This relies on the enumerators rising with vector width.
    if (requested == Auto || requested > (unsigned)best) return best;
    return (SimdLevel)requested;
}

detail::RowKernel RowKernelFor(SimdLevel level)
{
    switch (level)
    {
    case Avx512:
        return detail::EvalRowAvx512;
    case Avx2:
        return detail::EvalRowAvx2;
    default:
        return detail::EvalRowBaseline;
    }
}

detail::GridKernel GridKernelFor(SimdLevel level)
{
    switch (level)
    {
    case Avx512:
        return detail::EvalGridAvx512;
    case Avx2:
        return detail::EvalGridAvx2;
    default:
        return detail::EvalGridBaseline;
    }
}

// Positions of grids that reach past the int range are handed to the kernel in blocks of this many
// samples.
constexpr int64_t kBlock = 512;
} // namespace

SimdLevel BestSimdLevel()
{
    static const SimdLevel best = DetectBestLevel();
    return best;
}

// Does not check the level against the processor; the caller must pass one that it supports, as
// ResolveLevel ensures.
Generator::Generator(std::vector<detail::ProgramNode> nodes, int32_t root, SimdLevel level)
    : nodes(std::move(nodes)), root(root), level(level), rowKernel(RowKernelFor(level)),
      gridKernel(GridKernelFor(level))
{
}

OutputMinMax Generator::GenUniformGrid2D(float* out, int xStart, int yStart, int xSize, int ySize,
                                         float frequency, int seed) const
{
    return SampleGrid(out, xStart, yStart, xSize, ySize, frequency, seed, true);
}

void Generator::FillUniformGrid2D(float* out, int xStart, int yStart, int xSize, int ySize, float frequency,
                                  int seed) const
{
    SampleGrid(out, xStart, yStart, xSize, ySize, frequency, seed, false);
}

OutputMinMax Generator::SampleGrid(float* out, int xStart, int yStart, int xSize, int ySize, float frequency,
                                   int seed, bool wantRange) const
{
    if (out == nullptr || xSize <= 0 || ySize <= 0) return {};

    // The grid is walked as one flat sequence so that tall narrow grids (one column of rows) fill
    // the kernel's lanes as well as wide ones do; the kernel makes the positions itself.
    const int64_t total = (int64_t)xSize * ySize;
    // Tests the last column and row, not one past them: xStart 2147483640 with xSize 8 ends
    // exactly at INT32_MAX and still takes this path.
    if ((int64_t)xStart + xSize - 1 <= INT32_MAX && (int64_t)yStart + ySize - 1 <= INT32_MAX)
    {
        const detail::GridSpec grid{xStart, yStart, xSize, frequency};
        const detail::ValueRange range = gridKernel(nodes.data(), root, seed, grid, 0, total, out, wantRange);
        // An inverted range means every sample was NaN, and the default result is returned
        // instead.
        return range.min <= range.max ? OutputMinMax{range.min, range.max} : OutputMinMax{};
    }

    // A grid reaching past the int range gets large positions, not wrapped ones: they are worked
    // out here in 64 bits.
    float xs[kBlock], ys[kBlock];
    int64_t i = 0, j = 0;
    for (int64_t start = 0; start < total; start += kBlock)
    {
        const int64_t count = total - start < kBlock ? total - start : kBlock;
        for (int64_t k = 0; k < count; k++)
        {
            xs[k] = (float)((int64_t)xStart + i) * frequency;
            ys[k] = (float)((int64_t)yStart + j) * frequency;
            // The column and row carry over between blocks: with xSize 200, the first 512 samples
            // end with i = 112 and j = 2, where the next block resumes.
            if (++i == xSize)
            {
                i = 0;
                j++;
            }
        }
        rowKernel(nodes.data(), root, seed, xs, ys, out + start, count);
    }
    // The row kernel reports no range, so it takes a second pass over the output.
    if (!wantRange) return {};

    OutputMinMax range{INFINITY, -INFINITY};
    bool any = false;
    for (int64_t k = 0; k < total; k++)
    {
        const float v = out[k];
        // Without this skip, an all-NaN grid would set the flag and return the infinities.
        if (std::isnan(v)) continue;
        any = true;
        range.min = v < range.min ? v : range.min;
        range.max = v > range.max ? v : range.max;
    }
    return any ? range : OutputMinMax{};
}

float Generator::GenSingle2D(float x, float y, int seed) const
{
    float out = 0.0f;
    rowKernel(nodes.data(), root, seed, &x, &y, &out, 1);
    return out;
}

SmartNode<> NewFromEncodedNodeTree(const char* encodedNodeTree, unsigned simdLevel)
{
    if (encodedNodeTree == nullptr) return {};
    std::optional<std::vector<uint8_t>> bytes = detail::DecodeBase64(std::string_view(encodedNodeTree));
    if (!bytes) return {};
    std::optional<detail::DecodedProgram> program = detail::DecodeNodeRecords(*bytes);
    if (!program) return {};
    return SmartNode<>(
        std::make_shared<Generator>(std::move(program->nodes), program->root, ResolveLevel(simdLevel)));
}
} // namespace FastNoise
