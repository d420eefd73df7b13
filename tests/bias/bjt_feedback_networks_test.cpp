// The collector feedback, the two voltage feedback and the emitter feedback
// bias networks: their formulas against worked designs at the windows'
// defaults (Vcc 2.7 V, Ic 5 mA, Vce 2 V, hFE 50/80/150, Icbo 0.1 uA, Vbe
// 0.78 V), and whole runs of the common analysis with each network, with the
// designed resistors and with the standard values of the 5 % setting.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "bias/bjt_bias_analysis.h"
#include "bias/bjt_collector_feedback.h"
#include "bias/bjt_emitter_feedback.h"
#include "bias/bjt_vfb_current_source.h"
#include "bias/bjt_voltage_feedback.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

#include "support/library_fixture.h"

namespace rafton::bias {
namespace {

// The design point as the analysis leaves it after reading the defaults.
BjtDesign Design(double Icbo = 0.1 / 1000000, double Vce = 2) {
  // Vce and Icbo are the two parameters because the edge cases need only these to drive the base
  // current or a resistor to an extreme; a test that needs another field changed edits the
  // returned copy.
  BjtDesign d;
  d.Vcc = 2.7;
  d.Vce = Vce;
  d.Ic = 5.0 / 1000;
  d.Icbo = Icbo;
  d.Vbe = 0.78;
  d.HfeValues = {50, 80, 150};
  d.VRB2Mult = 0.75;
  d.IRB2Mult = 0.1;
  const double h = d.HfeTyp();
  // The base current is what remains of Ic after the amplified leakage: (5 mA - 81 * 0.1 uA) / 80
  // = 62.39875 uA. It turns negative once (h + 1) * Icbo exceeds Ic, and it must not be exactly
  // zero here, since the next line divides by it.
  d.IbTyp = (d.Ic - (h + 1) * d.Icbo) / h;
  d.RbDyn = 1 / (40 * d.IbTyp);
  // IbTyp * RbDyn is 1/40 V whatever the base current, so V0 is Vbe - 0.025 = 0.755 V for each
  // design made here with a nonzero IbTyp.
  d.V0 = d.Vbe - d.IbTyp * d.RbDyn;
  return d;
}

// Takes amperes and gives milliamperes as text, so that comparing strings checks the value to
// exactly the decimals of the pattern. The decimal separator is fixed to a point.
std::string Ma(double amperes, const char* pattern = "0.0000") { return FormatValue(amperes * 1000, pattern, "."); }

TEST(BjtFeedbackNetworks, DefaultJunction) {
  const BjtDesign d = Design();
  EXPECT_NEAR(d.IbTyp, 62.39875e-6, 1e-12);
  EXPECT_NEAR(d.V0, 0.755, 1e-12);
}

// ----------------------------------------------------------- collector feedback

TEST(CollectorFeedback, DesignedResistorsAndNetworkIc) {
  const BjtDesign d = Design();
  const CollectorFeedbackResistors r = DesignCollectorFeedback(d);
  // RB carries the base current across Vce - Vbe: 1.22 V / 62.39875 uA = 19551.67 ohms. RC carries
  // collector and base current together: 0.7 V / 5.0624 mA = 138.274 ohms.
  EXPECT_NEAR(r.RB, 19551.67, 0.01);
  EXPECT_NEAR(r.RC, 138.274, 0.001);
  const CollectorFeedbackResistors standard{20000.0f, 130.0f};
  struct Row {
    double hFE;
    const char* designedMa;
    const char* standardMa;
  };
  // The designed column must return to 5.0000 mA at hFE 80, because the resistors were computed
  // for that gain; the other gains show how far the feedback lets Ic drift. The standard column
  // uses 20 k and 130 ohms and so misses 5 mA slightly even at 80.
  for (const Row& row : {Row{50, "3.6252", "3.6218"}, Row{80, "5.0000", "5.0360"},
                         Row{150, "7.0917", "7.2325"}}) {
    SCOPED_TRACE(row.hFE);
    const NetworkIcResult a = CollectorFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe, r.RB, r.RC);
    const NetworkIcResult b =
        CollectorFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe, standard.RB, standard.RC);
    EXPECT_EQ(Ma(a.amperes), row.designedMa);
    EXPECT_EQ(Ma(b.amperes), row.standardMa);
    EXPECT_EQ(a.failure, 0);
  }
}

TEST(CollectorFeedback, NoLeakageReducesSHfe) {
  // With Icbo at zero the leakage terms drop out of SHfe, which leaves the short form below with U
  // = Vcc - V0. IbTyp is then 62.5 uA and RbDyn 400 ohms.
  const BjtDesign d = Design(0);
  const CollectorFeedbackResistors r = DesignCollectorFeedback(d);
  const StabilityFactors s = CollectorFeedbackStability(d, r);
  // SHfe = X U / D^2.
  const double X = d.RbDyn + r.RB + r.RC;
  // The 81 is 1 + the typical hFE. With RB 19520 and RC 138.27, X is about 20058 and D about
  // 31120, so SHfe is 20058 * 1.945 / 31120^2, or about 4.03E-05 A per unit of gain.
  const double D = d.RbDyn + r.RB + 81.0 * r.RC;
  EXPECT_NEAR(s.SHfe, X * (d.Vcc - d.V0) / (D * D), 1e-15);
  EXPECT_GT(s.SIcbo, 0);
}

