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
typedef uint32_t vu __attribute__((vector_size(32)));

inline vi TruncToInt(vf v)
{
    return (vi)_mm256_cvttps_epi32((__m256)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm256_sqrt_ps((__m256)v);
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_KERNEL_ENTRY EvalRowAvx2
#include "world/noise/NoiseKernel.inl"
