// The microstrip sweep run finely, as a report (not a test):
//   make microstrip_sweep_bench && bin/microstrip_sweep_bench [coarse] [fine]
// It prints the points, the cautioned share, the steps of Z0 above 2 % that no
// caution covers, the highest Z0 shown without a caution and the time, and
// exits with 1 when a step is uncovered, a model step failed or an
// uncautioned Z0 is above 1000 ohms.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "lines/microstrip_sweep.h"

namespace {

// A count from the command line; a text that is not a whole number of 1 or
// more leaves the default.
int CountArg(int argc, char** argv, int i, int fallback) {
  if (argc <= i) return fallback;
  int n = 0;
  const char* end = argv[i] + std::strlen(argv[i]);
  const auto [p, ec] = std::from_chars(argv[i], end, n);
  return ec == std::errc() && p == end && n > 0 ? n : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int coarse = CountArg(argc, argv, 1, 30);
  const int fine = CountArg(argc, argv, 2, 5000);
  const auto start = std::chrono::steady_clock::now();
  const sweep::Report r = sweep::Sweep(coarse, fine);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("microstrip sweep: Er 1-100 x fh 0.001-100 GHz.mm x W/H 0.01-100, %d x %d lines of %d points\n",
              coarse, coarse, fine);
  std::printf("  points              %ld\n", r.points);
  std::printf("  cautioned           %ld (%.2f %%)\n", r.cautioned, 100.0 * r.cautioned / r.points);
  std::printf("  failed model steps  %ld\n", r.failed);
  std::printf("  uncovered steps>2%%  %ld\n", r.uncoveredSteps);
  if (r.uncoveredSteps) std::printf("  worst uncovered     %.4f %s\n", r.worstStep, r.worstAt.c_str());
  std::printf("  highest uncautioned Z0 %.2f ohm, above 1000: %ld\n", r.highestZ0, r.uncautionedAbove1000);
  std::printf("  time                %.2f s\n", seconds);
  return (r.uncoveredSteps || r.failed || r.uncautionedAbove1000) ? 1 : 0;
}
