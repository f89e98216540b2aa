// Evaluation of a node program, a block of lanes at a time. Included by each kernel file after it
// has defined, for its instruction set, inside namespace FastNoise::detail::{anonymous}:
// - kLanes, the vector types vf (float), vi (int32) and vu (uint32) of kLanes lanes;
// - TruncToInt (float to int32 toward zero, 0x80000000 when out of range), RoundToInt (the same
//   but to nearest, ties to even), Sqrt (correctly rounded), MinPs and MaxPs (a < b ? a : b and
//   a > b ? a : b) and AnyLane (whether any lane of an int32 vector is non-zero);
// - Gather (lane i of the result is table[index[i]]);
// - kInlineNoise, whether a coherent noise runs inside its parent's loop (enough registers for it);
// - optionally NOISE_NATIVE_ROUNDING with NativeFloor and NativeRound (the processor's own
//   rounding instructions) and AnyLaneIsOutOfRange (whether any lane is 0x80000000);
// - optionally NOISE_NATIVE_PERMUTE with Permute (lane i of the result is lane index[i] of a
//   table, as many entries as the index's low bits reach);
// and NOISE_GRID_ENTRY and NOISE_ROW_ENTRY, the names of the entry points to define.
//
// Every lane runs exactly the same float operations in the same order as a scalar evaluation
// would, so all kernels agree bit for bit. Keep to +, -, *, /, sqrt, comparisons and rounding,
// conversion and table instructions that give the same bits as the portable forms: no library
// maths, nothing the compiler could fuse or reassociate. Min and max keep the x86 rule
// that an unordered comparison returns the second operand; the cave mask depends on it.
//
// Only code private to this file may live here (anonymous namespace, compiler builtins): an
// inline function shared with the rest of the program could end up built for the wrong
// instruction set.

#define NOISE_INLINE inline __attribute__((always_inline))

#include "world/noise/NoiseKernelMath.inl"

