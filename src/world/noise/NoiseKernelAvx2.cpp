// Noise kernel for processors with AVX2: eight lanes. This file alone is built with AVX2 enabled
// and is only called after the processor has been checked.
#include "world/noise/NoiseProgram.h"

#include <immintrin.h>

namespace FastNoise::detail
{
namespace
{
constexpr int kLanes = 8;
typedef float vf __attribute__((vector_size(32)));
typedef int32_t vi __attribute__((vector_size(32)));
constexpr bool kInlineNoise = false;
typedef uint32_t vu __attribute__((vector_size(32)));

inline vi TruncToInt(vf v)
{
    return (vi)_mm256_cvttps_epi32((__m256)v);
}
// Rounds as the processor's rounding mode says: to nearest, ties to even, unless someone changed it.
inline vi RoundToInt(vf v)
{
    return (vi)_mm256_cvtps_epi32((__m256)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm256_sqrt_ps((__m256)v);
}
inline vf MinPs(vf a, vf b)
{
    return (vf)_mm256_min_ps((__m256)a, (__m256)b);
}
inline vf MaxPs(vf a, vf b)
{
    return (vf)_mm256_max_ps((__m256)a, (__m256)b);
}
inline bool AnyLane(vi v)
{
    return !_mm256_testz_si256((__m256i)v, (__m256i)v);
}
inline vf Gather(const float* table, vi index)
{
    return (vf)_mm256_i32gather_ps(table, (__m256i)index, 4);
}

#define NOISE_NATIVE_ROUNDING
inline vf NativeFloor(vf v)
{
    return (vf)_mm256_round_ps((__m256)v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
inline vf NativeRound(vf v)
{
    return (vf)_mm256_round_ps((__m256)v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}
inline bool AnyLaneIsOutOfRange(vi v)
{
    return _mm256_movemask_ps((__m256)_mm256_cmpeq_epi32((__m256i)v, _mm256_set1_epi32(INT32_MIN))) != 0;
}

#define NOISE_NATIVE_PERMUTE
inline vf Permute(vf table, vi index)
{
    return (vf)_mm256_permutevar8x32_ps((__m256)table, (__m256i)index);
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_GRID_ENTRY EvalGridAvx2
#define NOISE_ROW_ENTRY EvalRowAvx2
#include "world/noise/NoiseKernel.inl"
