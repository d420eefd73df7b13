#pragma once

#include <complex>
#include <cstddef>
#include <optional>
#include <vector>

#include "sparam/grid_interpolation.h"
#include "sparam/snp_data_set.h"

// The one value type the S-parameter computations work on: frequencies in Hz,
// S as complex numbers (real/imaginary), the reference impedance and optional
// noise data. The reader's slots and the interpolated grid keep their own
// shapes (MHz, MA/DB pairs, 1-based port indexes, -1/0 flags) for the
// window's bookkeeping; the two adapters below are the only places that know
// them.
namespace rafton::sparam {

using Complex = std::complex<double>;

// S at one frequency. A one-port network has s11 alone; the other three are 0.
struct SMatrix2 {
  Complex s11;
  Complex s12;
  Complex s21;
  Complex s22;
};

// The noise parameters at one frequency.
struct NoisePoint {
  double nfMinDb = 0.0;  // minimum noise figure, dB
  Complex gammaOpt;      // optimum source reflection coefficient
  double rn = 0.0;       // noise resistance normalised to the reference impedance
};

// Noise data on their own frequencies (a file's noise section has its own
// list; on the analysis grid it is the grid's).
struct NoiseParams {
  std::vector<double> freqHz;
  std::vector<NoisePoint> points;
};

struct Network {
  int ports = 0;         // 1 or 2
  double z0Ohm = 50.0;   // reference impedance every S and rn is normalised to
  std::vector<double> freqHz;
  std::vector<SMatrix2> s;  // s[p] at freqHz[p]
  std::optional<NoiseParams> noise;

  std::size_t size() const { return freqHz.size(); }
};

// The network of data set k as its file gave it: every S-data point converted
// to rectangular form ("MA" and "DB" pairs with their angles in degrees), MHz
// to Hz, and the noise section (|Gopt| and its angle) likewise. Empty unless
// slot k (1 ... NumDataSets) is loaded and its read completed.
std::optional<Network> NetworkFromSlot(const SnpSlots& slots, int k);

// The network of data set k on the analysis grid: the points the displays show,
// GridFreq[0 ... GridLast - 1] (a single-frequency grid gives its frequency
// twice, as the graph draws it; the table lists the first), with the noise data
// on the same points when the set has them. Empty unless slot k is usable and
// the grid data hold the set at every shown point (a set loaded after the last
// interpolation run has none yet).
std::optional<Network> NetworkFromGrid(const SnpSlots& slots, const AnalysisGridData& data, int k);

}  // namespace rafton::sparam
