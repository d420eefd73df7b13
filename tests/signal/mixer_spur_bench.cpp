// Times the spur search at the largest orders the window takes (not run by
// ctest): make mixer_spur_bench && bin/mixer_spur_bench
#include <chrono>
#include <cstdio>

#include "signal/mixer_spur.h"

int main() {
  using rafton::signal::kMaxHarmonicOrder;
  // A narrow plan that finds few spurs, so every pair is tried.
  const rafton::signal::SpurRanges ranges{1000.0f, 1001.0f, 7000.3f, 7000.4f, 13.0f, 13.1f};
  const int runs = 200;
  std::size_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) found += rafton::signal::SearchSpurs(kMaxHarmonicOrder, kMaxHarmonicOrder, ranges).spurs.size();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("spur search, M = N = %d (%d pairs): %.3f ms per search, %zu spurs\n", kMaxHarmonicOrder,
              2 * kMaxHarmonicOrder * (2 * kMaxHarmonicOrder + 1), ms / runs, found / runs);
  return 0;
}
