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
typedef uint32_t vu __attribute__((vector_size(64)));

// The zero-masked forms: the plain ones trip a false "uninitialized" warning in GCC 12's headers.
inline vi TruncToInt(vf v)
{
    return (vi)_mm512_maskz_cvttps_epi32(0xFFFF, (__m512)v);
}
inline vf Sqrt(vf v)
{
    return (vf)_mm512_maskz_sqrt_ps(0xFFFF, (__m512)v);
}
} // namespace
} // namespace FastNoise::detail

#define NOISE_KERNEL_ENTRY EvalRowAvx512
#include "world/noise/NoiseKernel.inl"
