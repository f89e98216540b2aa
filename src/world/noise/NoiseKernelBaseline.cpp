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
typedef uint32_t vu __attribute__((vector_size(16)));

inline vi TruncToInt(vf v)
{
    return (vi)_mm_cvttps_epi32((__m128)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm_sqrt_ps((__m128)v);
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_KERNEL_ENTRY EvalRowBaseline
#include "world/noise/NoiseKernel.inl"
