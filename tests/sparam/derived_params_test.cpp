#include "sparam/derived_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "library/shared_state.h"
#include "support/library_fixture.h"
#include "support/sparam_transistors.h"

using namespace rafton;
using namespace rafton::sparam;

namespace {

Network OnePoint(const SMatrix2& s, int ports = 2) {
  Network net;
  net.ports = ports;
  net.freqHz = {1.0e9};
  net.s = {s};
  return net;
}

DerivedCell CellOf(const std::string& key, const SMatrix2& s, double offset = 0.0) {
  const auto cell = TabularCell(key, OnePoint(s), 0, offset, ".");
  EXPECT_TRUE(cell.has_value()) << key;
  return cell.value_or(DerivedCell{});
}

// S11, S12, S21, S22.
SMatrix2 S(Complex s11, Complex s12, Complex s21, Complex s22) { return {s11, s12, s21, s22}; }

struct CellCase {
  const char* key;
  SMatrix2 s;
  double offset;
  const char* text;
  long backColor = kCellWhite;
};

void ExpectCells(const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    const DerivedCell cell = CellOf(c.key, c.s, c.offset);
    EXPECT_EQ(cell.text, c.text) << c.key << " S11 " << c.s.s11 << " S12 " << c.s.s12 << " S21 " << c.s.s21
                                 << " S22 " << c.s.s22;
    EXPECT_EQ(cell.backColor, c.backColor) << c.key << " " << c.text;
  }
}

class DerivedParamsTest : public LibraryTest {};

const SMatrix2 kWorked = S(0.3, 0.05, 3, 0.3);

TEST_F(DerivedParamsTest, GainFiguresWorkedValuesAndLimits) {
  const Complex z(0, 0);
  ExpectCells({
      {"2key GMAG", kWorked, 0, "10.54"},
      {"2key GMSG", kWorked, 0, "17.78"},
      {"2key Gt", kWorked, 0, "9.54"},
      {"2key Gtu", kWorked, 0, "10.36"},
      // The offset moves Gt alone.
      {"2key Gt", kWorked, 3, "12.54"},
      {"2key GMAG", kWorked, 3, "10.54"},
      {"2key GMSG", kWorked, 3, "17.78"},
      // Unilateral: MSG is |S21| in dB, marked; MAG is the unilateral gain.
      {"2key GMSG", S(0.3, z, 10, 0.3), 0, "20.00 *"},
      {"2key GMAG", S(0.3, z, 3, 0.3), 0, "10.36"},
      {"2key Gtu", S(0.3, z, 3, 0.3), 0, "10.36"},
      // No transmission either way.
      {"2key GMAG", S(0.3, z, z, 0.3), 0, "Undefined"},
      {"2key GMSG", S(0.3, z, z, 0.3), 0, "< -120"},
      {"2key Gt", S(0.3, z, z, 0.3), 0, "< -120"},
      {"2key Gtu", S(0.3, z, z, 0.3), 0, "Undefined"},
      {"2key GMAG", S(0.3, 0.05, z, 0.3), 0, "Undefined"},
      // K <= 1: no MAG, MSG still a number.
      {"2key GMAG", S(0.9, 0.1, 5, 0.9), 0, "Undefined"},
      {"2key GMSG", S(0.9, 0.1, 5, 0.9), 0, "16.99"},
      // K > 1 with B1 < 0.
      {"2key GMAG", S(1.5, 0.01, 0.01, 1.5), 0, "Undefined"},
      // Very small feedback: K = 5000, MAG stays |S21|^2 = 0 dB.
      {"2key GMAG", S(z, 1e-4, 1, z), 0, "0.00"},
      {"2key GMAG", S(z, 1e-12, 1, z), 0, "0.00"},
      {"2key GMAG", S(0.5, 1e-300, 2, 0.5), 0, "8.52"},
      // Gt bounds on |S21|, whatever the offset.
      {"2key Gt", S(z, z, 1e-6, z), 3, "-117.00"},
      {"2key Gt", S(z, z, 0.99e-6, z), 3, "< -120"},
      {"2key Gt", S(z, z, 1e6, z), -3, "117.00"},
      {"2key Gt", S(z, z, 1.01e6, z), -3, "> 120"},
      {"2key GMSG", S(z, 1e-5, 1e5, z), 0, "100.00"},
      {"2key GMSG", S(z, 1, 2e6, z), 0, "> 120"},
      // Gtumax: one port beyond 1, both beyond 1, exactly 1.
      {"2key Gtu", S(1.2, 0.1, 1, 0.5), 0, "Undefined"},
      {"2key Gtu", S(1.2, 0.1, 1, 1.2), 0, "7.13"},
      {"2key Gtu", S(1.0, 0.1, 1, 0.5), 0, "Undefined"},
      {"2key Gtu", S(0.5, 0.1, 1, Complex(0.6, 0.8)), 0, "Undefined"},
  });
}

