// SPDX-License-Identifier: MIT

// Built with optimisation whatever the build type (see CMakeLists.txt): only then does
// the compiler keep a value in a register across the clearing, which is what is tested.

#include <gtest/gtest.h>

#include "VectorRegisters.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace {

// A 256-bit value held in a register across the clearing, in code built for AVX.
__attribute__((target("avx"))) bool UpperHalfSurvivesTheClearing() {
  __m256d value = _mm256_set_pd(4, 3, 2, 1);
  __asm__ volatile("" : "+x"(value));  // in a register now
  ClearUpperVectorHalves();
  __asm__ volatile("" : "+x"(value));
  alignas(32) double lanes[4];
  _mm256_store_pd(lanes, value);
  return lanes[0] == 1 && lanes[1] == 2 && lanes[2] == 3 && lanes[3] == 4;
}

// The clearing zeroes the upper halves of the vector registers; it must declare so,
// or a caller built for AVX loses half of a value it keeps in one.
TEST(ClearUpperVectorHalves, ACallersVectorKeepsItsUpperHalf) {
  if (!__builtin_cpu_supports("avx")) GTEST_SKIP() << "no AVX: the clearing does nothing";
  EXPECT_TRUE(UpperHalfSurvivesTheClearing());
}

}  // namespace
#endif