// Two separate ways to a negative RB: Vce 0.5 V is below Vbe, so the voltage across RB is -0.28 V,
// while 100 uA of leakage gives 8.1 mA against an Ic of 5 mA, so the base current itself is
// negative.
TEST(CollectorFeedback, SignsComeOutAsComputed) {
  // The formulas give negative values unchanged; the analysis refuses them.
  EXPECT_LT(DesignCollectorFeedback(Design(0.1e-6, 0.5)).RB, 0);
  const BjtDesign leaky = Design(100e-6);
  EXPECT_NEAR(leaky.IbTyp, -38.75e-6, 1e-12);
  EXPECT_NEAR(DesignCollectorFeedback(leaky).RB, -31484, 1);
}

// The maximum gain column's own base current can be exactly zero while the
// design's is positive: Ic 1.51 mA = (1 + 150) * 10 uA. The closed form's own
// trap catches it (no inf reaches the grid).
TEST(FeedbackNetworks, ZeroCellBaseCurrentIsTrappedInEveryForm) {
  // Both currents are written as quotients because the case depends on Ic - (1 + 150) * Icbo being
  // exactly zero in double arithmetic; a rounding remainder would give a huge finite quotient and
  // no trap.
  const double Ic = 1.51 / 1000;
  const double Icbo = 10 / 1000000.0;
  const NetworkIcResult cases[] = {
      CollectorFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 1000.0f, 100.0f),
      VoltageFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 2000.0f, 1500.0f, 100.0f),
      EmitterFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 100.0f, 2000.0f, 3000.0f),
  };
  for (const NetworkIcResult& v : cases) {
    EXPECT_EQ(v.failure, kDivisionByZero);
    EXPECT_EQ(v.amperes, 0.0);
  }
  // The current-source form traps statement by statement: N1 and D1 fail and
  // stay 0, so the result is hFE (-N2) / D2 + L.
  const float RB = 10000, RB1 = 900, RB2 = 3000, RC = 120;
  // With these values N2 is (0.1812 - 2.7) * 3000 = -7556.4 and D2 is 19020 * 3000, so a result of
  // about 21.4 mA comes back together with the failure code. A caller therefore cannot take a
  // nonzero current as a sign of success.
  const NetworkIcResult v = VfbCurrentSourceIc(Ic, 2.7, 150, Icbo, 0.78, RB, RB1, RB2, RC);
  EXPECT_EQ(v.failure, kDivisionByZero);
  const double N2 = ((1 + 150) * Icbo * RC - 2.7) * RB2;
  const double D2 = (RC * 150.0 + RC + RB1) * RB2;
  EXPECT_DOUBLE_EQ(v.amperes, 150 * (-N2) / D2 + (1 + 150) * Icbo);
  // The control case: at hFE 80 the same currents leave (1.51 - 0.81) mA / 80 = 8.75 uA of base
  // current, so the trap must stay quiet.
  EXPECT_EQ(CollectorFeedbackIc(Ic, 2.7, 80, Icbo, 0.78, 1000.0f, 100.0f).failure, 0);
}

// ------------------------------------------- voltage feedback, current source

TEST(VfbCurrentSource, DesignedResistors) {
  const VfbCurrentSourceDesign r = DesignVfbCurrentSource(Design());
  // The design runs from the divider outwards: VRB2 = 0.75 * 2 V and IRB2 = 0.1 * 5 mA give RB2 =
  // 3000. RB1 carries IRB2 plus the base current across the remaining 0.5 V, RC carries all three
  // currents across 0.7 V, and RB drops VRB2 - Vbe = 0.72 V at the base current.
  EXPECT_EQ(FormatValue(r.VRB2, "0.00", "."), "1.50");
  EXPECT_EQ(FormatValue(r.IRB2 * 1000, "0.000", "."), "0.500");
  EXPECT_NEAR(r.RB2, 3000, 1e-3);
  EXPECT_NEAR(r.RC, 125.845, 0.001);
  EXPECT_NEAR(r.RB1, 889.049, 0.001);
  EXPECT_NEAR(r.RB, 11538.69, 0.01);
  const BjtDesign d = Design();
  // Feeding the designed resistors back into the closed form must reproduce the design current,
  // which ties the two functions to the same circuit equations.
  EXPECT_EQ(Ma(VfbCurrentSourceIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RB, r.RB1, r.RB2, r.RC).amperes,
               "0.000"),
            "5.000");
}