TEST_F(DerivedParamsTest, MaxAvailableGainMeetsMaxStableGainAsKFallsToOne) {
  // S11 = S22 = 0, S21 = 1: K = (1 + |S12|^2) / (2|S12|), just above 1 for S12 near 1.
  const DerivedCell mag = MaxAvailableGain(S(0, 0.999, 1, 0), ".");
  const DerivedCell msg = MaxStableGain(S(0, 0.999, 1, 0), ".");
  ASSERT_TRUE(mag.value && msg.value);
  EXPECT_LT(*mag.value, *msg.value);
  EXPECT_NEAR(*mag.value, *msg.value, 0.01);
  // A K beyond 4096 still gives a number, smooth in S12.
  const DerivedCell a = MaxAvailableGain(S(0.2, 1e-5, 2, 0.1), ".");
  const DerivedCell b = MaxAvailableGain(S(0.2, 1.0001e-5, 2, 0.1), ".");
  ASSERT_TRUE(a.value && b.value);
  EXPECT_NEAR(*a.value, *b.value, 1e-6);
}

TEST_F(DerivedParamsTest, UnilateralPowerGainAndIsolation) {
  const Complex z(0, 0);
  ExpectCells({
      {"2key GU", S(z, -1, 1, z), 0, "0.00"},
      // Reciprocal: S21 = S12 gives U = 0.
      {"2key GU", S(0.2, 0.1, 0.1, 0.3), 0, "Undefined"},
      // K < c: U would be negative.
      {"2key GU", S(0.9, 0.1, 5, 0.9), 0, "Undefined"},
      // K = c exactly: S12 = 2, S21 = 0.5 with matched ports.
      {"2key GU", S(z, 2, 0.5, z), 0, "Undefined"},
      // A unilateral network has a finite U, its unilateral gain.
      {"2key GU", S(0.3, z, 3, 0.3), 0, "10.36"},
      {"2key GU", S(0.3, z, z, 0.3), 0, "Undefined"},
      {"2key Isol", S(z, 0.1, 1, z), 3, "-17.00"},
      {"2key Isol", S(z, 1e-6, 1, z), 3, "-117.00"},
      {"2key Isol", S(z, 0.9e-6, 1, z), 3, "< -120"},
      {"2key Isol", S(z, 1e6, 1, z), 0, "120.00"},
      {"2key Isol", S(z, 1.1e6, 1, z), 0, "> 120"},
  });
  // The curve has the isolation below the table's limit, and no point at S12 = 0.
  const DerivedCell low = Isolation(S(z, 1e-7, 1, z), 3, ".");
  ASSERT_TRUE(low.value);
  EXPECT_NEAR(*low.value, -137.0, 1e-9);
  EXPECT_FALSE(Isolation(S(z, z, 1, z), 0, ".").value);
  EXPECT_FALSE(UnilateralPowerGain(S(z, 2, 0.5, z), ".").value);
}

