// Times the Touchstone reader against a bare parse of the same bytes: one
// sized read of the whole file and std::from_chars over every number in it,
// nothing stored. Not a test: it prints a table and checks only that every
// file loaded.
//
//   snp_bench            generated two-port files, MA, RI and DB, 1k to 1M points
//   snp_bench FILE       that file alone
//
// Times are the best of several runs on a warm file; peak memory is the most
// the reader holds on the heap at once during a read into an empty slot, the
// finished slot included, per S-data point.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "sparam/touchstone_reader.h"

// Heap accounting: every allocation carries its size in front of it.
namespace {
std::size_t gCurrent = 0;
std::size_t gPeak = 0;
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t n) {
  void* raw = std::malloc(n + kHeader);
  if (!raw) return nullptr;
  *static_cast<std::size_t*>(raw) = n;
  gCurrent += n;
  gPeak = std::max(gPeak, gCurrent);
  return static_cast<char*>(raw) + kHeader;
}

// Not inlined: GCC would otherwise see the replaced delete hand free() a
// pointer 16 bytes before what new returned, and warn although the pair agrees.
[[gnu::noinline]] void Release(void* p) {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  gCurrent -= *static_cast<std::size_t*>(raw);
  std::free(raw);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A two-port sweep from 10 MHz to 67 GHz in the given format, lines of about
// 83 bytes as a network analyser writes them.
void WriteSweep(const fs::path& path, const std::string& format, long points) {
  std::ofstream out(path, std::ios::binary);
  out << "! generated sweep for the reader benchmark\n# GHz S " << format << " R 50\n";
  char line[256];
  for (long p = 0; p < points; ++p) {
    const double f = 0.01 + (67.0 - 0.01) * static_cast<double>(p) / static_cast<double>(points - 1);
    const double a = -0.3 * f;
    const double mag[4] = {0.3 + 0.1 * std::cos(f), 2.0 + std::sin(f), 0.05, 0.4 + 0.1 * std::sin(3 * f)};
    const double deg[4] = {std::remainder(a * 57.3, 360.0), std::remainder(2 * a * 57.3, 360.0),
                           std::remainder(a * 57.3 + 90, 360.0), std::remainder(3 * a * 57.3, 360.0)};
    if (format == "RI") {
      std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n", f,
                    mag[0] * std::cos(deg[0] / 57.3), mag[0] * std::sin(deg[0] / 57.3),
                    mag[1] * std::cos(deg[1] / 57.3), mag[1] * std::sin(deg[1] / 57.3),
                    mag[2] * std::cos(deg[2] / 57.3), mag[2] * std::sin(deg[2] / 57.3),
                    mag[3] * std::cos(deg[3] / 57.3), mag[3] * std::sin(deg[3] / 57.3));
    } else if (format == "MA") {
      std::snprintf(line, sizeof line, "%.6f %.6f %.4f %.6f %.4f %.6f %.4f %.6f %.4f\n", f, mag[0],
                    deg[0], mag[1], deg[1], mag[2], deg[2], mag[3], deg[3]);
    } else {
      std::snprintf(line, sizeof line, "%.6f %.5f %.4f %.5f %.4f %.5f %.4f %.5f %.4f\n", f,
                    20 * std::log10(mag[0]), deg[0], 20 * std::log10(mag[1]), deg[1],
                    20 * std::log10(mag[2]), deg[2], 20 * std::log10(mag[3]), deg[3]);
    }
    out << line;
  }
}

// The least any reader must do: read the bytes, find and convert every number.
double BareParse(const fs::path& path, long& numbers) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const auto size = static_cast<std::size_t>(in.tellg());
  std::string text(size, '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(size));
  const char* p = text.data();
  const char* const end = p + text.size();
  double sum = 0.0;
  numbers = 0;
  while (p < end) {
    const char c = *p;
    if (c == '!' || c == '#') {
      while (p < end && *p != '\n') ++p;
    } else if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      double v = 0.0;
      const auto [q, ec] = std::from_chars(p, end, v);
      if (ec == std::errc()) {
        sum += v;
        ++numbers;
        p = q;
      } else {
        ++p;
      }
    } else {
      ++p;
    }
  }
  return sum;
}

struct Row {
  std::string label;
  long points = 0;
  double bytesPerLine = 0;
  double bareMs = 0;
  double readerMs = 0;
  double peakPerPoint = 0;
};

bool Measure(const fs::path& path, const std::string& label, int runs, Row& row) {
  row.label = label;
  row.bareMs = row.readerMs = 1e300;
  volatile double sink = 0;
  long numbers = 0;
  BareParse(path, numbers);  // warms the file
  for (int r = 0; r < runs; ++r) {
    const auto t0 = Clock::now();
    sink = sink + BareParse(path, numbers);
    row.bareMs = std::min(row.bareMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  for (int r = 0; r < runs; ++r) {
    auto* slots = new rafton::sparam::SnpSlots(rafton::sparam::NewSnpSlots("/tmp"));
    const std::size_t before = gCurrent;
    gPeak = gCurrent;
    const auto t0 = Clock::now();
    const rafton::sparam::SnpReadOutcome result = rafton::sparam::ReadSnpFile(*slots, 1, path.string(), true);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const std::size_t peak = gPeak - before;
    if (!result.Loaded) {
      std::cerr << path.string() << " not loaded: " << result.BoxText << "\n";
      delete slots;
      return false;
    }
    row.points = slots->DataSets[1].SLast + 1;
    row.readerMs = std::min(row.readerMs, ms);
    row.peakPerPoint = static_cast<double>(peak) / static_cast<double>(row.points);
    delete slots;
  }
  row.bytesPerLine = static_cast<double>(fs::file_size(path)) / static_cast<double>(row.points);
  return true;
}

void Print(const Row& r) {
  std::printf("%-6s %9ld %10.1f %11.2f %11.2f %7.2f %12.1f\n", r.label.c_str(), r.points, r.bytesPerLine,
              r.bareMs, r.readerMs, r.readerMs / r.bareMs, r.peakPerPoint);
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%-6s %9s %10s %11s %11s %7s %12s\n", "format", "points", "bytes/line", "bare ms",
              "reader ms", "ratio", "peak B/point");
  if (argc > 1) {
    Row row;
    if (!Measure(argv[1], "file", 5, row)) return 1;
    Print(row);
    return 0;
  }
  bool ok = true;
  for (const char* format : {"MA", "RI", "DB"}) {
    for (long points : {1001L, 10001L, 100001L, 1000001L}) {
      const fs::path path = fs::temp_directory_path() /
                            ("rafton_snp_bench_" + std::string(format) + "_" + std::to_string(points) + ".s2p");
      WriteSweep(path, format, points);
      Row row;
      const int runs = points > 100001 ? 3 : points > 10001 ? 7 : 21;
      ok = Measure(path, format, runs, row) && ok;
      fs::remove(path);
      if (row.points > 0) Print(row);
    }
  }
  return ok ? 0 : 1;
}