TEST(VfbCurrentSource, DesignEdges) {
  BjtDesign d = Design();
  d.VRB2Mult = 1;  // the whole of Vce across RB2
  // RB1 drops Vce - VRB2, which is exactly zero at a multiplier of 1, so an exact comparison is
  // right here.
  EXPECT_EQ(DesignVfbCurrentSource(d).RB1, 0.0f);
  // VRB2 below Vbe: RB negative, the others as designed.
  const VfbCurrentSourceDesign r = DesignVfbCurrentSource(Design(0.1e-6, 1));
  EXPECT_NEAR(r.RB, -480.78, 0.01);
  EXPECT_NEAR(r.RB1, 444.5, 0.1);
  EXPECT_NEAR(r.RB2, 1500, 1e-3);
  EXPECT_NEAR(r.RC, 305.6, 0.1);
}

// ---------------------------------------------------------- voltage feedback

TEST(VoltageFeedback, DesignedResistorsAndNetworkIc) {
  const BjtDesign d = Design();
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d);
  // There is no separate base resistor here, so RB2 sits directly across the junction: 0.78 V /
  // 0.5 mA = 1560 ohms. RB1 carries IRB2 plus the base current across Vce - Vbe: 1.22 V / 562.4 uA
  // = 2169.279 ohms.
  EXPECT_EQ(FormatValue(r.RB2, "0.", "."), "1560.");
  EXPECT_NEAR(r.RB1, 2169.279, 0.001);
  EXPECT_NEAR(r.RC, 125.845, 0.001);
  struct Row {
    double hFE;
    const char* ma;
  };
  for (const Row& row : {Row{50, "4.533"}, Row{80, "5.000"}, Row{150, "5.436"}}) {
    SCOPED_TRACE(row.hFE);
    EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe, r.RB1, r.RB2, r.RC).amperes,
                 "0.000"),
              row.ma);
  }
  EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, 2200, 1600, 130).amperes, "0.000"),
            "4.934");
}

// At 10 uA the leakage takes 0.81 mA of the 5 mA, enough to move RB1 from 2169 to 2209 ohms. A
// leakage term left out of either the design or the closed form would show as a current other than
// 5.000 mA.
TEST(VoltageFeedback, LargeLeakageStillMeetsTheDesignCurrent) {
  const BjtDesign d = Design(10e-6);
  EXPECT_NEAR(d.IbTyp, 52.375e-6, 1e-12);
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d);
  EXPECT_NEAR(r.RB1, 2208.64, 0.01);
  EXPECT_NEAR(r.RC, 126.07, 0.01);
  EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RB1, r.RB2, r.RC).amperes, "0.000"),
            "5.000");
}

TEST(VoltageFeedback, FactorsAgreeWithTheCompactForm) {
  // The term-by-term sums against k = 1 + (RC + RB1) / RB2 and
  // G = (RC + RB1)(1 + rb / RB2) + rb.
  const BjtDesign d = Design(2e-6);
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d);
  const double h = 80, rb = d.RbDyn, RC = r.RC, RB1 = r.RB1, RB2 = r.RB2;
  const double k = 1 + (RC + RB1) / RB2;
  const double G = (RC + RB1) * (1 + rb / RB2) + rb;
  const double D = RC + G / h;
  // Ic is N / D in this form. Here k is about 2.476, G 3326 and D 167.5, so N / D is 0.8373 /
  // 167.5, the design's 5 mA. The three expected factors are the partial derivatives of that
  // quotient.
  const double N = d.Vcc - k * d.V0 + d.Icbo * (1 + 1 / h) * G;
  const StabilityFactors s = VoltageFeedbackStability(d, r);
  EXPECT_NEAR(s.SIcbo, (1 + 1 / h) * G / D, 1e-9);
  EXPECT_NEAR(s.SVbe, -k / D, 1e-12);
  // The quotient rule in h: both N and D contain G / h, so each contributes a derivative with -G /
  // h^2. The first term comes from the leakage in N, the second from D.
  EXPECT_NEAR(s.SHfe, (-d.Icbo * G / (h * h)) / D - N * (-G / (h * h)) / (D * D), 1e-14);
}

// ---------------------------------------------------------- emitter feedback

