#pragma once
// Our noise layer: builds a generator from an encoded node tree (Base64 of a little-endian stream
// of node records) and samples it over uniform 2D grids.
//
// Guarantees the world generator relies on:
// - deterministic: the same tree, position, frequency and seed give the same bits on every machine
//   and at every SIMD level (the wide kernels run the scalar arithmetic lane by lane, no FMA, and
//   use the processor's own rounding and table instructions only where they give the same bits);
// - pointwise: a sample never depends on the grid's origin or extent;
// - reentrant: a generator is immutable once built, so rows may be sampled from several threads.
#include "world/noise/NoiseProgram.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace FastNoise
{
// Which evaluation kernel a generator uses. Auto picks the widest the processor supports; a level
// the processor lacks falls back to the next one it has. Every level gives identical results.
enum SimdLevel : unsigned
{
    Auto = 0,
    Baseline = 1, // SSE2, 4 lanes
    Avx2 = 2,     // 8 lanes
    Avx512 = 3,   // 16 lanes
};

// The widest level this processor runs.
SimdLevel BestSimdLevel();

struct OutputMinMax
{
    float min = 0.0f;
    float max = 0.0f;
};

class Generator;

// Reference-counted handle to a generator; empty when a tree did not decode. Copies share the
// generator, which is released with its last handle.
template <typename T = Generator> class SmartNode
{
public:
    SmartNode() = default;
    SmartNode(std::nullptr_t) {}
    explicit SmartNode(std::shared_ptr<T> node) : node(std::move(node)) {}

    T* get() const { return node.get(); }
    T* operator->() const { return node.get(); }
    T& operator*() const { return *node; }
    explicit operator bool() const { return node != nullptr; }
    bool operator==(std::nullptr_t) const { return node == nullptr; }
    void reset() { node.reset(); }
    long use_count() const { return node.use_count(); }

private:
    std::shared_ptr<T> node;
};

class Generator
{
public:
    // Fills out[0 .. xSize*ySize-1] row by row (x fastest): out[j*xSize + i] is the tree at
    // (float(xStart + i) * frequency, float(yStart + j) * frequency). Writes nothing for an empty
    // or null grid. Returns the smallest and largest value written (NaN values are skipped).
    OutputMinMax GenUniformGrid2D(float* out, int xStart, int yStart, int xSize, int ySize, float frequency,
                                  int seed) const;

    // The same values as GenUniformGrid2D, without working out their range: for callers that have
    // no use for it.
    void FillUniformGrid2D(float* out, int xStart, int yStart, int xSize, int ySize, float frequency,
                           int seed) const;

    // The tree at one position.
    float GenSingle2D(float x, float y, int seed) const;

    SimdLevel GetSimdLevel() const { return level; }

    // Built only by NewFromEncodedNodeTree.
    Generator(std::vector<detail::ProgramNode> nodes, int32_t root, SimdLevel level);

private:
    OutputMinMax SampleGrid(float* out, int xStart, int yStart, int xSize, int ySize, float frequency,
                            int seed, bool wantRange) const;

    std::vector<detail::ProgramNode> nodes;
    int32_t root;
    SimdLevel level;
    detail::RowKernel rowKernel;
    detail::GridKernel gridKernel;
};

// Decodes an encoded node tree. Returns an empty handle when the string is not valid Base64, ends
// early, has bytes left over, names an unknown or unsupported node, holds a bad back-reference or
// hybrid flag, nests too deeply, or would cost an unreasonable amount of work per sample.
SmartNode<> NewFromEncodedNodeTree(const char* encodedNodeTree, unsigned simdLevel = 0);
} // namespace FastNoise
