#include "sparam/network.h"

#include <cmath>

#include "library/constants.h"

namespace rafton::sparam {

namespace {

constexpr double kHzPerMHz = 1.0e6;

Complex FromPolarDeg(double magnitude, double angleDeg) {
  const double a = angleDeg * kRadPerDeg;
  return {magnitude * std::cos(a), magnitude * std::sin(a)};
}

// One stored pair in rectangular form; empty for a format the reader never
// stores, so that no pair is read the wrong way.
std::optional<Complex> Rectangular(const std::string& format, const CplxNum& pair) {
  if (format == "RI") return Complex(pair.Re, pair.Im);
  if (format == "MA") return FromPolarDeg(pair.Re, pair.Im);
  if (format == "DB") return FromPolarDeg(std::pow(10.0, pair.Re / 20.0), pair.Im);
  return std::nullopt;
}

bool PortsFit(int ports) { return ports == 1 || ports == 2; }

// S of point p of a table holding `ports` ports, through `convert`.
template <class Convert>
std::optional<SMatrix2> PointOf(const SParamTable& table, long p, int ports, Convert convert) {
  SMatrix2 s;
  const auto s11 = convert(table(p, 1, 1));
  if (!s11) return std::nullopt;
  s.s11 = *s11;
  if (ports == 2) {
    const auto s12 = convert(table(p, 1, 2));
    const auto s21 = convert(table(p, 2, 1));
    const auto s22 = convert(table(p, 2, 2));
    if (!s12 || !s21 || !s22) return std::nullopt;
    s.s12 = *s12;
    s.s21 = *s21;
    s.s22 = *s22;
  }
  return s;
}

}  // namespace

std::optional<Network> NetworkFromSlot(const SnpSlots& slots, int k) {
  if (!IsUsable(slots, k)) return std::nullopt;
  const SnpDataSet& set = slots.DataSets[k];
  const SParamTable& raw = slots.RawS[k];
  const int ports = set.NumPorts;
  const long points = static_cast<long>(set.SLast) + 1;
  if (!PortsFit(ports) || raw.NumPorts() != ports || raw.Points() < points || set.SFreq.size() < points) {
    return std::nullopt;
  }

  Network net;
  net.ports = ports;
  net.z0Ohm = set.RefZ;
  net.freqHz.reserve(static_cast<std::size_t>(points));
  net.s.reserve(static_cast<std::size_t>(points));
  const auto convert = [&](const CplxNum& pair) { return Rectangular(set.Format, pair); };
  for (long p = 0; p < points; ++p) {
    const auto s = PointOf(raw, p, ports, convert);
    if (!s) return std::nullopt;
    net.freqHz.push_back(set.SFreq[p] * kHzPerMHz);
    net.s.push_back(*s);
  }

  if (set.HasNoise == kFlagTrue && set.NoiseLast >= 0) {
    const NoiseData& rawNoise = slots.RawNoise[k];
    const long count = static_cast<long>(set.NoiseLast) + 1;
    if (set.NoiseFreq.size() < count || rawNoise.NFmin.size() < count || rawNoise.GammaOpt.size() < count ||
        rawNoise.Rn.size() < count) {
      return std::nullopt;
    }
    NoiseParams noise;
    for (long q = 0; q < count; ++q) {
      noise.freqHz.push_back(set.NoiseFreq[q] * kHzPerMHz);
      // A noise row gives |Gopt| and its angle whatever the option line says.
      const CplxNum g = rawNoise.GammaOpt[q];
      noise.points.push_back({rawNoise.NFmin[q], FromPolarDeg(g.Re, g.Im), rawNoise.Rn[q]});
    }
    net.noise = std::move(noise);
  }
  return net;
}

std::optional<Network> NetworkFromGrid(const SnpSlots& slots, const AnalysisGridData& data, int k) {
  if (!IsUsable(slots, k)) return std::nullopt;
  const SnpDataSet& set = slots.DataSets[k];
  const SParamTable& gridS = data.GridS[k];
  const FrequencyGrid& grid = data.Grid;
  const int ports = set.NumPorts;
  const long points = grid.GridLast;
  if (!PortsFit(ports) || gridS.NumPorts() != ports || points < 1 || gridS.Points() < points ||
      grid.GridFreq.size() < points) {
    return std::nullopt;
  }

  Network net;
  net.ports = ports;
  net.z0Ohm = set.RefZ;
  // Every display reads the grid through here: the pairs of the table lie
  // in one run, point by point and within a point port pair by port pair
  // (S11, S12, S21, S22), so the table's place is looked up once and point
  // p's pairs are ports² pairs on for each point.
  const std::vector<double>& mhz = grid.GridFreq.values();
  net.freqHz.reserve(static_cast<std::size_t>(points));
  net.s.reserve(static_cast<std::size_t>(points));
  const std::size_t pairs = static_cast<std::size_t>(ports) * static_cast<std::size_t>(ports);
  const CplxNum* rows = &gridS(0, 1, 1);
  for (long p = 0; p < points; ++p) {
    net.freqHz.push_back(mhz[static_cast<std::size_t>(p)] * kHzPerMHz);
    const CplxNum* row = rows + static_cast<std::size_t>(p) * pairs;
    SMatrix2 s;
    s.s11 = Complex(row[0].Re, row[0].Im);
    if (ports == 2) {
      s.s12 = Complex(row[1].Re, row[1].Im);
      s.s21 = Complex(row[2].Re, row[2].Im);
      s.s22 = Complex(row[3].Re, row[3].Im);
    }
    net.s.push_back(s);
  }

  if (set.HasNoise == kFlagTrue) {
    const NoiseData& gridNoise = data.GridNoise[k];
    const CheckedArray<CplxNum>& gammaOpt = data.GridGammaOpt[k];
    if (gridNoise.NFmin.size() < points || gridNoise.Rn.size() < points || gammaOpt.size() < points) {
      return std::nullopt;
    }
    NoiseParams noise;
    noise.freqHz = net.freqHz;
    for (long p = 0; p < points; ++p) {
      const CplxNum g = gammaOpt[p];
      noise.points.push_back({gridNoise.NFmin[p], Complex(g.Re, g.Im), gridNoise.Rn[p]});
    }
    net.noise = std::move(noise);
  }
  return net;
}

}  // namespace rafton::sparam