TEST(EmitterFeedback, DesignedResistors) {
  const BjtDesign d = Design();
  const EmitterFeedbackDesign r = DesignEmitterFeedback(d);
  // RE takes the drop that RC has in the other networks, 0.7 V at Ic plus base current. The base
  // then sits at 0.7 + 0.78 = 1.48 V, so RB2 is 1.48 V / 0.5 mA = 2960 ohms and RB1 drops the
  // remaining 1.22 V.
  EXPECT_NEAR(r.RE, 138.2744, 1e-4);
  EXPECT_NEAR(r.RB2, 2960, 1e-3);
  EXPECT_NEAR(r.RB1, 2169.279, 0.001);
  EXPECT_EQ(Ma(EmitterFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RE, r.RB1, r.RB2).amperes, "0.000"),
            "5.000");
  // RE takes the whole of Vcc - Vce whatever the divider rule.
  BjtDesign other = d;
  other.IRB2Mult = 7;
  // Exact equality is intended: the multiplier must not enter the RE calculation at all, not even
  // as a rounding difference.
  EXPECT_EQ(DesignEmitterFeedback(other).RE, r.RE);
  EXPECT_LT(DesignEmitterFeedback(Design(0.1e-6, 0.5)).RB1, 0);
}

TEST(EmitterFeedback, FactorsAgreeWithTheCompactForm) {
  const BjtDesign d = Design(2e-6);
  const EmitterFeedbackDesign r = DesignEmitterFeedback(d);
  const double h = 80, rb = d.RbDyn, RE = r.RE, RB1 = r.RB1, RB2 = r.RB2;
  const double k = 1 + RB1 / RB2;
  // Ic is again N / D, but RE appears multiplied by k in both G and D, because its voltage is seen
  // through the base divider. The derivatives below follow the same pattern as for voltage
  // feedback.
  const double G = k * rb + k * RE + RB1;
  const double D = G / h + k * RE;
  const double N = d.Vcc - k * d.V0 + d.Icbo * (1 + 1 / h) * G;
  const StabilityFactors s = EmitterFeedbackStability(d, r);
  EXPECT_NEAR(s.SIcbo, (1 + 1 / h) * G / D, 1e-9);
  EXPECT_NEAR(s.SVbe, -k / D, 1e-12);
  EXPECT_NEAR(s.SHfe, (-d.Icbo * G / (h * h)) / D - N / (D * D) * (-G / (h * h)), 1e-14);
}

// ================================================ whole runs of the analysis

BjtBiasInputs FeedbackDefaults() {
  // The fields hold text as typed into the boxes, in window units: Ic in mA and Icbo in uA.
  // Triples run minimum, typical, maximum, and tests override single entries of the returned copy.
  BjtBiasInputs in;
  in.vcc = "2.7";
  in.ic = "5";
  in.vce = "2";
  in.hfe = {"50", "80", "150"};
  in.icbo = "0.1";
  in.theta = "300";
  in.tcase = {"-25", "25", "65"};
  in.vbe = "0.78";
  in.hfeTempCo = "0.5";
  in.vbeTempCo = "-2";
  in.icboFactor = "2";
  in.vrb2Mult = "0.75";
  in.irb2Mult = "0.1";
  return in;
}

BjtSettings FeedbackSettings(bool useStd) {
  BjtSettings s;
  s.useStdValues = useStd;
  s.tolerance = 5;
  s.tjMaxTrip = 150;
  return s;
}

using Grid = std::array<std::array<std::string, 3>, 3>;

// One worked run: the network and rounding setting that go in, and the caption text expected out.
// The network is held as a function and called inside the test body, so building this table does
// not construct any network.
struct WorkedNetwork {
  const char* name;
  const BjtNetwork& (*network)();
  bool useStd;
  std::vector<ResistorShown> resistors;
  // In the order Icbo, Vbe, hFE.
  std::array<std::string, 3> factors;
  // Rows follow the case temperature and columns the gain, so the centre cell is 25 degrees at hFE
  // 80. That cell is a little above the network's Ic at the design point (5.06 against 5.00 mA for
  // the designed collector feedback) because the junction runs warmer than its case.
  Grid cells;
  // Changes in mA from Icbo, Vbe and hFE, then their total; summing the rounded parts can differ
  // from the total in the last digit, as 1.073 against 1.074 does for the standard current source.
  std::array<std::string, 4> delta;
  // The ratio is the hottest, highest-gain cell over the coldest, lowest-gain one: 8.71 / 2.91 =
  // 3.0. The expected tjMax values agree with Tc max + theta * Vce * largest Ic: 65 + 300 * 2 V *
  // 8.71 mA = 70.2.
  std::string tjMax, ratio, icc;
  ExtraResults extra;
};

class WorkedRun : public LibraryTest, public ::testing::WithParamInterface<WorkedNetwork> {};

