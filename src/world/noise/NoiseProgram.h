#pragma once
// The decoded form of a node tree as the evaluation kernels read it: a flat array of plain records,
// children referred to by index (a shared node is one record referred to twice).
//
// This header is also compiled into the wide kernels, which are built for other instruction sets:
// it must stay free of anything that the compiler would emit as a shared inline function.
#include <cstdint>

namespace FastNoise::detail
{
enum class Op : uint8_t
{
    Value,
    Perlin,
    Simplex,
    OpenSimplex2S,
    CellularLookup,
    FractalFBm,
    FractalRidged,
    DomainWarpGradient,
    PositionOutput,
    DomainScale,
    DomainOffset,
    DomainAxisScale,
    Remap,
    ConvertRGBA8,
    Terrace,
    Add,
    Multiply,
    Min,
    Max,
};

enum class DistanceFunction : int32_t
{
    Euclidean = 0,
    EuclideanSquared = 1,
    Manhattan = 2,
    Hybrid = 3,
    MaxAxis = 4,
};

// A member that is either a constant or the output of another node.
struct Operand
{
    int32_t node;   // index of the node, or -1 for the constant
    float constant; // the value when node is -1
};

// Meaning of the fields by operation:
//   CellularLookup     source = lookup node, param = distance function, f[0] = lookup frequency,
//                      operand[0] = jitter modifier
//   FractalFBm/Ridged  source, param = octaves, f[0] = lacunarity, f[1] = bounding,
//                      operand[0] = gain, operand[1] = weighted strength
//   DomainWarpGradient source, f[0] = warp frequency, operand[0] = warp amplitude
//   PositionOutput     f[0..3] = multiplier x y z w, f[4..7] = offset x y z w
//   DomainScale        source, f[0] = scale
//   DomainOffset       source, operand[0..3] = offset x y z w
//   DomainAxisScale    source, f[0..3] = scale x y z w
//   Remap              source, f[0..3] = from min, from max, to min, to max;
//                      f[4] = from max - from min, f[5] = to max - to min
//   ConvertRGBA8       source, f[0] = min, f[1] = max, f[2] = 255 / (max - min)
//   Terrace            source, f[0] = multiplier, f[1] = smoothness, f[2] = 1 / multiplier,
//                      f[3] = 1 + 1 / smoothness
//   Add/Multiply/Min/Max  source = left-hand side, operand[0] = right-hand side
// How many shared nodes keep their last result during an evaluation.
constexpr int kMaxCacheSlots = 8;

struct ProgramNode
{
    Op op;
    int32_t cacheSlot; // -1, or where the kernel keeps this shared node's last result
    int32_t source;
    int32_t param;
    float f[8];
    Operand operand[4];
};

// Smallest and largest value a kernel wrote, NaN values left out; min > max when every value was NaN.
struct ValueRange
{
    float min;
    float max;
};

// A uniform grid as the kernels walk it: sample k (counted row by row, x fastest) is at
// (float(xStart + k % xSize) * frequency, float(yStart + k / xSize) * frequency). The caller makes
// sure that every column and row number of the grid fits in an int32.
struct GridSpec
{
    int32_t xStart;
    int32_t yStart;
    int32_t xSize;
    float frequency;
};

// Evaluates root at samples first .. first+count-1 of the grid into out[0 .. count-1]; with
// wantRange, returns the range of the values written (otherwise an empty range).
using GridKernel = ValueRange (*)(const ProgramNode* nodes, int32_t root, int32_t seed, const GridSpec& grid,
                                  int64_t first, int64_t count, float* out, bool wantRange);
// Evaluates root at (xs[i], ys[i]) for i < count into out[i].
using RowKernel = void (*)(const ProgramNode* nodes, int32_t root, int32_t seed, const float* xs,
                           const float* ys, float* out, int64_t count);

ValueRange EvalGridBaseline(const ProgramNode* nodes, int32_t root, int32_t seed, const GridSpec& grid,
                            int64_t first, int64_t count, float* out, bool wantRange);
void EvalRowBaseline(const ProgramNode* nodes, int32_t root, int32_t seed, const float* xs, const float* ys,
                     float* out, int64_t count);
ValueRange EvalGridAvx2(const ProgramNode* nodes, int32_t root, int32_t seed, const GridSpec& grid,
                        int64_t first, int64_t count, float* out, bool wantRange);
void EvalRowAvx2(const ProgramNode* nodes, int32_t root, int32_t seed, const float* xs, const float* ys,
                 float* out, int64_t count);
ValueRange EvalGridAvx512(const ProgramNode* nodes, int32_t root, int32_t seed, const GridSpec& grid,
                          int64_t first, int64_t count, float* out, bool wantRange);
void EvalRowAvx512(const ProgramNode* nodes, int32_t root, int32_t seed, const float* xs, const float* ys,
                   float* out, int64_t count);
} // namespace FastNoise::detail