namespace FastNoise::detail
{
namespace
{
// Nodes are evaluated a block of samples at a time, so that walking the tree costs little next to
// the arithmetic: each node runs its own loop over the block's vectors.
constexpr int kBlockSamples = 128;
constexpr int kVecs = kBlockSamples / kLanes;

struct Block
{
    vf v[kVecs];
};

// A node that feeds several others is usually asked for the same positions by each of them: its
// last result is kept and handed out again when the seed and every lane's position match bit for
// bit, which cannot change any value.
struct CacheEntry
{
    bool valid;
    int32_t seed;
    int n;
    Block x, y, value;
};

struct Context
{
    const ProgramNode* nodes;
    CacheEntry cache[kMaxCacheSlots];
};

// Evaluates node `index` at the first n vectors of (x, y) into out. out never aliases x or y.
void Eval(Context& ctx, int32_t index, int32_t seed, const Block& x, const Block& y, Block& out, int n);

NOISE_INLINE void EvalOperand(Context& ctx, const Operand& operand, int32_t seed, const Block& x,
                              const Block& y, Block& out, int n)
{
    if (operand.node >= 0)
        Eval(ctx, operand.node, seed, x, y, out, n);
    else
        for (int k = 0; k < n; k++)
            out.v[k] = Splat(operand.constant);
}

#define NOISE_NOINLINE __attribute__((noinline))

// Leaves: nodes that read nothing but the seed and the position, cheap enough to run inside the
// loop of the node that asks for them, so that their positions and values never leave registers.
// A shared leaf keeps going through Eval, which hands out its kept result.
template <Op op> NOISE_INLINE vf Leaf(const ProgramNode& node, int32_t seed, vf x, vf y)
{
    if constexpr (op == Op::Value)
        return ValueNoise(seed, x, y);
    else if constexpr (op == Op::Perlin)
        return PerlinNoise(seed, x, y);
    else if constexpr (op == Op::Simplex)
        return SimplexNoise(seed, x, y);
    else if constexpr (op == Op::OpenSimplex2S)
        return OpenSimplex2SNoise(seed, x, y);
    else
        return (x + node.f[4]) * node.f[0] + (y + node.f[5]) * node.f[1]; // PositionOutput
}

template <Op op> struct LeafOp
{
    static constexpr Op value = op;
};

// Calls body(LeafOp<op>{}) when node `index` can be run inline as a leaf; false when it cannot.
// The coherent noises are run inline only where the registers hold a whole octave without spilling
// (kInlineNoise); elsewhere they run best a block at a time.
template <typename Body> NOISE_INLINE bool WithLeaf(const Context& ctx, int32_t index, Body&& body)
{
    if (index < 0) return false;
    const ProgramNode& node = ctx.nodes[index];
    if (node.cacheSlot >= 0) return false;
    if (!kInlineNoise && node.op != Op::PositionOutput) return false;
    switch (node.op)
    {
    case Op::Value:
        body(LeafOp<Op::Value>{});
        return true;
    case Op::Perlin:
        body(LeafOp<Op::Perlin>{});
        return true;
    case Op::Simplex:
        body(LeafOp<Op::Simplex>{});
        return true;
    case Op::OpenSimplex2S:
        body(LeafOp<Op::OpenSimplex2S>{});
        return true;
    case Op::PositionOutput:
        body(LeafOp<Op::PositionOutput>{});
        return true;
    default:
        return false;
    }
}

NOISE_NOINLINE void EvalValue(int32_t seed, const Block& x, const Block& y, Block& out, int n)
{
    for (int k = 0; k < n; k++)
        out.v[k] = ValueNoise(seed, x.v[k], y.v[k]);
}
NOISE_NOINLINE void EvalPerlin(int32_t seed, const Block& x, const Block& y, Block& out, int n)
{
    for (int k = 0; k < n; k++)
        out.v[k] = PerlinNoise(seed, x.v[k], y.v[k]);
}
NOISE_NOINLINE void EvalSimplex(int32_t seed, const Block& x, const Block& y, Block& out, int n)
{
    for (int k = 0; k < n; k++)
        out.v[k] = SimplexNoise(seed, x.v[k], y.v[k]);
}
NOISE_NOINLINE void EvalOpenSimplex2S(int32_t seed, const Block& x, const Block& y, Block& out, int n)
{
    for (int k = 0; k < n; k++)
        out.v[k] = OpenSimplex2SNoise(seed, x.v[k], y.v[k]);
}

// The jittered feature point of lattice point (cx, cy): at distance `jitter` from it in a direction
// picked by its hash.
NOISE_INLINE void FeaturePoint(vi cx, vi cy, vf jitter, int32_t seed, vf& px, vf& py)
{
    vi h = HashHB(seed, MulW(cx, kPrimeX), MulW(cy, kPrimeY));
    vf vx = ToFloat(h & 0xFFFF) - 32767.5f;
    vf vy = ToFloat((vi)((vu)h >> 16)) - 32767.5f;
    vf scale = jitter / Sqrt(vx * vx + vy * vy);
    px = ToFloat(cx) + vx * scale;
    py = ToFloat(cy) + vy * scale;
}

// The nearest feature point of the 3 x 3 lattice points around the rounded position, the first
// one met on a tie. features(ox, oy, cx, cy, px, py) gives the feature point of lattice point
// (cx, cy), offset (ox, oy) from the rounded position.
template <DistanceFunction fn, typename Features>
NOISE_INLINE void NearestFeature(vf x, vf y, const Features& features, vf& bestX, vf& bestY)
{
    vi rx = RoundToInt(x), ry = RoundToInt(y);
    if constexpr (fn == DistanceFunction::Euclidean)
    {
        // Roots keep the order of their squares, so the squares decide, with `best` kept squared.
        // Where two squares are so close that their roots may round to the same float (or so small
        // that their ratio says nothing), the roots must decide, as they would without this
        // shortcut: the vector is then done again comparing roots.
        constexpr float kNearlyOne = 1.0f - 0x1p-20f; // squares this far apart have distinct roots
        vf best = Splat(__builtin_inff());
        vi unsure = SplatI(0);
        bestX = Splat(0.0f);
        bestY = Splat(0.0f);
#pragma GCC unroll 3
        for (int32_t ox = -1; ox <= 1; ox++)
        {
            vi cx = AddW(rx, SplatI(ox));
#pragma GCC unroll 3
            for (int32_t oy = -1; oy <= 1; oy++)
            {
                vf px, py;
                features(ox, oy, cx, AddW(ry, SplatI(oy)), px, py);
                vf dx = px - x, dy = py - y;
                vf d = dx * dx + dy * dy;
                vi closer = d < best;
                unsure |= closer & (d >= best * kNearlyOne);
                best = closer ? d : best;
                bestX = closer ? px : bestX;
                bestY = closer ? py : bestY;
            }
        }
        // `best` only shrinks, so a square compared while it was tiny leaves it tiny.
        if (__builtin_expect(!AnyLane(unsure | (best < 0x1p-100f)), 1)) return;
    }
    vf best = Splat(__builtin_inff());
    bestX = Splat(0.0f);
    bestY = Splat(0.0f);
#pragma GCC unroll 3
    for (int32_t ox = -1; ox <= 1; ox++)
    {
        vi cx = AddW(rx, SplatI(ox));
#pragma GCC unroll 3
        for (int32_t oy = -1; oy <= 1; oy++)
        {
            vf px, py;
            features(ox, oy, cx, AddW(ry, SplatI(oy)), px, py);
            vf d = Distance(fn, px - x, py - y);
            vi closer = d < best;
            best = closer ? d : best;
            bestX = closer ? px : bestX;
            bestY = closer ? py : bestY;
        }
    }
}

#ifdef NOISE_NATIVE_PERMUTE
// When a vector's samples lie along one lattice row (or column), a few lattice points apart, the
// feature points of the three rows (columns) they reach are worked out once, kLanes points each
// (the same arithmetic, so the same bits), and each lane picks its own with a permute. False, with
// nothing done, when the vector does not lie so.
template <DistanceFunction fn>
NOISE_INLINE bool NearestFeatureAlongLattice(vf x, vf y, vf jitter, int32_t seed, vf& bestX, vf& bestY)
{
    vi rx = RoundToInt(x), ry = RoundToInt(y);
    const int32_t rx0 = rx[0], ry0 = ry[0];
    vi lane;
    for (int i = 0; i < kLanes; i++)
        lane[i] = i;
    // Lanes at most kLanes - 3 lattice points on from lane 0, so that one point either side fits.
    const vu reach = (vu)SplatI(kLanes - 3);
    const vi alongX = (vi)((vu)rx - (uint32_t)rx0), alongY = (vi)((vu)ry - (uint32_t)ry0);
    vf tx[3], ty[3];
    if (!AnyLane(alongY) && !AnyLane((vi)((vu)alongX > reach)))
    {
        const vi columns = AddW(SplatI(AddSeed(rx0, -1)), lane);
        for (int r = 0; r < 3; r++)
            FeaturePoint(columns, SplatI(AddSeed(ry0, r - 1)), jitter, seed, tx[r], ty[r]);
        auto pick = [&](int32_t ox, int32_t oy, vi, vi, vf& px, vf& py)
        {
            vi at = AddW(alongX, SplatI(ox + 1));
            px = Permute(tx[oy + 1], at);
            py = Permute(ty[oy + 1], at);
        };
        NearestFeature<fn>(x, y, pick, bestX, bestY);
        return true;
    }
    if (!AnyLane(alongX) && !AnyLane((vi)((vu)alongY > reach)))
    {
        const vi rows = AddW(SplatI(AddSeed(ry0, -1)), lane);
        for (int c = 0; c < 3; c++)
            FeaturePoint(SplatI(AddSeed(rx0, c - 1)), rows, jitter, seed, tx[c], ty[c]);
        auto pick = [&](int32_t ox, int32_t oy, vi, vi, vf& px, vf& py)
        {
            vi at = AddW(alongY, SplatI(oy + 1));
            px = Permute(tx[ox + 1], at);
            py = Permute(ty[ox + 1], at);
        };
        NearestFeature<fn>(x, y, pick, bestX, bestY);
        return true;
    }
    return false;
}
#endif

// Lattice points whose feature points one block may work out ahead, in one table.
constexpr int kFeatureTable = 1024;

template <DistanceFunction fn>
NOISE_INLINE void NearestFeatures(const Block& x, const Block& y, const Block& jitter, bool uniformJitter,
                                  int32_t seed, Block& fx, Block& fy, int n)
{
#ifdef NOISE_NATIVE_PERMUTE
    if (uniformJitter)
    {
        // Vectors walking along one lattice row share its feature points: those of the three rows
        // around it, kLanes lattice columns from `base`, are worked out once (the same arithmetic,
        // so the same bits) and serve every following vector that stays on that row within one
        // column of their ends.
        vi lane;
        for (int i = 0; i < kLanes; i++)
            lane[i] = i;
        vf tx[3], ty[3];
        int32_t base = 0, row = 0;
        bool have = false;
        for (int k = 0; k < n; k++)
        {
            const vi rx = RoundToInt(x.v[k]), ry = RoundToInt(y.v[k]);
            const int32_t ry0 = ry[0];
            if (!AnyLane((vi)((vu)ry - (uint32_t)ry0)))
            {
                const vu reach = (vu)SplatI(kLanes - 3);
                if (!have || ry0 != row || AnyLane((vi)(((vu)rx - (uint32_t)AddSeed(base, 1)) > reach)))
                {
                    const int32_t from = AddSeed(rx[0], -1);
                    if (!AnyLane((vi)(((vu)rx - (uint32_t)AddSeed(from, 1)) > reach)))
                    {
                        base = from;
                        row = ry0;
                        have = true;
                        const vi columns = AddW(SplatI(base), lane);
                        for (int r = 0; r < 3; r++)
                            FeaturePoint(columns, SplatI(AddSeed(row, r - 1)), jitter.v[k], seed, tx[r],
                                         ty[r]);
                    }
                }
                if (have && ry0 == row && !AnyLane((vi)(((vu)rx - (uint32_t)AddSeed(base, 1)) > reach)))
                {
                    const vi fromBase = (vi)((vu)rx - (uint32_t)base);
                    auto pick = [&](int32_t ox, int32_t oy, vi, vi, vf& px, vf& py)
                    {
                        vi at = AddW(fromBase, SplatI(ox));
                        px = Permute(tx[oy + 1], at);
                        py = Permute(ty[oy + 1], at);
                    };
                    NearestFeature<fn>(x.v[k], y.v[k], pick, fx.v[k], fy.v[k]);
                    continue;
                }
            }
            if (NearestFeatureAlongLattice<fn>(x.v[k], y.v[k], jitter.v[k], seed, fx.v[k], fy.v[k])) continue;
            auto direct = [&](int32_t, int32_t, vi cx, vi cy, vf& px, vf& py)
            { FeaturePoint(cx, cy, jitter.v[k], seed, px, py); };
            NearestFeature<fn>(x.v[k], y.v[k], direct, fx.v[k], fy.v[k]);
        }
        return;
    }
#else
    if (uniformJitter)
    {
        // Neighbouring samples share most of their lattice points: when the block's points are
        // few, each feature point is worked out once into a table (the same arithmetic, so the
        // same bits) and the samples look theirs up.
        vi lowX = SplatI(INT32_MAX), highX = SplatI(INT32_MIN), lowY = lowX, highY = highX;
        for (int k = 0; k < n; k++)
        {
            vi rx = RoundToInt(x.v[k]), ry = RoundToInt(y.v[k]);
            lowX = rx < lowX ? rx : lowX;
            highX = rx > highX ? rx : highX;
            lowY = ry < lowY ? ry : lowY;
            highY = ry > highY ? ry : highY;
        }
        int64_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (int i = 0; i < kLanes; i++)
        {
            minX = lowX[i] < minX ? lowX[i] : minX;
            maxX = highX[i] > maxX ? highX[i] : maxX;
            minY = lowY[i] < minY ? lowY[i] : minY;
            maxY = highY[i] > maxY ? highY[i] : maxY;
        }
        const int64_t columns = (maxX - minX + 3 + kLanes - 1) / kLanes * kLanes;
        const int64_t rows = maxY - minY + 3;
        if (columns * rows <= kFeatureTable && columns * rows * 2 < 9 * (int64_t)n * kLanes)
        {
            alignas(64) float tableX[kFeatureTable], tableY[kFeatureTable];
            // Lattice coordinates wrap as the direct computation's do.
            const int32_t baseX = AddSeed((int32_t)minX, -1), baseY = AddSeed((int32_t)minY, -1);
            vi lane;
            for (int i = 0; i < kLanes; i++)
                lane[i] = i;
            for (int64_t row = 0; row < rows; row++)
            {
                vi cy = SplatI(AddSeed(baseY, (int32_t)row));
                for (int64_t column = 0; column < columns; column += kLanes)
                {
                    vf px, py;
                    FeaturePoint(AddW(SplatI(AddSeed(baseX, (int32_t)column)), lane), cy, jitter.v[0], seed,
                                 px, py);
                    StoreF(tableX + row * columns + column, px);
                    StoreF(tableY + row * columns + column, py);
                }
            }
            const int32_t stride = (int32_t)columns;
            auto lookUp = [&](int32_t, int32_t, vi cx, vi cy, vf& px, vf& py)
            {
                vi at = (vi)(((vu)cx - (uint32_t)baseX) + ((vu)cy - (uint32_t)baseY) * (uint32_t)stride);
                px = Gather(tableX, at);
                py = Gather(tableY, at);
            };
            for (int k = 0; k < n; k++)
                NearestFeature<fn>(x.v[k], y.v[k], lookUp, fx.v[k], fy.v[k]);
            return;
        }
    }
#endif
    for (int k = 0; k < n; k++)
    {
        auto direct = [&](int32_t, int32_t, vi cx, vi cy, vf& px, vf& py)
        { FeaturePoint(cx, cy, jitter.v[k], seed, px, py); };
        NearestFeature<fn>(x.v[k], y.v[k], direct, fx.v[k], fy.v[k]);
    }
}

NOISE_NOINLINE void EvalCellularLookup(Context& ctx, const ProgramNode& node, int32_t seed, const Block& x,
                                       const Block& y, Block& out, int n)
{
    Block jitter, fx, fy;
    EvalOperand(ctx, node.operand[0], seed, x, y, jitter, n);
    for (int k = 0; k < n; k++)
        jitter.v[k] = jitter.v[k] * 0.437016f;
    const bool uniform = node.operand[0].node < 0; // the same jitter in every lane
    switch ((DistanceFunction)node.param)
    {
    case DistanceFunction::EuclideanSquared:
        NearestFeatures<DistanceFunction::EuclideanSquared>(x, y, jitter, uniform, seed, fx, fy, n);
        break;
    case DistanceFunction::Manhattan:
        NearestFeatures<DistanceFunction::Manhattan>(x, y, jitter, uniform, seed, fx, fy, n);
        break;
    case DistanceFunction::Hybrid:
        NearestFeatures<DistanceFunction::Hybrid>(x, y, jitter, uniform, seed, fx, fy, n);
        break;
    case DistanceFunction::MaxAxis:
        NearestFeatures<DistanceFunction::MaxAxis>(x, y, jitter, uniform, seed, fx, fy, n);
        break;
    case DistanceFunction::Euclidean:
    default:
        NearestFeatures<DistanceFunction::Euclidean>(x, y, jitter, uniform, seed, fx, fy, n);
        break;
    }
    const bool fused =
        WithLeaf(ctx, node.source,
                 [&](auto leaf)
                 {
                     const ProgramNode& lookup = ctx.nodes[node.source];
                     for (int k = 0; k < n; k++)
                         out.v[k] = Leaf<decltype(leaf)::value>(lookup, AddSeed(seed, 1), fx.v[k] * node.f[0],
                                                                fy.v[k] * node.f[0]);
                 });
    if (fused) return;
    for (int k = 0; k < n; k++)
    {
        fx.v[k] = fx.v[k] * node.f[0];
        fy.v[k] = fy.v[k] * node.f[0];
    }
    Eval(ctx, node.source, AddSeed(seed, 1), fx, fy, out, n);
}

// A fractal over a leaf: every octave of one vector in registers, the same operations in the same
// order as the general form below.
template <Op leaf, bool ridged>
NOISE_NOINLINE void FractalOfLeaf(const ProgramNode& node, const ProgramNode& source, int32_t seed,
                                  const Block& x, const Block& y, const Block& gain,
                                  const Block& weightedStrength, Block& out, int n)
{
    const float lacunarity = node.f[0];
    const int32_t octaves = node.param;
    for (int k = 0; k < n; k++)
    {
        vf px = x.v[k], py = y.v[k];
        vf v = Leaf<leaf>(source, seed, px, py);
        vf amp = Splat(node.f[1]);
        vf sum = (ridged ? 1.0f - 2.0f * Abs(v) : v) * amp;
        for (int32_t o = 1; o < octaves; o++)
        {
            vf weight = ridged ? 1.0f - Abs(v) : (v + 1.0f) * 0.5f;
            amp = amp * Lerp(Splat(1.0f), weight, weightedStrength.v[k]) * gain.v[k];
            px = px * lacunarity;
            py = py * lacunarity;
            v = Leaf<leaf>(source, AddSeed(seed, o), px, py);
            sum = sum + (ridged ? 1.0f - 2.0f * Abs(v) : v) * amp;
        }
        out.v[k] = sum;
    }
}

NOISE_NOINLINE void EvalFractal(Context& ctx, const ProgramNode& node, int32_t seed, const Block& x,
                                const Block& y, Block& out, int n, bool ridged)
{
    Block gain, weightedStrength, px, py, octave, amp;
    EvalOperand(ctx, node.operand[0], seed, x, y, gain, n);
    EvalOperand(ctx, node.operand[1], seed, x, y, weightedStrength, n);
    const float lacunarity = node.f[0];

    const bool fused = WithLeaf(ctx, node.source,
                                [&](auto leaf)
                                {
                                    const ProgramNode& source = ctx.nodes[node.source];
                                    if (ridged)
                                        FractalOfLeaf<decltype(leaf)::value, true>(
                                            node, source, seed, x, y, gain, weightedStrength, out, n);
                                    else
                                        FractalOfLeaf<decltype(leaf)::value, false>(
                                            node, source, seed, x, y, gain, weightedStrength, out, n);
                                });
    if (fused) return;

    Eval(ctx, node.source, seed, x, y, octave, n);
    for (int k = 0; k < n; k++)
    {
        vf v = octave.v[k];
        amp.v[k] = Splat(node.f[1]);
        out.v[k] = (ridged ? 1.0f - 2.0f * Abs(v) : v) * amp.v[k];
        px.v[k] = x.v[k];
        py.v[k] = y.v[k];
    }
    for (int32_t o = 1; o < node.param; o++)
    {
        for (int k = 0; k < n; k++)
        {
            vf v = octave.v[k];
            vf weight = ridged ? 1.0f - Abs(v) : (v + 1.0f) * 0.5f;
            amp.v[k] = amp.v[k] * Lerp(Splat(1.0f), weight, weightedStrength.v[k]) * gain.v[k];
            px.v[k] = px.v[k] * lacunarity;
            py.v[k] = py.v[k] * lacunarity;
        }
        Eval(ctx, node.source, AddSeed(seed, o), px, py, octave, n);
        for (int k = 0; k < n; k++)
        {
            vf v = octave.v[k];
            out.v[k] = out.v[k] + (ridged ? 1.0f - 2.0f * Abs(v) : v) * amp.v[k];
        }
    }
}

// The warped position of each vector of the block, handed to sink(k, wx, wy).
template <typename Sink>
NOISE_INLINE void WarpGradient(const ProgramNode& node, int32_t seed, const Block& x, const Block& y,
                               const Block& amplitude, int n, Sink&& sink)
{
    // The y half of the lattice cell: its fade and its two rows, primed and mixed with the seed.
    auto rowOf = [&](vf yv, vf& ty, vi& seeded0, vi& seeded1)
    {
        vf sy = yv * node.f[0];
        vi iy;
        ty = Hermite(sy - Floor<true>(sy, iy));
        vi y0 = MulW(iy, kPrimeY);
        seeded0 = y0 ^ seed;
        seeded1 = AddW(y0, SplatI(kPrimeY)) ^ seed;
    };
    // Along a row of the grid every lane has the same y: its half is worked out once per row (the
    // same arithmetic, so the same bits).
    bool haveRow = false;
    int32_t rowBits = 0;
    vf rowFade = Splat(0.0f);
    vi rowSeeded0 = SplatI(0), rowSeeded1 = SplatI(0);
    for (int k = 0; k < n; k++)
    {
        vf ty;
        vi seeded0, seeded1;
        const vi yBits = (vi)y.v[k];
        if (!AnyLane(yBits ^ yBits[0]))
        {
            if (!haveRow || yBits[0] != rowBits)
            {
                rowOf(y.v[k], rowFade, rowSeeded0, rowSeeded1);
                rowBits = yBits[0];
                haveRow = true;
            }
            ty = rowFade;
            seeded0 = rowSeeded0;
            seeded1 = rowSeeded1;
        }
        else
            rowOf(y.v[k], ty, seeded0, seeded1);

        vf sx = x.v[k] * node.f[0];
        vi ix;
        vf tx = Hermite(sx - Floor<true>(sx, ix));
        vi x0 = MulW(ix, kPrimeX);
        vi x1 = AddW(x0, SplatI(kPrimeX));

        // HashHB with the seed already mixed into the row.
        vi h00 = MulW(x0 ^ seeded0, (int32_t)kHashMultiplier),
           h10 = MulW(x1 ^ seeded0, (int32_t)kHashMultiplier);
        vi h01 = MulW(x0 ^ seeded1, (int32_t)kHashMultiplier),
           h11 = MulW(x1 ^ seeded1, (int32_t)kHashMultiplier);
        auto lowHalf = [](vi h) { return ToFloat(h & 0xFFFF); };
        auto highHalf = [](vi h) { return ToFloat((vi)((vu)h >> 16)); };
        vf warpX = Lerp(Lerp(lowHalf(h00), lowHalf(h10), tx), Lerp(lowHalf(h01), lowHalf(h11), tx), ty);
        vf warpY = Lerp(Lerp(highHalf(h00), highHalf(h10), tx), Lerp(highHalf(h01), highHalf(h11), tx), ty);
        warpX = (warpX - 32767.5f) / 32767.5f;
        warpY = (warpY - 32767.5f) / 32767.5f;
        sink(k, x.v[k] + amplitude.v[k] * warpX, y.v[k] + amplitude.v[k] * warpY);
    }
}

template <Op leaf>
NOISE_NOINLINE void WarpGradientOfLeaf(const ProgramNode& node, const ProgramNode& source, int32_t seed,
                                       const Block& x, const Block& y, const Block& amplitude, Block& out,
                                       int n)
{
    WarpGradient(node, seed, x, y, amplitude, n,
                 [&](int k, vf wx, vf wy) { out.v[k] = Leaf<leaf>(source, seed, wx, wy); });
}

NOISE_NOINLINE void EvalDomainWarpGradient(Context& ctx, const ProgramNode& node, int32_t seed,
                                           const Block& x, const Block& y, Block& out, int n)
{
    Block amplitude, wx, wy;
    EvalOperand(ctx, node.operand[0], seed, x, y, amplitude, n);
    const bool fused = WithLeaf(ctx, node.source,
                                [&](auto leaf) {
                                    WarpGradientOfLeaf<decltype(leaf)::value>(node, ctx.nodes[node.source],
                                                                              seed, x, y, amplitude, out, n);
                                });
    if (fused) return;
    WarpGradient(node, seed, x, y, amplitude, n,
                 [&](int k, vf px, vf py)
                 {
                     wx.v[k] = px;
                     wy.v[k] = py;
                 });
    Eval(ctx, node.source, seed, wx, wy, out, n);
}

NOISE_NOINLINE void EvalDomain(Context& ctx, const ProgramNode& node, int32_t seed, const Block& x,
                               const Block& y, Block& out, int n)
{
    Block px, py;
    switch (node.op)
    {
    case Op::DomainScale:
        for (int k = 0; k < n; k++)
        {
            px.v[k] = x.v[k] * node.f[0];
            py.v[k] = y.v[k] * node.f[0];
        }
        break;
    case Op::DomainAxisScale:
        for (int k = 0; k < n; k++)
        {
            px.v[k] = x.v[k] * node.f[0];
            py.v[k] = y.v[k] * node.f[1];
        }
        break;
    default: // DomainOffset
        EvalOperand(ctx, node.operand[0], seed, x, y, px, n);
        EvalOperand(ctx, node.operand[1], seed, x, y, py, n);
        for (int k = 0; k < n; k++)
        {
            px.v[k] = x.v[k] + px.v[k];
            py.v[k] = y.v[k] + py.v[k];
        }
        break;
    }
    Eval(ctx, node.source, seed, px, py, out, n);
}

// Add, Multiply, Min and Max: the left-hand side is the source, the right-hand side an operand.
NOISE_NOINLINE void EvalBlend(Context& ctx, const ProgramNode& node, int32_t seed, const Block& x,
                              const Block& y, Block& out, int n)
{
    Block rhs;
    Eval(ctx, node.source, seed, x, y, out, n);
    EvalOperand(ctx, node.operand[0], seed, x, y, rhs, n);
    for (int k = 0; k < n; k++)
    {
        switch (node.op)
        {
        case Op::Add:
            out.v[k] = out.v[k] + rhs.v[k];
            break;
        case Op::Multiply:
            out.v[k] = out.v[k] * rhs.v[k];
            break;
        case Op::Min:
            out.v[k] = Min86(out.v[k], rhs.v[k]);
            break;
        default: // Max
            out.v[k] = Max86(out.v[k], rhs.v[k]);
            break;
        }
    }
}

void EvalNode(Context& ctx, const ProgramNode& node, int32_t seed, const Block& x, const Block& y, Block& out,
              int n)
{
    switch (node.op)
    {
    case Op::Value:
        return EvalValue(seed, x, y, out, n);
    case Op::Perlin:
        return EvalPerlin(seed, x, y, out, n);
    case Op::Simplex:
        return EvalSimplex(seed, x, y, out, n);
    case Op::OpenSimplex2S:
        return EvalOpenSimplex2S(seed, x, y, out, n);
    case Op::CellularLookup:
        return EvalCellularLookup(ctx, node, seed, x, y, out, n);
    case Op::FractalFBm:
        return EvalFractal(ctx, node, seed, x, y, out, n, false);
    case Op::FractalRidged:
        return EvalFractal(ctx, node, seed, x, y, out, n, true);
    case Op::DomainWarpGradient:
        return EvalDomainWarpGradient(ctx, node, seed, x, y, out, n);
    case Op::PositionOutput:
        for (int k = 0; k < n; k++)
            out.v[k] = (x.v[k] + node.f[4]) * node.f[0] + (y.v[k] + node.f[5]) * node.f[1];
        return;
    case Op::DomainScale:
    case Op::DomainOffset:
    case Op::DomainAxisScale:
        return EvalDomain(ctx, node, seed, x, y, out, n);
    case Op::Remap:
        Eval(ctx, node.source, seed, x, y, out, n);
        for (int k = 0; k < n; k++)
            out.v[k] = node.f[2] + (out.v[k] - node.f[0]) / node.f[4] * node.f[5];
        return;
    case Op::ConvertRGBA8:
        Eval(ctx, node.source, seed, x, y, out, n);
        for (int k = 0; k < n; k++)
            out.v[k] = ConvertRGBA8(out.v[k], node);
        return;
    case Op::Terrace:
        Eval(ctx, node.source, seed, x, y, out, n);
        for (int k = 0; k < n; k++)
            out.v[k] = Terrace(out.v[k], node);
        return;
    case Op::Add:
    case Op::Multiply:
    case Op::Min:
    case Op::Max:
        return EvalBlend(ctx, node, seed, x, y, out, n);
    }
    for (int k = 0; k < n; k++)
        out.v[k] = Splat(0.0f);
}

void Eval(Context& ctx, int32_t index, int32_t seed, const Block& x, const Block& y, Block& out, int n)
{
    const ProgramNode& node = ctx.nodes[index];
    if (node.cacheSlot < 0) return EvalNode(ctx, node, seed, x, y, out, n);
    CacheEntry& entry = ctx.cache[node.cacheSlot];
    if (entry.valid && entry.seed == seed && entry.n == n)
    {
        vi differ = SplatI(0);
        for (int k = 0; k < n; k++)
            differ |= ((vi)x.v[k] ^ (vi)entry.x.v[k]) | ((vi)y.v[k] ^ (vi)entry.y.v[k]);
        if (!AnyLane(differ))
        {
            out = entry.value;
            return;
        }
    }
    EvalNode(ctx, node, seed, x, y, out, n);
    entry.valid = true;
    entry.seed = seed;
    entry.n = n;
    for (int k = 0; k < n; k++)
    {
        entry.x.v[k] = x.v[k];
        entry.y.v[k] = y.v[k];
        entry.value.v[k] = out.v[k];
    }
}

void InitContext(Context& ctx, const ProgramNode* nodes)
{
    ctx.nodes = nodes;
    for (CacheEntry& entry : ctx.cache)
        entry.valid = false;
}
} // namespace

namespace
{
// Evaluates the tree a block at a time at the positions positions(x, y) hands out vector by vector,
// writing `count` values to out; folds them into low and high when wantRange (lanes past the end
// are computed but neither written nor counted).
template <typename Positions>
NOISE_INLINE void SampleBlocks(Context& ctx, int32_t root, int32_t seed, int64_t count, float* out,
                               bool wantRange, Positions&& positions, vf& low, vf& high, ValueRange& tail)
{
    Block x, y, v;
    for (int64_t done = 0; done < count; done += kBlockSamples)
    {
        const int64_t samples = count - done < kBlockSamples ? count - done : kBlockSamples;
        const int n = (int)((samples + kLanes - 1) / kLanes);
        for (int k = 0; k < n; k++)
            positions(x.v[k], y.v[k]);
        Eval(ctx, root, seed, x, y, v, n);
        float* at = out + done;
        const int full = (int)(samples / kLanes);
        for (int k = 0; k < full; k++)
            StoreF(at + k * kLanes, v.v[k]);
        const int rest = (int)(samples - full * kLanes);
        if (rest > 0) __builtin_memcpy(at + full * kLanes, &v.v[full], rest * sizeof(float));
        if (!wantRange) continue;
        for (int k = 0; k < full; k++)
        {
            low = MinPs(v.v[k], low); // a NaN compares false and is left out
            high = MaxPs(v.v[k], high);
        }
        for (int i = 0; i < rest; i++)
        {
            const float last = v.v[full][i];
            tail.min = last < tail.min ? last : tail.min;
            tail.max = last > tail.max ? last : tail.max;
        }
    }
}

NOISE_INLINE int32_t AddWrap(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a + (uint32_t)b);
}
} // namespace