TEST_F(DerivedParamsTest, PortReflectionColumns) {
  struct Case {
    double m;
    const char* mismatch;
    const char* rlIn;
    const char* rlOut;
    const char* vswr;
  };
  const Case cases[] = {
      {0.0, "0.00", "> 120", "> 120", "1.00"},
      {0.5, "-1.25", "6.021", "6.02", "3.00"},
      {0.1, "-0.04", "20.000", "20.00", "1.22"},
      {0.9, "-7.21", "0.915", "0.92", "19.00"},
      {0.998, "-23.98", "0.017", "0.02", "999.00"},
      {0.9981, "-24.21", "0.017", "0.02", "> 1000"},
      {1.0, "Undefined", "0.000", "0.00", "> 1000"},
      {1.2, "Undefined", "-1.584", "-1.58", "> 1000"},
      {2e-7, "0.00", "> 120", "> 120", "1.00"},
      {1e-6, "0.00", "120.000", "120.00", "1.00"},
      {1e6, "Undefined", "-120.000", "-120.00", "> 1000"},
      {2e6, "Undefined", "< -120", "< -120", "> 1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m);
    // The phase plays no part (the phases chosen keep the magnitude exact).
    const Complex in(-c.m, 0.0);
    const Complex out(0.0, c.m);
    const SMatrix2 s = S(in, 0.1, 0.1, out);
    ExpectCells({
        {"1key GMM Gain In", s, 0, c.mismatch},
        {"2key GMM Gain Out", s, 0, c.mismatch},
        {"1key RL In", s, 0, c.rlIn},
        {"2key RL Out", s, 0, c.rlOut},
        {"1key VSWR In", s, 0, c.vswr},
        {"2key VSWR Out", s, 0, c.vswr},
    });
  }
  // The "In" columns serve one-port data.
  const auto onePort = OnePoint(S(0.5, 0, 0, 0), 1);
  EXPECT_EQ(TabularCell("1key VSWR In", onePort, 0, 0, ".")->text, "3.00");
  EXPECT_FALSE(TabularCell("2key VSWR Out", onePort, 0, 0, ".").has_value());
  // Total mismatch has no curve point; a large VSWR below 1000 has one.
  EXPECT_FALSE(MismatchGain(1.0, ".").value);
  EXPECT_FALSE(Vswr(1.0, ".").value);
  EXPECT_NEAR(*Vswr(0.9981, ".").value, 1.9981 / 0.0019, 1e-9);
  EXPECT_NEAR(*ReturnLoss(2e6, PortSide::In, ".").value, -126.0206, 1e-4);
}

TEST_F(DerivedParamsTest, StabilityFactorsWorkedValuesAndColours) {
  const long hi = kCellHighlight;
  const long white = kCellWhite;
  const Complex z(0, 0);
  ExpectCells({
      {"2key K", S(0.5, 0.1, 2, 0.5), 0, "1.26", white},
      {"2key KB1", S(0.5, 0.1, 2, 0.5), 0, "1.00", white},
      {"2key KMu1", S(0.5, 0.1, 2, 0.5), 0, "1.11", white},
      {"2key KMu2", S(0.5, 0.1, 2, 0.5), 0, "1.11", white},
      {"2key K", S(0.9, 0.1, 5, 0.9), 0, "-0.52", hi},
      {"2key KB1", S(0.9, 0.1, 5, 0.9), 0, "0.90", white},
      {"2key KMu1", S(0.9, 0.1, 5, 0.9), 0, "0.17", hi},
      {"2key KMu2", S(0.9, 0.1, 5, 0.9), 0, "0.17", hi},
      {"2key K", S(0.5, z, 2, 0.5), 0, "Infinite", white},
      {"2key KB1", S(0.5, z, 2, 0.5), 0, "0.94", white},
      {"2key KMu1", S(0.5, z, 2, 0.5), 0, "2.00", white},
      {"2key KMu2", S(0.5, z, 2, 0.5), 0, "2.00", white},
      {"2key K", S(0.5, 0.1, z, 0.5), 0, "Infinite", white},
      // K of exactly 1, just above the limit, below -1E6 (no lower limit).
      {"2key K", S(z, -1, 1, z), 0, "1.00", hi},
      {"2key K", S(z, 4e-7, 1, z), 0, "> 1E6", white},
      // B1 at 0 and beyond its limits.
      {"2key KB1", S(z, z, z, 1), 0, "0.00", hi},
      {"2key KB1", S(z, z, z, 2000), 0, "< -1E6", hi},
      {"2key KB1", S(2000, z, z, z), 0, "> 1E6", white},
      // A zero divisor of mu: infinite where 1 - |S|^2 > 0, else undefined.
      {"2key KMu1", S(0.5, z, 2, z), 0, "Infinite", white},
      {"2key KMu2", S(0.5, z, 2, z), 0, "2.00", white},
      {"2key KMu1", S(1.2, z, 2, z), 0, "Undefined", hi},
      {"2key KMu1", S(1.0, z, 2, 0.5), 0, "Undefined", hi},
      {"2key KMu2", S(z, z, 2, 0.5), 0, "Infinite", white},
  });
  // A 0.001 dB pad: K exceeds 1 by less than single precision shows, and the
  // pad keeps its K > 1 and its MAG. A lossless series capacitor: its data
  // put K a hair above 1 (N² − 4|S12|²|S21|² = 9.7e-32, in fractions) and B1
  // within their own rounding of 0, so K passes, B1 fails as an exact 0
  // does, and MAG is undefined. A near-unilateral amplifier: K beyond the single range, its MAG the
  // unilateral gain 9 / (0.64 · 0.75).
  const double pad = 0.9998848773724686;
  const Complex zc(0.0, -2.5);
  const SMatrix2 capacitor = S(zc / (zc + 2.0), 2.0 / (zc + 2.0), 2.0 / (zc + 2.0), zc / (zc + 2.0));
  ExpectCells({
      {"2key K", S(z, pad, pad, z), 0, "1.00", white},
      {"2key GMAG", S(z, pad, pad, z), 0, "0.00", white},  // -0.001 dB
      {"2key K", capacitor, 0, "1.00", white},
      {"2key KB1", capacitor, 0, "0.00", hi},
      {"2key GMAG", capacitor, 0, "Undefined", white},
      {"2key K", S(0.6, 1e-41, 3, 0.5), 0, "> 1E6", white},
      {"2key GMAG", S(0.6, 1e-41, 3, 0.5), 0, "12.73", white},
  });
  // B1 beside terms far larger than it: entries of 2^21 hold B1 = 1 exactly
  // beside |S11|² of 2^42, and beyond about 1e77 B1 is about −|Δ|², whose
  // square leaves the double range (beyond 1.3e154 |S11|² and |S22|² too).
  const double big = 2097152.0;
  const auto generic = [](double m) { return S(Polar(m, 17), Polar(0.7 * m, -63), Polar(1.3 * m, 115), Polar(0.5 * m, 52)); };
  ExpectCells({
      {"2key KB1", S(big, big, big, big), 0, "1.00", white},
      {"2key KB1", generic(1e100), 0, "< -1E6", hi},
      {"2key KB1", generic(1e200), 0, "< -1E6", hi},
  });
  // The curve plots K as computed, beyond the table's limit, and has no
  // point where K is infinite.
  EXPECT_NEAR(*StabilityK(S(z, 4e-7, 1, z), ".").value, 1.25e6, 1e-3);
  EXPECT_FALSE(StabilityK(S(0.5, z, 2, 0.5), ".").value);
  const DerivedCell veryNegative = StabilityK(S(2000, 1e-3, 1e-3, z), ".");
  EXPECT_EQ(veryNegative.limit, CellLimit::None);
  EXPECT_EQ(veryNegative.text.substr(0, 6), "-19999");
  EXPECT_EQ(veryNegative.backColor, hi);
}

TEST_F(DerivedParamsTest, SParameterColumnsAndTheirBounds) {
  const Complex z(0, 0);
  ExpectCells({
      {"1key A11", S(z, 1, 1, 1), 0, "< 1E-6"},
      {"1key R11", S(z, 1, 1, 1), 0, "< -120"},
      {"1key P11", S(z, 1, 1, 1), 0, "0.00"},
      {"2key R21", S(z, z, 0.5, z), 3, "-3.021"},
      {"2key A21", S(z, z, 0.5, z), 3, "0.5000"},
      {"1key R11", S(0.5, z, z, z), 3, "-6.021"},
      {"2key R22", S(z, z, z, 0.5), 3, "-6.021"},
      {"2key R12", S(z, 0.5, z, z), 3, "-3.021"},
      {"2key A12", S(z, 2e-7, z, z), 0, "< 1E-6"},
      {"2key R12", S(z, 2e-7, z, z), 50, "< -120"},
      {"2key P22", S(z, z, z, -1), 0, "180.00"},
      {"2key P21", S(z, z, Complex(0, -2), z), 0, "-90.00"},
      {"2key P12", S(z, Complex(-1, -1), z, z), 0, "-135.00"},
      // Bounds: S21 magnitude and the S12 / S21 dB columns leave them out.
      {"2key A21", S(z, z, 1e6, z), 0, "> 1E6"},
      {"1key A11", S(1e6, z, z, z), 0, "1000000.0000"},
      {"2key A12", S(z, 1e-6, z, z), 0, "0.0000"},
      {"2key A21", S(z, z, 1e-6, z), 0, "< 1E-6"},
      {"2key A22", S(z, z, z, 1.5e6), 0, "> 1E6"},
      {"1key R11", S(1e6, z, z, z), 0, "120.000"},
      {"2key R22", S(z, z, z, 1e-6), 0, "-120.000"},
      {"2key R21", S(z, z, 1e6, z), 0, "> 120"},
      {"2key R12", S(z, 1e-6, z, z), 0, "< -120"},
  });
}

TEST_F(DerivedParamsTest, DifferentialPort) {
  const Complex z(0, 0);
  ExpectCells({
      // Series impedances of Z0 and 3 Z0: no path to ground.
      {"2key S2P-to-Differential Port", S(1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3), 0, "0.000  0"},
      {"2key S2P-to-Differential Port", S(0.6, 0.4, 0.4, 0.6), 0, "0.500  0"},
      // Port 2 open, no transmission.
      {"2key S2P-to-Differential Port", S(0.2, z, z, 1), 0, "1.000  0"},
      // A resistor of Z0 from each port to ground: Zd = 2 Z0; of Z0 / 2: Zd = Z0.
      {"2key S2P-to-Differential Port", S(z, z, z, z), 0, "0.333  0"},
      {"2key S2P-to-Differential Port", S(-1.0 / 3, z, z, -1.0 / 3), 0, "0.000  0"},
      // Zd = -Z0 (shunt -Z0/2 at each port): the reflection has no value.
      {"2key S2P-to-Differential Port", S(-3, z, z, -3), 0, "Undefined"},
  });
  // A series capacitor of -j Z0 between the ports: Zd = -j Z0, angle -90.
  const Complex zs(0, -1);
  const SMatrix2 series = S(zs / (zs + 2.0), 2.0 / (zs + 2.0), 2.0 / (zs + 2.0), zs / (zs + 2.0));
  EXPECT_EQ(DifferentialPort(series, ".").text, "1.000  -90");
  EXPECT_NEAR(*DifferentialPort(series, ".").value, 1.0, 1e-12);
  EXPECT_FALSE(DifferentialPort(S(-3, z, z, -3), ".").value);
}

TEST_F(DerivedParamsTest, NoiseParameters) {
  struct Case {
    float nfMin;
    float rn;
    Complex gammaOpt;
    double z0;
    const char* nfOpt;
    const char* nfZo;
    const char* rnText;
    const char* rnOhms;
  };
  const Case cases[] = {
      {0.0f, 0.5f, {-0.5, 0}, 50, "0.00", "4.77", "0.5", "25.0"},
      {1.0f, 0.2f, {0.5, 0}, 50, "1.00", "1.30", "0.2", "10.0"},
      {1.0f, 0.2f, {0.0, 0}, 50, "1.00", "1.00", "0.2", "10.0"},
      {0.45f, 0.46f, {0.3, 0.3}, 50, "0.45", "1.12", "0.5", "23.0"},
      {-0.2f, 0.0f, {0.3, 0}, 75, "-0.20", "-0.20", "0.0", "0.0"},
      // A short at the optimum: the noise figure at Z0 has no bound.
      {1.0f, 0.2f, {-1, 0}, 50, "1.00", "Infinite", "0.2", "10.0"},
      {1.0f, 0.0f, {-1, 0}, 50, "1.00", "1.00", "0.0", "0.0"},
  };
  for (const Case& c : cases) {
    Network net = OnePoint(S(0.1, 0.1, 2, 0.1));
    net.z0Ohm = c.z0;
    net.noise = NoiseParams{{1.0e9}, {{c.nfMin, c.gammaOpt, c.rn}}};
    SCOPED_TRACE(c.nfZo);
    EXPECT_EQ(TabularCell("2key NnFopt", net, 0, 0, ".")->text, c.nfOpt);
    EXPECT_EQ(TabularCell("2key NnF Zo", net, 0, 0, ".")->text, c.nfZo);
    EXPECT_EQ(TabularCell("2key Onrn", net, 0, 0, ".")->text, c.rnText);
    EXPECT_EQ(TabularCell("2key OnRn", net, 0, 0, ".")->text, c.rnOhms);
  }
  EXPECT_FALSE(NoiseFigureAtZ0({1.0, {-1, 0}, 0.2}, ".").value);
  // A network without noise data gets no noise cell.
  EXPECT_FALSE(TabularCell("2key NnF Zo", OnePoint(kWorked), 0, 0, ".").has_value());
}

TEST_F(DerivedParamsTest, EveryKeyOfTheTableHasItsColumn) {
  const char* keys[] = {"2key S2P-to-Differential Port", "2key GMAG", "2key GMSG", "2key Gt", "2key Gtu",
                        "2key GU", "2key Isol", "1key GMM Gain In", "2key GMM Gain Out", "1key RL In",
                        "2key RL Out", "1key VSWR In", "2key VSWR Out", "2key KMu1", "2key KMu2", "2key K",
                        "2key KB1", "2key NnFopt", "2key NnF Zo", "2key Onrn", "2key OnRn", "1key A11",
                        "1key R11", "1key P11", "2key A12", "2key R12", "2key P12", "2key A21", "2key R21",
                        "2key P21", "2key A22", "2key R22", "2key P22"};
  Network net = OnePoint(kWorked);
  net.noise = NoiseParams{{1.0e9}, {{1.0, {0.5, 0}, 0.2}}};
  for (const char* key : keys) {
    const TabularColumn* column = FindTabularColumn(key);
    ASSERT_NE(column, nullptr) << key;
    EXPECT_EQ(column->twoPort, key[0] == '2') << key;
    EXPECT_EQ(column->noise, key[6] == 'n') << key;
    EXPECT_TRUE(TabularCell(key, net, 0, 0, ".").has_value()) << key;
    EXPECT_FALSE(TabularCell(key, net, 1, 0, ".").has_value()) << key;
    // The column found once gives the key's own cell, and so does a copy of it.
    const TabularColumn copy = *column;
    for (const TabularColumn* by : {column, &copy}) {
      const auto cell = TabularCell(*by, net, 0, 0.5, ".");
      const auto byKey = TabularCell(key, net, 0, 0.5, ".");
      ASSERT_TRUE(cell.has_value()) << key;
      EXPECT_EQ(cell->text, byKey->text) << key;
      EXPECT_EQ(cell->backColor, byKey->backColor) << key;
      EXPECT_EQ(cell->value, byKey->value) << key;
      EXPECT_FALSE(TabularCell(*by, net, 1, 0, ".").has_value()) << key;
      EXPECT_EQ(TabularCell(*by, OnePoint(kWorked, 1), 0, 0, ".").has_value(), !column->twoPort) << key;
    }
  }
  EXPECT_STREQ(FindTabularColumn("2key Gtu")->header, "Gtumax (dB)");
  EXPECT_STREQ(FindTabularColumn("1key VSWR In")->header, "SWR In");
  EXPECT_STREQ(FindTabularColumn("2key S2P-to-Differential Port")->header, "Diff Z (MA)");
  // Keys are compared whole and case-sensitively; the graph-only keys have no column.
  EXPECT_EQ(FindTabularColumn("2key gmag"), nullptr);
  EXPECT_EQ(FindTabularColumn("2key GMAG "), nullptr);
  EXPECT_EQ(FindTabularColumn("1key R11db"), nullptr);
}

TEST_F(DerivedParamsTest, DegenerateDataGiveTextsQuietly) {
  // Every column over data that make some quantity fail: each cell still has
  // a text, every curve point is a finite number, and no math failure is
  // reported (no box, no sound, no flag), so a listing goes on past them.
  const Complex z(0, 0);
  const SMatrix2 cases[] = {
      S(z, z, z, z),         S(1, z, z, 1),         S(1, 1, 1, 1),          S(-1, z, z, -1),
      S(z, 1, 1, z),         S(1e300, 1e300, 1e300, 1e300),                 S(1e-300, 1e-300, 1e-300, 1e-300),
      S(1e-200, 1e-200, 1e-200, 1e-200),            S(1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0 / 3),
      S(0.5, 1e-170, 1e-170, 0.5),                  S(-3, z, z, -3),       S(Complex(0, 1), z, z, 1),
  };
  const NoisePoint noises[] = {{0, {-1, 0}, 0.5}, {0, {-1, 0}, 0}, {400, {0.5, 0}, 1}, {-400, {0.99, 0}, 0}};
  MathErrorFlag = false;
  for (const SMatrix2& s : cases) {
    for (const NoisePoint& noise : noises) {
      Network net = OnePoint(s);
      net.noise = NoiseParams{{1.0e9}, {noise}};
      for (const char* key : {"2key S2P-to-Differential Port", "2key GMAG", "2key GMSG", "2key Gt", "2key Gtu",
                              "2key GU", "2key Isol", "1key GMM Gain In", "1key RL In", "1key VSWR In",
                              "2key KMu1", "2key KMu2", "2key K", "2key KB1", "2key NnFopt", "2key NnF Zo",
                              "2key Onrn", "2key OnRn", "1key A11", "1key R11", "1key P11", "2key R21"}) {
        const auto cell = TabularCell(key, net, 0, 0, ".");
        ASSERT_TRUE(cell.has_value()) << key;
        EXPECT_FALSE(cell->text.empty()) << key << " S11 " << s.s11;
        if (cell->value) {
          EXPECT_TRUE(std::isfinite(*cell->value)) << key;
        }
      }
    }
  }
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
}

// S that is not a number (a file's data run beyond the double range and
// interpolated) has no magnitude to test against the limits: every cell
// built on that magnitude is "Undefined" with an empty point, never a number
// read from a value that was not formed.
TEST_F(DerivedParamsTest, ReflectionsAndTransmissionsThatAreNotNumbersAreUndefined) {
  const Complex nan(std::nan(""), 0.0);
  const struct {
    SMatrix2 s;
    std::vector<const char*> keys;
  } cases[] = {
      {S(nan, 0.05, 3, 0.3), {"1key R11", "1key RL In", "1key VSWR In", "1key GMM Gain In"}},
      {S(0.3, 0.05, 3, nan), {"2key R22", "2key RL Out", "2key VSWR Out", "2key GMM Gain Out"}},
      {S(0.3, 0.05, nan, 0.3), {"2key R21", "2key GMSG", "2key Gt"}},
      {S(0.3, nan, 3, 0.3), {"2key R12", "2key Isol"}},
  };
  for (const auto& c : cases) {
    for (const char* key : c.keys) {
      for (double offset : {0.0, 3.5}) {
        const auto cell = TabularCell(key, OnePoint(c.s), 0, offset, ".");
        ASSERT_TRUE(cell.has_value()) << key;
        EXPECT_EQ(cell->text, "Undefined") << key;
        EXPECT_EQ(cell->limit, CellLimit::Undefined) << key;
        EXPECT_FALSE(cell->value.has_value()) << key;
      }
    }
  }
}

TEST_F(DerivedParamsTest, NumbersFollowTheDecimalSeparator) {
  EXPECT_EQ(MaxAvailableGain(kWorked, ",").text, "10,54");
  EXPECT_EQ(DifferentialPort(S(0.6, 0.4, 0.4, 0.6), ",").text, "0,500  0");
}

// ---- Agreement with the textbook definitions ----------------------------------

// Immittance matrices (normalised to Z0) of S, by the textbook conversions.
struct Matrix2 {
  Complex a, b, c, d;  // [[a, b], [c, d]]
};
Matrix2 Mul(const Matrix2& x, const Matrix2& y) {
  return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}
Matrix2 Inverse(const Matrix2& x) {
  const Complex det = x.a * x.d - x.b * x.c;
  return {x.d / det, -x.b / det, -x.c / det, x.a / det};
}
// Y = (I - S)(I + S)^-1 and Z = (I + S)(I - S)^-1.
Matrix2 Admittance(const SMatrix2& s) {
  return Mul({1.0 - s.s11, -s.s12, -s.s21, 1.0 - s.s22}, Inverse({1.0 + s.s11, s.s12, s.s21, 1.0 + s.s22}));
}
Matrix2 Impedance(const SMatrix2& s) {
  return Mul({1.0 + s.s11, s.s12, s.s21, 1.0 + s.s22}, Inverse({1.0 - s.s11, -s.s12, -s.s21, 1.0 - s.s22}));
}

double PowerRatioDb(double powerRatio) { return 10.0 * std::log10(powerRatio); }

// Random two-ports: passive ones (every S scaled so the Frobenius norm, which
// bounds the largest singular value, stays below 1) and active ones (gain up to
// 20 dB, small feedback, ports up to |S| = 1.3).
std::vector<SMatrix2> RandomTwoPorts() {
  std::mt19937_64 rng(20261215);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_real_distribution<double> angle(-3.14159265358979, 3.14159265358979);
  const auto polar = [&](double lo, double hi) { return std::polar(lo + (hi - lo) * unit(rng), angle(rng)); };
  std::vector<SMatrix2> nets;
  for (int i = 0; i < 150; ++i) {
    SMatrix2 s{polar(0, 1), polar(0, 1), polar(0, 1), polar(0, 1)};
    const double frobenius =
        std::sqrt(std::norm(s.s11) + std::norm(s.s12) + std::norm(s.s21) + std::norm(s.s22));
    const double scale = (0.05 + 0.94 * unit(rng)) / frobenius;
    nets.push_back({s.s11 * scale, s.s12 * scale, s.s21 * scale, s.s22 * scale});
  }
  for (int i = 0; i < 150; ++i) {
    nets.push_back({polar(0.05, 1.3), polar(0.001, 0.3), polar(1, 10), polar(0.05, 1.3)});
  }
  return nets;
}

void ExpectAgrees(const DerivedCell& cell, std::optional<double> textbook, const char* what, std::size_t i) {
  ASSERT_EQ(cell.value.has_value(), textbook.has_value()) << what << " of two-port " << i << ": " << cell.text;
  if (textbook) {
    EXPECT_NEAR(*cell.value, *textbook, 1e-9 * std::max(1.0, std::abs(*textbook))) << what << " of two-port " << i;
  }
}

TEST_F(DerivedParamsTest, AgreesWithTextbookDefinitionsOnRandomTwoPorts) {
  const std::vector<SMatrix2> nets = RandomTwoPorts();
  std::size_t withMag = 0;
  std::size_t withU = 0;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    const SMatrix2& s = nets[i];
    const Matrix2 y = Admittance(s);
    const Matrix2 z = Impedance(s);
    const Complex delta = s.s11 * s.s22 - s.s12 * s.s21;

    // Rollett's K in its immittance form.
    const double k = (2.0 * y.a.real() * y.d.real() - (y.b * y.c).real()) / std::abs(y.b * y.c);
    ExpectAgrees(StabilityK(s, "."), k, "K", i);
    ExpectAgrees(StabilityB1(s, "."), 1.0 + std::norm(s.s11) - std::norm(s.s22) - std::norm(delta), "B1", i);

    // mu as the distance from the origin to the stability circle of the other
    // port's plane (origin stable).
    if (std::abs(s.s11) < 1.0) {
      const double den = std::norm(s.s22) - std::norm(delta);
      const double centre = std::abs(std::conj(s.s22 - delta * std::conj(s.s11)) / den);
      const double radius = std::abs(s.s12 * s.s21) / std::abs(den);
      ExpectAgrees(StabilityMu1(s, "."), std::abs(centre - radius), "mu1", i);
    }
    if (std::abs(s.s22) < 1.0) {
      const double den = std::norm(s.s11) - std::norm(delta);
      const double centre = std::abs(std::conj(s.s11 - delta * std::conj(s.s22)) / den);
      const double radius = std::abs(s.s12 * s.s21) / std::abs(den);
      ExpectAgrees(StabilityMu2(s, "."), std::abs(centre - radius), "mu2", i);
    }

    // MAG = |S21/S12| (K - sqrt(K^2 - 1)) where the two-port is unconditionally
    // stable, written as |S21/S12| / (K + sqrt(K^2 - 1)): the difference itself
    // loses digits as K grows (eight of them at K = 17000, which this table has).
    // The single-precision tests agree with these away from K = 1 and B1 = 0.
    const double b1 = 1.0 + std::norm(s.s11) - std::norm(s.s22) - std::norm(delta);
    std::optional<double> mag;
    if (k > 1.0 && b1 > 0.0) mag = PowerRatioDb(std::abs(s.s21 / s.s12) / (k + std::sqrt(k * k - 1.0)));
    ExpectAgrees(MaxAvailableGain(s, "."), mag, "MAG", i);
    withMag += mag.has_value();

    ExpectAgrees(MaxStableGain(s, "."), PowerRatioDb(std::abs(s.s21) / std::abs(s.s12)), "MSG", i);
    ExpectAgrees(TransducerGain(s, 1.5, "."), PowerRatioDb(std::norm(s.s21)) + 1.5, "Gt", i);
    const double gtu = std::norm(s.s21) / ((1.0 - std::norm(s.s11)) * (1.0 - std::norm(s.s22)));
    ExpectAgrees(MaxUnilateralGain(s, "."), gtu > 0 ? std::optional<double>(PowerRatioDb(gtu)) : std::nullopt, "Gtumax",
                 i);

    // Mason's U from the admittance matrix.
    const double u = std::norm(y.c - y.b) /
                     (4.0 * (y.a.real() * y.d.real() - y.b.real() * y.c.real()));
    ExpectAgrees(UnilateralPowerGain(s, "."), u > 0 ? std::optional<double>(PowerRatioDb(u)) : std::nullopt, "U", i);
    withU += u > 0;

    // The floating port from the impedance matrix.
    const Complex zd = z.a + z.d - z.b - z.c;
    const Complex gamma = (zd - 1.0) / (zd + 1.0);
    const std::optional<Complex> g = DifferentialPortGamma(s);
    ASSERT_TRUE(g.has_value()) << i;
    EXPECT_NEAR(std::abs(*g - gamma), 0.0, 1e-9 * std::max(1.0, std::abs(gamma))) << "diff port " << i;
  }
  // The table exercises both branches.
  EXPECT_GT(withMag, 50u);
  EXPECT_LT(withMag, nets.size());
  EXPECT_GT(withU, 50u);
  EXPECT_LT(withU, nets.size());
}

