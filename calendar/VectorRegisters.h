// SPDX-License-Identifier: MIT

#pragma once

// Drawing code built for AVX (Qt's raster engine among it) can leave the upper halves
// of the YMM registers in use; every SSE instruction after that waits on a merge, and
// the solar terms' series ran three times slower after a redraw (8 µs a term instead
// of 2.8). The series' entry points clear them first.

// vzeroupper where the processor has AVX, nothing elsewhere. It zeroes bits 128 and up
// of vector registers 0 to 15, and says so: a caller built for AVX that keeps a
// 256-bit value in one of them across this point saves it first. Inlined, so that the
// declaration reaches the caller's code.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((always_inline)) inline void ClearUpperVectorHalves() {
  if (__builtin_cpu_supports("avx")) {
    __asm__ volatile("vzeroupper" ::: "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7",
                     "xmm8", "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
  }
}
#else
inline void ClearUpperVectorHalves() {}
#endif