ValueRange NOISE_GRID_ENTRY(const ProgramNode* nodes, int32_t root, int32_t seed, const GridSpec& grid,
                            int64_t first, int64_t count, float* out, bool wantRange)
{
    Context ctx;
    InitContext(ctx, nodes);
    vi lane;
    for (int i = 0; i < kLanes; i++)
        lane[i] = i;
    const int32_t xSize = grid.xSize;
    const vf frequency = Splat(grid.frequency);
    vf low = Splat(__builtin_inff()), high = Splat(-__builtin_inff());
    ValueRange range{__builtin_inff(), -__builtin_inff()};

    if (xSize >= kLanes)
    {
        // Rows at least a vector long: lane 0's column and row are followed; a vector lying on one
        // row (every one, when the row length is a multiple of the lanes) is its row's y and kLanes
        // consecutive columns, and one that runs past the end of its row wraps once.
        int32_t column = (int32_t)(first % xSize);
        int32_t row = AddWrap(grid.yStart, (int32_t)(first / xSize));
        vf rowY = ToFloat(SplatI(row)) * frequency;
        auto positions = [&](vf& x, vf& y)
        {
            if (__builtin_expect(column + kLanes <= xSize, 1))
            {
                x = ToFloat(AddW(SplatI(AddWrap(grid.xStart, column)), lane)) * frequency;
                y = rowY;
                column += kLanes;
                if (column < xSize) return;
                column = 0;
            }
            else
            {
                vi c = AddW(SplatI(column), lane);
                vi wrapped = c >= xSize; // -1 in the lanes on the next row
                c = wrapped ? c - xSize : c;
                x = ToFloat(AddW(c, SplatI(grid.xStart))) * frequency;
                y = ToFloat(AddW(SplatI(row), -wrapped)) * frequency;
                column = column + kLanes - xSize;
            }
            row = AddWrap(row, 1);
            rowY = ToFloat(SplatI(row)) * frequency;
        };
        SampleBlocks(ctx, root, seed, count, out, wantRange, positions, low, high, range);
    }
    else
    {
        // Rows shorter than a vector: each lane's column and row, stepped a whole vector at a time;
        // a column passes the end of its row at most once per step, since the step is taken
        // modulo the row's length.
        vi column, row;
        for (int i = 0; i < kLanes; i++)
        {
            column[i] = (int32_t)((first + i) % xSize);
            row[i] = (int32_t)((first + i) / xSize);
        }
        const int32_t columnStep = kLanes % xSize;
        const int32_t rowStep = kLanes / xSize;
        auto positions = [&](vf& x, vf& y)
        {
            x = ToFloat(column + grid.xStart) * frequency;
            y = ToFloat(row + grid.yStart) * frequency;
            column += columnStep;
            row += rowStep;
            vi wrapped = column >= xSize;
            column = wrapped ? column - xSize : column;
            row -= wrapped;
        };
        SampleBlocks(ctx, root, seed, count, out, wantRange, positions, low, high, range);
    }
    if (!wantRange) return range;
    for (int i = 0; i < kLanes; i++)
    {
        range.min = low[i] < range.min ? low[i] : range.min;
        range.max = high[i] > range.max ? high[i] : range.max;
    }
    return range;
}