TEST_P(WorkedRun, ReproducesTheDesignAndItsAnalysis) {
  const WorkedNetwork& w = GetParam();
  const BjtBiasRun run = RunBjtBias(FeedbackDefaults(), w.network(), FeedbackSettings(w.useStd));
  ASSERT_FALSE(run.bad);
  const BjtBiasCaptions& c = run.captions;
  // An assertion rather than an expectation, because the loop below indexes both lists up to the
  // expected size.
  ASSERT_EQ(c.resistors.size(), w.resistors.size());
  for (std::size_t i = 0; i < w.resistors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.resistors[i].value, w.resistors[i].value);
    EXPECT_EQ(c.resistors[i].units, w.resistors[i].units);
  }
  EXPECT_EQ(c.stabilityFactors, w.factors);
  EXPECT_EQ(c.icCells, w.cells);
  EXPECT_EQ(c.deltaIc, w.delta);
  EXPECT_EQ(c.tjMax, w.tjMax);
  EXPECT_EQ(c.icMaxMin, w.ratio);
  EXPECT_EQ(c.icc, w.icc);
  EXPECT_EQ(c.extra.VRB2, w.extra.VRB2);
  EXPECT_EQ(c.extra.IRB2, w.extra.IRB2);
  EXPECT_TRUE(run.status.panel1.visible);
  EXPECT_EQ(run.status.panel1.text, "Normal");
  EXPECT_EQ(run.status.panel1.light, "grn");
  EXPECT_FALSE(run.status.panel2.visible);
  EXPECT_FALSE(run.status.panel3.visible);
}

// Designed values appear in whole ohms with the pattern's trailing point, standard values in
// scaled units, so the unit text differs too. The delta figures agree with a junction rise of 43
// degrees (65 + 300 * 10 mW - 25): for the first row hFE grows by 0.5 % * 43 of 80, or 17.2, and
// 17.2 * 4.03E-05 A is 0.693 mA.
const WorkedNetwork kWorkedNetworks[] = {
    {"CollectorFeedbackDesigned", CollectorFeedbackNetwork, false,
     {{"19552.", "Ohms"}, {"138.", "Ohms"}},
     {"5.22E+01", "-2.57E-03", "4.03E-05"},
     {{{"2.91", "4.00", "5.42"}, {"3.67", "5.06", "7.20"}, {"4.38", "6.01", "8.71"}}},
     {"0.098", "0.221", "0.693", "1.012"}, "70.2", "3.0", "5.06", {}},
    {"CollectorFeedbackStandard", CollectorFeedbackNetwork, true,
     {{"20", "kOhm"}, {"130", "Ohm"}},
     {"5.38E+01", "-2.59E-03", "4.18E-05"},
     {{{"2.88", "4.00", "5.51"}, {"3.67", "5.10", "7.34"}, {"4.39", "6.08", "8.90"}}},
     {"0.101", "0.222", "0.719", "1.042"}, "70.3", "3.1", "5.38", {}},
    {"VfbCurrentSourceDesigned", VfbCurrentSourceNetwork, false,
     {{"11539.", "Ohms"}, {"889.", "Ohms"}, {"3000.", "Ohms"}, {"126.", "Ohms"}},
     {"5.09E+01", "-3.96E-03", "3.92E-05"},
     {{{"2.83", "3.89", "5.22"}, {"3.72", "5.07", "7.09"}, {"4.52", "6.11", "8.68"}}},
     {"0.095", "0.340", "0.675", "1.110"}, "70.2", "3.1", "5.56", {"1.50", "0.500"}},
    {"VfbCurrentSourceStandard", VfbCurrentSourceNetwork, true,
     {{"12", "kOhm"}, {"910", "Ohm"}, {"3", "kOhm"}, {"130", "Ohm"}},
     {"5.11E+01", "-3.83E-03", "3.77E-05"},
     {{{"2.70", "3.72", "5.01"}, {"3.56", "4.86", "6.81"}, {"4.34", "5.86", "8.34"}}},
     {"0.095", "0.329", "0.649", "1.074"}, "70.0", "3.1", "5.38", {"1.50", "0.500"}},
    {"VoltageFeedbackDesigned", VoltageFeedbackNetwork, false,
     {{"2169.", "Ohms"}, {"1560.", "Ohms"}, {"126.", "Ohms"}},
     {"1.99E+01", "-1.48E-02", "1.54E-05"},
     {{{"2.96", "3.32", "3.50"}, {"4.63", "5.11", "5.56"}, {"6.01", "6.58", "7.24"}}},
     {"0.037", "1.273", "0.264", "1.575"}, "69.3", "2.4", "5.56", {"", "0.500"}},
    {"VoltageFeedbackStandard", VoltageFeedbackNetwork, true,
     {{"2.2", "kOhm"}, {"1.6", "kOhm"}, {"130", "Ohm"}},
     {"1.96E+01", "-1.43E-02", "1.49E-05"},
     {{{"2.95", "3.31", "3.49"}, {"4.58", "5.04", "5.48"}, {"5.91", "6.46", "7.11"}}},
     {"0.037", "1.232", "0.256", "1.525"}, "69.3", "2.4", "5.38", {"", "0.500"}},
    {"EmitterFeedbackDesigned", EmitterFeedbackNetwork, false,
     {{"138.", "Ohms"}, {"2169.", "Ohms"}, {"2960.", "Ohms"}},
     {"1.13E+01", "-6.22E-03", "8.71E-06"},
     {{{"4.01", "4.25", "4.37"}, {"4.74", "5.05", "5.32"}, {"5.35", "5.71", "6.10"}}},
     {"0.021", "0.535", "0.150", "0.706"}, "68.7", "1.5", "5.61", {"", "0.500"}},
    {"EmitterFeedbackStandard", EmitterFeedbackNetwork, true,
     {{"130", "Ohm"}, {"2.2", "kOhm"}, {"3", "kOhm"}},
     {"1.20E+01", "-6.56E-03", "9.71E-06"},
     {{{"4.19", "4.46", "4.60"}, {"4.97", "5.32", "5.62"}, {"5.62", "6.02", "6.46"}}},
     {"0.022", "0.564", "0.167", "0.753"}, "68.9", "1.5", "5.88", {"", "0.500"}},
};

