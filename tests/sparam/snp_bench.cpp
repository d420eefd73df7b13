// Times the Touchstone reader on a modern analyser's sweep: a generated
// two-port file of 100,001 points (10 MHz to 67 GHz, RI). Not a test: it
// prints the time and checks only that the file loaded.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "sparam/touchstone_reader.h"

int main() {
  namespace fs = std::filesystem;
  constexpr long kPoints = 100001;
  const fs::path path = fs::temp_directory_path() / "rafton_snp_bench_100001.s2p";
  {
    std::ofstream out(path, std::ios::binary);
    out << "! generated sweep for the reader benchmark\n# GHz S RI R 50\n";
    char line[256];
    for (long p = 0; p < kPoints; ++p) {
      const double f = 0.01 + (67.0 - 0.01) * static_cast<double>(p) / (kPoints - 1);
      const double a = -0.3 * f;
      std::snprintf(line, sizeof line,
                    "%.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f %.9f\n", f, 0.3 * std::cos(a),
                    0.3 * std::sin(a), 2.0 * std::cos(2 * a), 2.0 * std::sin(2 * a),
                    0.05 * std::cos(a), 0.05 * std::sin(a), 0.4 * std::cos(3 * a),
                    0.4 * std::sin(3 * a));
      out << line;
    }
  }
  const auto bytes = fs::file_size(path);

  rafton::sparam::SnpSlots slots = rafton::sparam::NewSnpSlots("/tmp");
  const auto t0 = std::chrono::steady_clock::now();
  const rafton::sparam::SnpReadOutcome result =
      rafton::sparam::ReadSnpFile(slots, 1, path.string(), true);
  const auto t1 = std::chrono::steady_clock::now();
  fs::remove(path);

  if (!result.Loaded) {
    std::cerr << "not loaded: " << result.BoxText << "\n";
    return 1;
  }
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  std::cout << "ReadSnpFile: " << slots.DataSets[1].SLast + 1 << " points, " << bytes / 1024
            << " KiB in " << ms << " ms\n";
  return 0;
}