void NOISE_ROW_ENTRY(const ProgramNode* nodes, int32_t root, int32_t seed, const float* xs, const float* ys,
                     float* out, int64_t count)
{
    Context ctx;
    InitContext(ctx, nodes);
    Block x, y, v;
    for (int64_t done = 0; done < count; done += kBlockSamples)
    {
        const int64_t samples = count - done < kBlockSamples ? count - done : kBlockSamples;
        const int n = (int)((samples + kLanes - 1) / kLanes);
        const int full = (int)(samples / kLanes);
        for (int k = 0; k < full; k++)
        {
            x.v[k] = LoadF(xs + done + k * kLanes);
            y.v[k] = LoadF(ys + done + k * kLanes);
        }
        const int rest = (int)(samples - full * kLanes);
        if (rest > 0)
        {
            // The lanes past the end repeat the last position.
            x.v[full] = Splat(xs[done + samples - 1]);
            y.v[full] = Splat(ys[done + samples - 1]);
            __builtin_memcpy(&x.v[full], xs + done + full * kLanes, rest * sizeof(float));
            __builtin_memcpy(&y.v[full], ys + done + full * kLanes, rest * sizeof(float));
        }
        Eval(ctx, root, seed, x, y, v, n);
        for (int k = 0; k < full; k++)
            StoreF(out + done + k * kLanes, v.v[k]);
        if (rest > 0) __builtin_memcpy(out + done + full * kLanes, &v.v[full], rest * sizeof(float));
    }
}
} // namespace FastNoise::detail

#undef NOISE_INLINE
#undef NOISE_NOINLINE
