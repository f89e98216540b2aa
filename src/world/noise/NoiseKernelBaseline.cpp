// Noise kernel for every x86-64 processor: SSE2, four lanes.
#include "world/noise/NoiseProgram.h"

#include <emmintrin.h>

namespace FastNoise::detail
{
namespace
{
constexpr int kLanes = 4;
typedef float vf __attribute__((vector_size(16)));
typedef int32_t vi __attribute__((vector_size(16)));
constexpr bool kInlineNoise = false;
typedef uint32_t vu __attribute__((vector_size(16)));

inline vi TruncToInt(vf v)
{
    return (vi)_mm_cvttps_epi32((__m128)v);
}
// Rounds as the processor's rounding mode says: to nearest, ties to even, unless someone changed it.
inline vi RoundToInt(vf v)
{
    return (vi)_mm_cvtps_epi32((__m128)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm_sqrt_ps((__m128)v);
}
inline vf MinPs(vf a, vf b)
{
    return (vf)_mm_min_ps((__m128)a, (__m128)b);
}
inline vf MaxPs(vf a, vf b)
{
    return (vf)_mm_max_ps((__m128)a, (__m128)b);
}
inline bool AnyLane(vi v)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi32((__m128i)v, _mm_setzero_si128())) != 0xFFFF;
}
inline vf Gather(const float* table, vi index)
{
    vf v;
    for (int i = 0; i < kLanes; i++)
        v[i] = table[index[i]];
    return v;
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_GRID_ENTRY EvalGridBaseline
#define NOISE_ROW_ENTRY EvalRowBaseline
#include "world/noise/NoiseKernel.inl"
