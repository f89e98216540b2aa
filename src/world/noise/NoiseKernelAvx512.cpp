// Noise kernel for processors with AVX-512F: sixteen lanes. This file alone is built with
// AVX-512F enabled and is only called after the processor has been checked.
#include "world/noise/NoiseProgram.h"

#include <immintrin.h>

namespace FastNoise::detail
{
namespace
{
constexpr int kLanes = 16;
typedef float vf __attribute__((vector_size(64)));
typedef int32_t vi __attribute__((vector_size(64)));
constexpr bool kInlineNoise = true;
typedef uint32_t vu __attribute__((vector_size(64)));

// The zero-masked forms: the plain ones trip a false "uninitialized" warning in GCC 12's headers.
inline vi TruncToInt(vf v)
{
    return (vi)_mm512_maskz_cvttps_epi32(0xFFFF, (__m512)v);
}
// Rounds as the processor's rounding mode says: to nearest, ties to even, unless someone changed it.
inline vi RoundToInt(vf v)
{
    return (vi)_mm512_maskz_cvtps_epi32(0xFFFF, (__m512)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm512_maskz_sqrt_ps(0xFFFF, (__m512)v);
}
inline vf MinPs(vf a, vf b)
{
    return (vf)_mm512_maskz_min_ps(0xFFFF, (__m512)a, (__m512)b);
}
inline vf MaxPs(vf a, vf b)
{
    return (vf)_mm512_maskz_max_ps(0xFFFF, (__m512)a, (__m512)b);
}
inline bool AnyLane(vi v)
{
    return _mm512_test_epi32_mask((__m512i)v, (__m512i)v) != 0;
}
inline vf Gather(const float* table, vi index)
{
    return (vf)_mm512_mask_i32gather_ps(_mm512_setzero_ps(), 0xFFFF, (__m512i)index, table, 4);
}

#define NOISE_NATIVE_ROUNDING
inline vf NativeFloor(vf v)
{
    return (vf)_mm512_maskz_roundscale_ps(0xFFFF, (__m512)v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}
inline vf NativeRound(vf v)
{
    return (vf)_mm512_maskz_roundscale_ps(0xFFFF, (__m512)v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}
inline bool AnyLaneIsOutOfRange(vi v)
{
    return _mm512_cmpeq_epi32_mask((__m512i)v, _mm512_set1_epi32(INT32_MIN)) != 0;
}

#define NOISE_NATIVE_PERMUTE
inline vf Permute(vf table, vi index)
{
    return (vf)_mm512_maskz_permutexvar_ps(0xFFFF, (__m512i)index, (__m512)table);
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_GRID_ENTRY EvalGridAvx512
#define NOISE_ROW_ENTRY EvalRowAvx512
#include "world/noise/NoiseKernel.inl"