TEST_F(DerivedParamsTest, DifferentialPortDiffersFromTheSymmetricFormOnUnbalancedNetworks) {
  // The grouping with (1 - S22 + S12) and (1 - S11 + S21) holds for symmetric
  // reciprocal networks only; an unbalanced one shows the difference.
  const SMatrix2 s = S(Complex(0.2, 0.1), Complex(0.05, 0), Complex(2.0, 0.5), Complex(-0.4, 0.2));
  const Complex one(1, 0);
  const Complex symmetric = ((2.0 * s.s11 - s.s21) * (one - s.s22 + s.s12) +
                             (one - s.s11 + s.s21) * (one + s.s22 - 2.0 * s.s12)) /
                            ((2.0 - s.s21) * (one - s.s22 + s.s12) + (one - s.s11 + s.s21) * (one + s.s22));
  const Matrix2 z = Impedance(s);
  const Complex zd = z.a + z.d - z.b - z.c;
  const Complex floating = (zd - 1.0) / (zd + 1.0);
  EXPECT_GT(std::abs(symmetric - floating), 0.1);
  EXPECT_NEAR(std::abs(*DifferentialPortGamma(s) - floating), 0.0, 1e-12);
}

TEST_F(DerivedParamsTest, NoiseFigureAgreesWithTheAdmittanceForm) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const NoisePoint noise{static_cast<float>(0.1 + 5.0 * unit(rng)),
                           std::polar(0.95 * unit(rng), 6.28318530717958 * unit(rng)),
                           static_cast<float>(0.02 + 2.0 * unit(rng))};
    // F = Fmin + (rn / gs) |ys - yopt|^2 with the source at Z0: ys = gs = 1.
    const Complex yOpt = (1.0 - noise.gammaOpt) / (1.0 + noise.gammaOpt);
    const double f = std::pow(10.0, noise.nfMinDb / 10.0) + noise.rn * std::norm(1.0 - yOpt);
    ExpectAgrees(NoiseFigureAtZ0(noise, "."), PowerRatioDb(f), "NF at Z0", static_cast<std::size_t>(i));
  }
}

}  // namespace
