// The arithmetic of the noise kernels: vector helpers, hashes, gradients and the coherent noises,
// for one instruction set. Included by NoiseKernel.inl, which lists what the including kernel file
// must define first; the same rules hold here.

namespace FastNoise::detail
{
namespace
{
constexpr int32_t kPrimeX = 501125321;
constexpr int32_t kPrimeY = 1136930381;
constexpr uint32_t kHashMultiplier = 0x27D4EB2Du;

constexpr float kRoot2 = 1.4142135623730950488f;
constexpr float kRoot3 = 1.7320508075688772935f;

NOISE_INLINE vf Splat(float s)
{
    vf v;
    for (int i = 0; i < kLanes; i++)
        v[i] = s;
    return v;
}

NOISE_INLINE vi SplatI(int32_t s)
{
    vi v;
    for (int i = 0; i < kLanes; i++)
        v[i] = s;
    return v;
}

NOISE_INLINE vf ToFloat(vi v)
{
    return __builtin_convertvector(v, vf);
}

NOISE_INLINE vf Abs(vf v)
{
    return (vf)((vi)v & 0x7FFFFFFF);
}

// x86 minimum and maximum (a < b ? a : b and a > b ? a : b): the second operand when either is
// NaN or both are zeros. The kernel file's MinPs and MaxPs are the processor's own instructions,
// which are defined exactly so.
NOISE_INLINE vf Min86(vf a, vf b)
{
    return MinPs(a, b);
}
NOISE_INLINE vf Max86(vf a, vf b)
{
    return MaxPs(a, b);
}

// Wrapping integer arithmetic.
NOISE_INLINE vi AddW(vi a, vi b)
{
    return (vi)((vu)a + (vu)b);
}
NOISE_INLINE vi MulW(vi a, vi b)
{
    return (vi)((vu)a * (vu)b);
}
NOISE_INLINE vi MulW(vi a, int32_t b)
{
    return (vi)((vu)a * (uint32_t)b);
}
NOISE_INLINE int32_t AddSeed(int32_t seed, int32_t k)
{
    return (int32_t)((uint32_t)seed + (uint32_t)k);
}

NOISE_INLINE vf LoadF(const float* p)
{
    vf v;
    __builtin_memcpy(&v, p, sizeof(v));
    return v;
}
NOISE_INLINE void StoreF(float* p, vf v)
{
    __builtin_memcpy(p, &v, sizeof(v));
}

// floor(v) as a float, with the lattice coordinate as an integer. Lanes out of the int32 range
// (and NaN) get the coordinate 0x80000000 (0x7FFFFFFF far below it) and the float -2^31; a zero
// is always +0. The native form gives the same bits; it leaves the rare vector with a lane out of
// range to the portable one.
//
// With anyZero the native form skips that last step, and floor(-0) may come back as -0: for callers
// whose results cannot tell the two apart (the fraction v - floor(v) is then +0 instead of -0,
// which a fade curve squares away).
template <bool anyZero = false> NOISE_INLINE vf Floor(vf v, vi& cell)
{
#ifdef NOISE_NATIVE_ROUNDING
    {
        vf f = NativeFloor(v);
        if constexpr (!anyZero) f = f + 0.0f; // -0 becomes +0, as below
        vi i = TruncToInt(f);
        if (__builtin_expect(!AnyLaneIsOutOfRange(i), 1))
        {
            cell = i;
            return f;
        }
    }
#endif
    vi i = TruncToInt(v);
    vf f = ToFloat(i);
    vi above = f > v;
    cell = AddW(i, above); // above is -1 where truncation went up
    // f - 1 where truncation went up, f - 0 (which is f: a converted integer is never -0) elsewhere.
    return f - (vf)(above & (vi)Splat(1.0f));
}

// Round to nearest, ties to even; NaN and values too large to have a fraction pass through. A zero
// result is +0.
NOISE_INLINE vf Round(vf v)
{
#ifdef NOISE_NATIVE_ROUNDING
    return NativeRound(v) + 0.0f;
#else
    const vf bias = (vf)(((vi)v & (int32_t)0x80000000) | 0x4B000000); // +-2^23 with v's sign
    vf r = (v + bias) - bias;
    return Abs(v) < 8388608.0f ? r : v;
#endif
}

NOISE_INLINE vf Lerp(vf a, vf b, vf t)
{
    return a + t * (b - a);
}
NOISE_INLINE vf Hermite(vf t)
{
    return t * t * (3.0f - 2.0f * t);
}
NOISE_INLINE vf Quintic(vf t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

NOISE_INLINE vi HashHB(int32_t seed, vi xPrimed, vi yPrimed)
{
    vi h = (xPrimed ^ yPrimed) ^ seed;
    return MulW(h, (int32_t)kHashMultiplier);
}

NOISE_INLINE vi Hash(int32_t seed, vi xPrimed, vi yPrimed)
{
    vi h = HashHB(seed, xPrimed, yPrimed);
    return (h >> 15) ^ h;
}

NOISE_INLINE vf LatticeValue(int32_t seed, vi xPrimed, vi yPrimed)
{
    vi h = (xPrimed ^ yPrimed) ^ seed;
    h = MulW(MulW(h, h), (int32_t)kHashMultiplier);
    return ToFloat(h) * (1.0f / 2147483648.0f);
}

// Dot product with one of eight gradients (+-(1+sqrt2), +-1) and (+-1, +-(1+sqrt2)): bit 0 flips
// x, bit 1 flips y, bit 2 puts the long component on y. The table form multiplies by +-1 instead
// of flipping signs and adds the terms in the other order when the long one is on y: both are
// exact, so the bits are the same.
NOISE_INLINE vf GradientDot8(vi h, vf x, vf y)
{
#ifdef NOISE_NATIVE_PERMUTE
    constexpr float K = 1.0f + kRoot2;
    alignas(64) static constexpr float kX[16] = {K, -K, K, -K, 1, -1, 1, -1, K, -K, K, -K, 1, -1, 1, -1};
    alignas(64) static constexpr float kY[16] = {1, 1, -1, -1, K, K, -K, -K, 1, 1, -1, -1, K, K, -K, -K};
    return Permute(LoadF(kX), h) * x + Permute(LoadF(kY), h) * y;
#endif
    vf fx = (vf)((vi)x ^ (vi)((vu)h << 31));
    vf fy = (vf)((vi)y ^ (vi)(((vu)h >> 1) << 31));
    // Swapped by bits where bit 2 is set: -1 there, 0 elsewhere.
    vi swap = (vi)((vu)h << 29) >> 31;
    vi differ = ((vi)fx ^ (vi)fy) & swap;
    vf a = (vf)((vi)fx ^ differ);
    vf b = (vf)((vi)fy ^ differ);
    return (1.0f + kRoot2) * a + b;
}

// Dot product with one of 24 gradients (sqrt3, +-1), (2, 0), (+-1, sqrt3), (0, 2) and their
// negatives, picked from the low 22 bits of the hash.
NOISE_INLINE vf GradientDot24(vi h, vf x, vf y)
{
    vi index = RoundToInt(ToFloat(h & 0x3FFFFF) * 1.3333333333333333f);
    vi swap = (index & 4) != 0;
    vf a = swap ? y : x;
    vf b = swap ? x : y;
    b = (vf)((vi)b ^ (vi)((vu)index << 31));
    vi twice = (index & 2) != 0;
    a = a * (twice ? Splat(2.0f) : Splat(kRoot3));
    b = twice ? Splat(0.0f) : b;
    vf dot = a + b;
    return (vf)((vi)dot ^ (vi)(((vu)index >> 3) << 31));
}

NOISE_INLINE vf ValueNoise(int32_t seed, vf x, vf y)
{
    vi ix, iy;
    vf tx = Hermite(x - Floor<true>(x, ix));
    vf ty = Hermite(y - Floor<true>(y, iy));
    vi x0 = MulW(ix, kPrimeX), y0 = MulW(iy, kPrimeY);
    vi x1 = AddW(x0, SplatI(kPrimeX)), y1 = AddW(y0, SplatI(kPrimeY));
    return Lerp(Lerp(LatticeValue(seed, x0, y0), LatticeValue(seed, x1, y0), tx),
                Lerp(LatticeValue(seed, x0, y1), LatticeValue(seed, x1, y1), tx), ty);
}

NOISE_INLINE vf PerlinNoise(int32_t seed, vf x, vf y)
{
    vi ix, iy;
    vf fx0 = x - Floor(x, ix);
    vf fy0 = y - Floor(y, iy);
    vf fx1 = fx0 - 1.0f, fy1 = fy0 - 1.0f;
    vf tx = Quintic(fx0), ty = Quintic(fy0);
    vi x0 = MulW(ix, kPrimeX), y0 = MulW(iy, kPrimeY);
    vi x1 = AddW(x0, SplatI(kPrimeX)), y1 = AddW(y0, SplatI(kPrimeY));
    vf v = Lerp(
        Lerp(GradientDot8(Hash(seed, x0, y0), fx0, fy0), GradientDot8(Hash(seed, x1, y0), fx1, fy0), tx),
        Lerp(GradientDot8(Hash(seed, x0, y1), fx0, fy1), GradientDot8(Hash(seed, x1, y1), fx1, fy1), tx), ty);
    return 0.579106986522674560546875f * v;
}

NOISE_INLINE vf Falloff4(vf t)
{
    t = Max86(t, Splat(0.0f));
    t = t * t;
    return t * t;
}

NOISE_INLINE vf SimplexNoise(int32_t seed, vf x, vf y)
{
    constexpr float F2 = 0.36602540378443864676f; // (sqrt3 - 1) / 2
    constexpr float G2 = 0.21132486540518711785f; // (3 - sqrt3) / 6

    vf skew = (x + y) * F2;
    vi i, j;
    // A -0 floor gives the same x0 and y0 as +0 does: they are +0 either way, or the unskew term.
    vf fi = Floor<true>(x + skew, i);
    vf fj = Floor<true>(y + skew, j);
    vf unskew = (fi + fj) * G2;
    vf x0 = (x - fi) + unskew;
    vf y0 = (y - fj) + unskew;

    vi stepX = x0 > y0; // middle corner (i+1, j) when set, else (i, j+1)
    vf x1 = (stepX ? x0 - 1.0f : x0) + G2;
    vf y1 = (stepX ? y0 : y0 - 1.0f) + G2;
    vf x2 = (x0 - 1.0f) + 2.0f * G2;
    vf y2 = (y0 - 1.0f) + 2.0f * G2;

    vi ip = MulW(i, kPrimeX), jp = MulW(j, kPrimeY);
    vi ip1 = AddW(ip, SplatI(kPrimeX)), jp1 = AddW(jp, SplatI(kPrimeY));

    vf n0 = Falloff4(0.5f - (x0 * x0 + y0 * y0)) * GradientDot8(Hash(seed, ip, jp), x0, y0);
    vf n1 = Falloff4(0.5f - (x1 * x1 + y1 * y1)) *
            GradientDot8(Hash(seed, stepX ? ip1 : ip, stepX ? jp : jp1), x1, y1);
    vf n2 = Falloff4(0.5f - (x2 * x2 + y2 * y2)) * GradientDot8(Hash(seed, ip1, jp1), x2, y2);
    return (n0 + n1 + n2) * 38.283687591552734375f;
}

NOISE_INLINE vf OpenSimplex2SNoise(int32_t seed, vf x, vf y)
{
    constexpr float F2 = 0.36602540378443864676f; // (sqrt3 - 1) / 2
    constexpr float G = -0.21132486540518711785f; // (sqrt3 - 3) / 6
    constexpr float kRadius = 2.0f / 3.0f;

    vf skew = (x + y) * F2;
    vf xs = x + skew, ys = y + skew;
    vi i, j;
    vf a = xs - Floor(xs, i);
    vf b = ys - Floor(ys, j);
    vf unskew = (a + b) * G;
    vf x0 = a + unskew, y0 = b + unskew; // sample relative to the base vertex

    vi ip = MulW(i, kPrimeX), jp = MulW(j, kPrimeY);

    // Contribution of the vertex at skewed offset (u, v) from the base.
    auto contribution = [&](vi u, vi v)
    {
        vf uf = ToFloat(u), vfl = ToFloat(v);
        vf s = (uf + vfl) * G;
        vf dx = x0 - (uf + s);
        vf dy = y0 - (vfl + s);
        vi h = Hash(seed, AddW(ip, MulW(u, kPrimeX)), AddW(jp, MulW(v, kPrimeY)));
        return Falloff4(kRadius - (dx * dx + dy * dy)) * GradientDot24(h, dx, dy);
    };

    vi zero = SplatI(0), one = SplatI(1), two = SplatI(2), minusOne = SplatI(-1);
    vi far = (a + b) > 1.0f;
    vi aBig = far ? (b - 2.0f * a < -1.0f) : (b - 2.0f * a < 0.0f);
    vi bBig = far ? (a - 2.0f * b < -1.0f) : (a - 2.0f * b < 0.0f);
    // Third vertex: (2,1) or (0,1) beyond the diagonal, (1,0) or (-1,0) before it.
    vi u3 = far ? (aBig ? two : zero) : (aBig ? one : minusOne);
    vi v3 = far ? one : zero;
    // Fourth vertex: (1,2) or (1,0) beyond the diagonal, (0,1) or (0,-1) before it.
    vi u4 = far ? one : zero;
    vi v4 = far ? (bBig ? two : zero) : (bBig ? one : minusOne);

    vf sum = contribution(zero, zero) + contribution(one, one) + contribution(u3, v3) + contribution(u4, v4);
    return sum * 9.28993664146183f;
}

NOISE_INLINE vf Distance(DistanceFunction fn, vf dx, vf dy)
{
    switch (fn)
    {
    case DistanceFunction::EuclideanSquared:
        return dx * dx + dy * dy;
    case DistanceFunction::Manhattan:
        return Abs(dx) + Abs(dy);
    case DistanceFunction::Hybrid:
        return (dx * dx + Abs(dx)) + (dy * dy + Abs(dy));
    case DistanceFunction::MaxAxis:
        return Max86(Abs(dx), Abs(dy));
    case DistanceFunction::Euclidean:
    default:
        return Sqrt(dx * dx + dy * dy);
    }
}

NOISE_INLINE vf ConvertRGBA8(vf v, const ProgramNode& node)
{
    // Clamp so that NaN lands on the maximum, then pack the grey byte as opaque grey RGBA bits.
    v = Max86(Min86(v, Splat(node.f[1])), Splat(node.f[0]));
    vi grey = RoundToInt((v - node.f[0]) * node.f[2]);
    vu bits = (vu)grey * 0x010101u | 0xFF000000u;
    return (vf)bits;
}

NOISE_INLINE vf Terrace(vf v, const ProgramNode& node)
{
    vf scaled = v * node.f[0];
    vf r = Round(scaled);
    if (node.f[1] != 0.0f)
    {
        vf d = r - scaled;
        vf e = Min86((0.5f - Abs(d)) * node.f[3], Splat(0.5f));
        r = d < 0.0f ? (r + 0.5f) - e : (r + e) - 0.5f;
    }
    return r * node.f[2];
}
} // namespace
} // namespace FastNoise::detail
