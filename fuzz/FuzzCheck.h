// SPDX-License-Identifier: MIT

#pragma once

// A broken invariant is a crash to libFuzzer: it keeps the input that caused it.

#include <cstdio>
#include <cstdlib>

inline void Check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}