// The generator turns the name field into the test name, so names must be unique within the table
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FeedbackNetworks, WorkedRun, ::testing::ValuesIn(kWorkedNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- the extra checks

struct ExtraCase {
  const char* name;
  const BjtNetwork& (*network)();
  const char* tcaseMax;
  const char* vrb2;
  const char* irb2;
  const char* vbe;
  bool passes;
  BjtBox box;  // the box reported when it does not pass
  const char* message;
};

class ExtraChecks : public LibraryTest, public ::testing::WithParamInterface<ExtraCase> {};

TEST_P(ExtraChecks, OrderBoundsAndMessages) {
  const ExtraCase& e = GetParam();
  // Everything not overridden below stays at a valid default, so a refusal can come only from the
  // four boxes the row controls.
  BjtBiasInputs in = FeedbackDefaults();
  in.tcase[2] = e.tcaseMax;
  in.vrb2Mult = e.vrb2;
  in.irb2Mult = e.irb2;
  in.vbe = e.vbe;
  const BjtBiasRun run = RunBjtBias(in, e.network(), FeedbackSettings(false));
  if (e.passes) {
    // The message is streamed only when the expectation fails, which is when run.bad holds a value
    // to dereference.
    EXPECT_FALSE(run.bad) << run.bad->message;
    return;
  }
  ASSERT_TRUE(run.bad);
  // A run reports a single box, so rows with several bad entries pin the order in which the boxes
  // are checked.
  EXPECT_EQ(run.bad->box, e.box);
  EXPECT_EQ(run.bad->message, e.message);
  // Nothing was computed.
  EXPECT_TRUE(run.captions.resistors.empty());
  EXPECT_FALSE(run.status.panel1.visible);
}

// The multipliers' upper limits are inclusive, with 1 and 100 passing and 1.01 and 100.5 refused,
// while zero and negative entries get different messages. Messages are compared character for
// character, including the double spaces.
const ExtraCase kExtra[] = {
    // Window 3: the voltage rule, then the current rule.
    {"VrbAtOnePasses", VfbCurrentSourceNetwork, "65", "1", "100", "0.78", true, {}, ""},
    {"VrbZero", VfbCurrentSourceNetwork, "65", "0", "0.1", "0.78", false, BjtBox::VRB2Mult,
     "Input cannot be zero"},
    {"VrbTooHigh", VfbCurrentSourceNetwork, "65", "1.01", "0.1", "0.78", false, BjtBox::VRB2Mult,
     "Input value too high.  Must be <  1"},
    {"VrbNegative", VfbCurrentSourceNetwork, "65", "-0.5", "0.1", "0.78", false, BjtBox::VRB2Mult,
     "Input value too low. Must be >  0"},
    {"VrbBeforeIrb", VfbCurrentSourceNetwork, "65", "2", "0", "0.78", false, BjtBox::VRB2Mult,
     "Input value too high.  Must be <  1"},
    {"IrbTooHighWindow3", VfbCurrentSourceNetwork, "65", "0.75", "100.5", "0.78", false,
     BjtBox::IRB2Mult, "Input value too high.  Must be <  100"},
    {"TcaseBeforeVrb", VfbCurrentSourceNetwork, "0", "0", "0", "0.78", false, BjtBox::TcaseMax,
     "Input cannot be zero"},
    // Windows 4 and 5: the current rule between Tc max and Vbe.
    {"IrbAtHundredPasses", VoltageFeedbackNetwork, "65", "", "100", "0.78", true, {}, ""},
    {"IrbZero", VoltageFeedbackNetwork, "65", "", "0", "0.78", false, BjtBox::IRB2Mult,
     "Input cannot be zero"},
    {"IrbBlank", VoltageFeedbackNetwork, "65", "", "", "0.78", false, BjtBox::IRB2Mult,
     "Input not optional"},
    {"IrbBeforeVbe", VoltageFeedbackNetwork, "65", "", "100.5", "9", false, BjtBox::IRB2Mult,
     "Input value too high.  Must be <  100"},
    {"TcaseBeforeIrb", EmitterFeedbackNetwork, "300", "", "100.5", "0.78", false, BjtBox::TcaseMax,
     "Input value too high.  Must be <  200"},
    {"IrbNegative", EmitterFeedbackNetwork, "65", "", "-1", "0.78", false, BjtBox::IRB2Mult,
     "Input value too low. Must be >  0"},
    // The collector feedback window has no extra box: its multipliers are
    // never read.
    {"CollectorFeedbackIgnoresMultipliers", CollectorFeedbackNetwork, "65", "x", "", "0.78", true,
     {}, ""},
};

INSTANTIATE_TEST_SUITE_P(FeedbackNetworks, ExtraChecks, ::testing::ValuesIn(kExtra),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------- designs that cannot be built

struct Refused {
  const char* name;
  const BjtNetwork& (*network)();
  const char* vce;
  const char* vrb2;
  const char* icbo;
  const char* resistor;
  // Used only to build the expected panel text, so it has to match the computed value just to the
  // digits that text shows.
  double ohms;
};

class RefusedDesign : public LibraryTest, public ::testing::WithParamInterface<Refused> {};

// A resistor at or below zero ohms lights red, naming it, with no result: it
// is neither rounded to a standard value nor analysed.
TEST_P(RefusedDesign, NamesTheResistorAndShowsNothing) {
  const Refused& r = GetParam();
  BjtBiasInputs in = FeedbackDefaults();
  in.vce = r.vce;
  in.vrb2Mult = r.vrb2;
  in.icbo = r.icbo;
  // Both settings must give the same refusal, with the unrounded value in the message, which shows
  // that the check comes before any choice of a standard value.
  for (bool useStd : {false, true}) {
    SCOPED_TRACE(useStd);
    const BjtBiasRun run = RunBjtBias(in, r.network(), FeedbackSettings(useStd));
    ASSERT_FALSE(run.bad);
    EXPECT_TRUE(run.captions.resistors.empty());
    EXPECT_EQ(run.captions.icCells[1][1], "");
    EXPECT_EQ(run.captions.icc, "");
    EXPECT_TRUE(run.status.panel3.visible);
    EXPECT_EQ(run.status.panel3.light, "red");
    EXPECT_EQ(run.status.panel3.text, ResistorNotPositiveText(r.resistor, r.ohms, ".") + "   ");
    EXPECT_FALSE(run.status.panel1.visible);
  }
}

// Apart from the leakage row, each case makes a voltage drop negative while the base current stays
// positive. In the leakage row the drop is a normal 1.22 V and the base current is -38.75 uA.
const Refused kRefused[] = {
    {"CollectorFeedbackVceBelowVbe", CollectorFeedbackNetwork, "0.5", "0.75", "0.1", "RB", -4487.27},
    {"CollectorFeedbackLeakage", CollectorFeedbackNetwork, "2", "0.75", "100", "RB", -31483.871},
    {"CurrentSourceVrb2BelowVbe", VfbCurrentSourceNetwork, "1", "0.75", "0.1", "RB", -480.782},
    {"VoltageFeedbackVceBelowVbe", VoltageFeedbackNetwork, "0.5", "0.75", "0.1", "RB1", -497.6},
    {"EmitterFeedbackVceBelowVbe", EmitterFeedbackNetwork, "0.5", "0.75", "0.1", "RB1", -497.6},
};

INSTANTIATE_TEST_SUITE_P(FeedbackNetworks, RefusedDesign, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole of Vce across RB2 makes RB1 a wire of 0 ohms, shown and analysed
// like any other resistor; only below 0 ohms is it refused.
class WireRun : public LibraryTest {};

TEST_F(WireRun, CurrentSourceTakesRB1AsAWire) {
  BjtBiasInputs in = FeedbackDefaults();
  in.vrb2Mult = "1";
  for (bool useStd : {false, true}) {
    SCOPED_TRACE(useStd);
    const BjtBiasRun run = RunBjtBias(in, VfbCurrentSourceNetwork(), FeedbackSettings(useStd));
    ASSERT_FALSE(run.bad);
    ASSERT_EQ(run.captions.resistors.size(), 4u);
    EXPECT_EQ(run.captions.resistors[1].value, useStd ? "0" : "0.");
    // Resistors are listed as RB, RB1, RB2, RC, so index 1 is RB1. Exact zero is expected with
    // both settings: rounding to standard values must leave the wire alone.
    EXPECT_EQ(run.working.resistors[1], 0.0f);
    for (const auto& row : run.captions.icCells)
      for (const std::string& cell : row) EXPECT_FALSE(cell.empty());
    EXPECT_FALSE(run.captions.icc.empty());
    EXPECT_EQ(run.captions.extra.VRB2, "2.00");
    EXPECT_TRUE(run.status.panel1.visible) << run.status.panel3.text;
  }

  // Leakage above the design current drives RB1 below zero, with RB still
  // above it: refused, naming RB1.
  in = FeedbackDefaults();
  in.vce = "1";
  // 81 * 654 uA is 52.97 mA, so the base current is about -599.7 uA. RB is then -0.03 V over a
  // negative current, about +50 ohms, while RB1 is 0.25 V / (500 - 599.7) uA, about -2508 ohms.
  in.icbo = "654";
  const BjtBiasRun refused = RunBjtBias(in, VfbCurrentSourceNetwork(), FeedbackSettings(false));
  ASSERT_FALSE(refused.bad);
  EXPECT_TRUE(refused.captions.resistors.empty());
  EXPECT_EQ(refused.status.panel3.light, "red");
  // The working values are kept after a refusal although the captions are empty, which lets the
  // test check the signs and build the message from the computed RB1.
  ASSERT_EQ(refused.working.resistors.size(), 4u);
  EXPECT_GT(refused.working.resistors[0], 0.0f);
  EXPECT_EQ(refused.status.panel3.text, ResistorNegativeText("RB1", refused.working.resistors[1], ".") + "   ");
  EXPECT_NE(refused.status.panel3.text.find("RB1 would be -"), std::string::npos);
}

// ------------------------------------------------------ failures of a run

struct NetworkRow {
  const char* name;
  const BjtNetwork& (*network)();
  // The text differs by network, so the test also proves that the failure is reported under the
  // right closed form.
  const char* icTrapText;
};

const NetworkRow kNetworks[] = {
    {"CollectorFeedback", CollectorFeedbackNetwork, "Error B2/1-11  Division by zero"},
    {"VfbCurrentSource", VfbCurrentSourceNetwork, "Error B3/1-11  Division by zero"},
    {"VoltageFeedback", VoltageFeedbackNetwork, "Error B4/1-11  Division by zero"},
    {"EmitterFeedback", EmitterFeedbackNetwork, "Error B5/1-11  Division by zero"},
};

class RunFailures : public LibraryTest, public ::testing::WithParamInterface<NetworkRow> {};

// A zero design base current (Ic = (1 + hFE typ) Icbo exactly) is a failure
// of the arithmetic: every result is cleared and only the math-error panel
// shows, whichever step of the network would have divided by it.
TEST_P(RunFailures, ZeroDesignBaseCurrentClearsEveryResult) {
  BjtBiasInputs in = FeedbackDefaults();
  // 0.81 mA is 81 * 10 uA, so the typical base current vanishes and the design itself cannot be
  // completed.
  in.ic = "0.81";
  in.icbo = "10";
  const BjtBiasRun run = RunBjtBias(in, GetParam().network(), FeedbackSettings(false));
  ASSERT_FALSE(run.bad);
  EXPECT_TRUE(run.fields.SkipStatusUpdate);
  EXPECT_TRUE(run.captions.resistors.empty());
  EXPECT_EQ(run.captions.icCells, Grid{});
  EXPECT_EQ(run.captions.stabilityFactors[0], "");
  EXPECT_EQ(run.captions.tjMax, "");
  EXPECT_EQ(run.captions.extra.IRB2, "");
  EXPECT_TRUE(run.status.panel2.visible);
  EXPECT_EQ(run.status.panel2.text, "Unexpected math error (016) ");
  EXPECT_EQ(run.status.panel2.light, "red");
  EXPECT_FALSE(run.status.panel1.visible);
  EXPECT_FALSE(run.status.panel3.visible);
  EXPECT_FALSE(run.status.bannerVisible);
}

// The maximum gain column's base current alone is zero (Ic 1.51 mA =
// (1 + 150) * 10 uA): the network's own trap records it, the table is
// completed, and the red panel names the closed form's code.
TEST_P(RunFailures, CellTrapCompletesTheTableInRed) {
  BjtBiasInputs in = FeedbackDefaults();
  // At the typical gain 8.75 uA of base current remains, so the resistors can be designed; the
  // zero arises later, when the hFE 150 column is worked out.
  in.ic = "1.51";
  in.icbo = "10";
  const BjtBiasRun run = RunBjtBias(in, GetParam().network(), FeedbackSettings(false));
  ASSERT_FALSE(run.bad);
  EXPECT_TRUE(run.fields.ErrorFlag);
  EXPECT_EQ(run.fields.ErrorText, GetParam().icTrapText);
  EXPECT_TRUE(run.status.panel3.visible);
  EXPECT_EQ(run.status.panel3.text, std::string(GetParam().icTrapText) + "   ");
  for (const auto& row : run.captions.icCells) {
    for (const std::string& cell : row) EXPECT_NE(cell, "") << "every cell is written";
  }
  EXPECT_NE(run.captions.icc, "");
  // Looks at the last sound alone, so others may come before it in the list.
  EXPECT_EQ(run.status.sounds.back(), "laser.wav");
}

INSTANTIATE_TEST_SUITE_P(FeedbackNetworks, RunFailures, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rafton::bias
