/*
 * Exercises two RFIC bias designs, voltage biased through a choke and current biased through
 * Rbias, from box texts to formatted captions, cell outlines, status panels and sounds. A run
 * either names a refused box, with empty captions and hidden panels, or goes on to the design; the
 * voltage design also has a math error path that is not a refusal. The caller owns the fields
 * object a run writes to: the voltage tests make a fresh one for each run, while the current-bias
 * fixture reuses one within a test. Captions are compared as text, so rounding and padding count.
 */
#include "bias/rfic_bias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "library/number_format.h"

#include "support/library_fixture.h"

using namespace rafton::bias;

namespace {

// Trims the leading blanks of the display patterns.
std::string T(const std::string& s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

VBiasInputs VDefaults() {
  // At 834 MHz and 50 ohms, a loss of 0.1 dB per element asks for a coupling reactance of 15.3
  // ohms, or 12.50 pF, and a choke reactance of 164 ohms, or 31.26 nH.
  VBiasInputs in;
  in.freqLow = "834";
  in.freqHigh = "1910";
  in.z0 = "50";
  in.stageGain = "17";
  return in;
}

IBiasInputs IDefaults() {
  // Rbias drops Vs - Vd typ at the wanted current: (12 - 5.5) / 0.06 = 108.33 ohms. Vd holds at 25
  // °C and drifts by -8 mV per °C, so at 85 °C a device sits 0.48 V lower and draws more.
  IBiasInputs in;
  in.freqLow = "450";
  in.z0 = "50";
  in.rfc = "350";
  in.vs = "12";
  in.vdMax = "6.6";
  in.vdTyp = "5.5";
  in.vdMin = "4.4";
  in.dVdT = "-8";
  in.theta = "125";
  in.tempLow = "-25";
  in.tempHigh = "85";
  in.idTyp25 = "60";
  return in;
}

BiasSettings RficSettings(bool useStd) {
  BiasSettings s;
  s.useStdValues = useStd;
  s.tolerance = 5;
  // The bypass reactance is Z0 over this ratio: 50 / 200 = 0.25 ohm, which is 763.3 pF at 834 MHz.
  s.bypassRatio = 200;
  return s;
}

class VBiasTest : public LibraryTest {};
class IBiasTest : public LibraryTest {
 protected:
  // tjMax is the number compared, while the message text is fixed at 150, so a caution at another
  // limit still says 150.
  IBiasRun Run(const IBiasInputs& in, bool useStd = true, double tjMax = 150) {
    return RunCurrentBias(in, RficSettings(useStd), tjMax, [] { return std::string("150"); }, fields);
  }
  // Shows the latest run of the current test; GoogleTest builds a new fixture for the next one.
  IBiasFields fields;
};

}  // namespace

// ------------------------------------------------------------ voltage biased

TEST_F(VBiasTest, WorkedDesignsInBothModesAndWithCapacitorsSwitchedOut) {
  struct Case {
    bool useStd, cin, cout;
    const char *C, *CUnits, *Rfc, *RfcUnits, *Cb, *CbUnits;
    const char *cap1, *rfc1, *tot1, *gain1, *cap2, *rfc2, *tot2, *gain2, *f3, *f3Units;
  };
  // A switched-out capacitor keeps its value caption but leaves the loss sums; with both out, the
  // loss cell is blank in exact mode and 0.00 with standard values. F3dB is where the total loss
  // reaches 3 dB: three equal elements at 1 dB each give 250.14 MHz, two at 1.5 dB give 198.17,
  // and the choke alone gives 127.59. Totals are rounded after summing, so 0.19 and 0.11 make
  // 0.29.
  const Case cases[] = {
      {false, true, true, "12.50", "pF", "31.26", "nH", "763.3", "pF", "0.20", "0.10", "0.30", "16.70", "0.04", "0.02",
       "0.06", "16.94", "250.14", "MHz"},
      {false, false, true, "12.50", "pF", "31.26", "nH", "763.3", "pF", "0.10", "0.10", "0.20", "16.80", "0.02", "0.02",
       "0.04", "16.96", "198.17", "MHz"},
      {false, false, false, "12.50", "pF", "31.26", "nH", "763.3", "pF", "", "0.10", "0.10", "16.90", "", "0.02", "0.02",
       "16.98", "127.59", "MHz"},
      {true, true, true, "13", "pF", "30", "nH", "750", "pF", "0.19", "0.11", "0.29", "16.71", "0.04", "0.02", "0.06",
       "16.94", "260.65", "MHz"},
      {true, false, false, "13", "pF", "30", "nH", "750", "pF", "0.00", "0.11", "0.11", "16.89", "0.00", "0.02", "0.02",
       "16.98", nullptr, "MHz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.useStd ? "std" : "exact") + (c.cin ? " cin" : "") + (c.cout ? " cout" : ""));
    VBiasInputs in = VDefaults();
    in.cinIncluded = c.cin;
    in.coutIncluded = c.cout;
    VBiasFields f;
    const VBiasRun run = RunVoltageBias(in, RficSettings(c.useStd), f);
    ASSERT_FALSE(run.bad);
    const VBiasCaptions& o = run.captions;
    EXPECT_EQ(T(o.Cin), c.C);
    EXPECT_EQ(o.CinUnits, c.CUnits);
    // Both capacitors see the same line and loss target, so one value serves both, whichever is
    // switched in.
    EXPECT_EQ(o.Cout, o.Cin);
    EXPECT_EQ(o.CoutUnits, o.CinUnits);
    EXPECT_EQ(T(o.RFC), c.Rfc);
    EXPECT_EQ(o.RfcUnits, c.RfcUnits);
    EXPECT_EQ(T(o.Cbypass), c.Cb);
    EXPECT_EQ(o.CbUnits, c.CbUnits);
    EXPECT_EQ(T(o.F1CapLoss), c.cap1);
    EXPECT_EQ(T(o.F1rfcLoss), c.rfc1);
    EXPECT_EQ(T(o.F1TotalLoss), c.tot1);
    EXPECT_EQ(T(o.F1OverallGain), c.gain1);
    EXPECT_EQ(T(o.F2CapLoss), c.cap2);
    EXPECT_EQ(T(o.F2rfcLoss), c.rfc2);
    EXPECT_EQ(T(o.F2TotalLoss), c.tot2);
    EXPECT_EQ(T(o.F2OverallGain), c.gain2);
    // A nullptr leaves the value unchecked for that row.
    if (c.f3) {
      EXPECT_EQ(T(o.F3dB), c.f3);
    }
    EXPECT_EQ(o.F3dBUnits, c.f3Units);
    EXPECT_TRUE(run.status.panel1.visible);
    EXPECT_EQ(run.status.panel1.text, "Normal ");
    EXPECT_EQ(run.status.panel1.light, "grn");
    EXPECT_FALSE(run.status.panel2.visible);
    EXPECT_TRUE(run.status.bannerVisible);
  }
  // Patterns keep their leading blanks.
  VBiasFields f;
  EXPECT_EQ(RunVoltageBias(VDefaults(), RficSettings(false), f).captions.Cin, "  12.50");
}

TEST_F(VBiasTest, ExactElementsCostTheDesignRuleAtF1ForAnyLineAndOption) {
  // Element reactances scale with Z0, so the loss per element stays at the table value: the two
  // series capacitors cost 2L together and the shunt choke L.
  for (const char* z0 : {"25", "75"}) {
    for (int option = 0; option < 4; ++option) {
      VBiasInputs in = VDefaults();
      in.z0 = z0;
      in.freqHigh = in.freqLow;  // F2 = F1 passes, and both bands agree
      in.lossOption = option;
      VBiasFields f;
      const VBiasRun run = RunVoltageBias(in, RficSettings(false), f);
      ASSERT_FALSE(run.bad);
      const double L = LossPerElementTable()[option];
      EXPECT_EQ(run.captions.F1CapLoss, rafton::FormatValue(2 * L, "  0.00", "."));
      EXPECT_EQ(run.captions.F1rfcLoss, rafton::FormatValue(L, "  0.00", "."));
      EXPECT_EQ(run.captions.F2TotalLoss, run.captions.F1TotalLoss);
      EXPECT_FLOAT_EQ(f.LossPerElement, LossPerElementTable()[option]);
    }
  }
}

TEST_F(VBiasTest, ChecksRefuseBadBoxesInOrderAndClearTheResults) {
  struct Case {
    const char *f1, *f2, *z0, *gain;
    VBox box;
    const char* message;
  };
  // F2 is held against F1, so the F1 box has to be checked first. A nullptr message leaves the
  // wording unchecked.
  const Case cases[] = {
      {"", "1910", "50", "17", VBox::FreqLow, "Input not optional"},
      {"0", "1910", "50", "17", VBox::FreqLow, "Input cannot be zero"},
      {"834", "", "50", "17", VBox::FreqHigh, "Input not optional"},  // a blank F2 is refused
      {"834", "800", "50", "17", VBox::FreqHigh, "Input value too low. Must be >  834"},
      {"834", "1910", "-50", "17", VBox::Z0, nullptr},
      {"834", "1910", "50", "x", VBox::StageGain, "Input must be numeric value"},
      {"834", "1910", "50", "10001", VBox::StageGain, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.f1) + "/" + c.f2 + "/" + c.z0 + "/" + c.gain);
    VBiasInputs in = VDefaults();
    in.freqLow = c.f1;
    in.freqHigh = c.f2;
    in.z0 = c.z0;
    in.stageGain = c.gain;
    VBiasFields f;
    const VBiasRun run = RunVoltageBias(in, RficSettings(true), f);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    if (c.message) {
      EXPECT_EQ(run.bad->message, c.message);
    }
    EXPECT_TRUE(run.captions.Cin.empty());
    EXPECT_TRUE(run.captions.F1OverallGain.empty());
    EXPECT_FALSE(run.status.panel1.visible || run.status.panel2.visible);
  }
  // The gain limits are inclusive, and unlike the frequencies the gain may be zero or negative.
  for (const char* gain : {"-10000", "0", "10000"}) {
    VBiasInputs in = VDefaults();
    in.stageGain = gain;
    VBiasFields f;
    EXPECT_FALSE(RunVoltageBias(in, RficSettings(true), f).bad) << gain;
  }
  VBiasInputs negative = VDefaults();
  negative.stageGain = "-5";
  VBiasFields f;
  // The loss of 0.30 dB is subtracted whatever the sign of the gain.
  EXPECT_EQ(T(RunVoltageBias(negative, RficSettings(false), f).captions.F1OverallGain), "-5.30");
}

TEST_F(VBiasTest, AnUnrepresentableDesignTakesTheMathErrorPathWithResultsCleared) {
  VBiasInputs in = VDefaults();
  // 1e300 GHz is 1e309 Hz, beyond the largest double of about 1.8e308. The text is still a valid
  // positive number and F2 equals F1, so the box checks let it through and the design has to catch
  // it.
  in.freqLow = "1e300";
  in.freqHigh = "1e300";
  in.freqUnitCode = "GHz";
  VBiasFields f;
  const VBiasRun run = RunVoltageBias(in, RficSettings(false), f);
  EXPECT_FALSE(run.bad);
  EXPECT_TRUE(f.ErrorFlag);
  EXPECT_TRUE(run.captions.Cin.empty());
  EXPECT_TRUE(run.captions.F3dB.empty());
  EXPECT_FALSE(run.status.panel1.visible);
  EXPECT_TRUE(run.status.panel2.visible);
  EXPECT_EQ(run.status.panel2.text, kMathError);
  EXPECT_EQ(run.status.panel2.light, "red");
  EXPECT_FALSE(run.status.bannerVisible);
  EXPECT_EQ(run.status.sounds, std::vector<std::string>{"ding.wav"});
}

// ------------------------------------------------------------ current biased

TEST_F(IBiasTest, WorkedDesignWithStandardValues) {
  // The exact 350 nH, 108.33 ohms, 23.17 pF and 1.4 nF move to 5 % standard values, and the grid
  // is worked with those: 6.5 V / 110 ohms gives 59.1 mA where 60 was asked for.
  const IBiasRun run = Run(IDefaults());
  ASSERT_FALSE(run.bad);
  const IBiasCaptions& o = run.captions;
  EXPECT_EQ(o.RfcUsed, "360");
  EXPECT_EQ(o.RfcUsedUnits, "nH");
  EXPECT_EQ(o.Rbias, "110");
  EXPECT_EQ(o.RbiasUnits, "Ohm");
  EXPECT_EQ(o.Cin, "24");
  EXPECT_EQ(o.CinUnits, "pF");
  EXPECT_EQ(o.Cout, "24");
  EXPECT_EQ(o.CoutUnits, "pF");
  EXPECT_EQ(o.Cbypass, "1.5");
  EXPECT_EQ(o.CbUnits, "nF");
  EXPECT_EQ(T(o.BiasLoss), "0.21");
  // Worst case in mW: the lowest Vd, 4.4 V, falls to 3.92 V at 85 °C and leaves 8.08 V across 110
  // ohms.
  EXPECT_EQ(T(o.PdRbias), "593.5");
  // Rows are case temperature, Tj, device power in mW, then Id in mA at Vd min, typ and max. In
  // the 25 °C column, 5.5 V × 59.09 mA = 325.0 mW, and 125 °C/W makes Tj 25 + 40.6 = 65.6.
  const char* expected[6][3] = {{"-25 \u00B0C", "25 \u00B0C", "85 \u00B0C"},
                                {"13.1", "65.6", "129.1"},
                                {"305.0", "325.0", "352.8"},
                                {"65.5", "69.1", "73.5"},
                                {"55.5", "59.1", "63.5"},
                                {"45.5", "49.1", "53.5"}};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(T(o.grid[r][c]), expected[r][c]) << r << "," << c;
  EXPECT_EQ(run.outlines[4][1], CellOutline::Blue);
  EXPECT_TRUE(run.regulationLine);
  EXPECT_EQ(run.status.panel1.text, "Normal ");
  EXPECT_EQ(run.status.panel1.light, "grn");
  EXPECT_FALSE(run.status.panel2.visible);
  EXPECT_TRUE(run.status.bannerVisible);
  EXPECT_TRUE(run.status.sounds.empty());
}

TEST_F(IBiasTest, WorkedDesignWithExactValues) {
  const IBiasRun run = Run(IDefaults(), false);
  ASSERT_FALSE(run.bad);
  const IBiasCaptions& o = run.captions;
  // Exact values keep the pattern's leading blanks, whereas the standard values above come without
  // padding.
  EXPECT_EQ(o.RfcUsed, " 350.00");
  EXPECT_EQ(o.RfcUsedUnits, "nH");
  EXPECT_EQ(o.Rbias, " 108.33");
  EXPECT_EQ(o.Cin, "  23.17");
  EXPECT_EQ(o.CinUnits, "pF");
  EXPECT_EQ(o.Cbypass, "  1.4");
  EXPECT_EQ(o.CbUnits, "nF");
  EXPECT_EQ(T(o.BiasLoss), "0.23");
  // The unrounded Rbias gives back the 60 mA asked for.
  EXPECT_EQ(T(o.grid[4][1]), "60.0");
}

TEST_F(IBiasTest, SwitchedOutCouplingCapacitorsAndAChokeOfZero) {
  IBiasInputs in = IDefaults();
  in.cinIncluded = false;
  // The 24 pF capacitors cost about 0.09 dB each, so the loss falls from 0.21 to 0.12 dB, then to
  // the 0.03 dB of the choke and Rbias in series.
  EXPECT_EQ(T(Run(in).captions.BiasLoss), "0.12");
  in.coutIncluded = false;
  const IBiasRun none = Run(in);
  EXPECT_EQ(T(none.captions.BiasLoss), "0.03");
  EXPECT_EQ(none.captions.Cin, "24");  // the values are written all the same
  EXPECT_EQ(none.captions.Cout, "24");

  // No choke: the loss of Rbias alone, 10 log10((1 + Z0 / (2 Rbias))^2).
  in.rfc = "0";
  // Both capacitors are still switched out here; switched in, they would add their own loss to the
  // formula's.
  const IBiasRun noChoke = Run(in);
  ASSERT_FALSE(noChoke.bad);
  EXPECT_EQ(noChoke.captions.BiasLoss, rafton::FormatValue(20 * std::log10(1 + 50.0 / 220.0), "  0.00", "."));
}

TEST_F(IBiasTest, ChecksInOrderWithBoundsFromOtherBoxes) {
  struct Case {
    const char* what;
    void (*edit)(IBiasInputs&);
    // No value means the inputs must be accepted.
    std::optional<IBox> box;
    const char* message;
  };
  // Some edits move more than one box so that only the intended rule breaks. Vd typ is limited to
  // 0.95 Vs, 11.4 V for a 12 V supply, while Vd max may equal Vs; the row that tests this moves Vd
  // max to 11.6 V to keep it above Vd typ. Equal Vd values pass, and so does a T low of 25 °C, but
  // 26 is refused.
  const Case cases[] = {
      {"F blank", [](IBiasInputs& i) { i.freqLow = " "; }, IBox::FreqLow, "Input not optional"},
      {"RFC 0", [](IBiasInputs& i) { i.rfc = "0"; }, std::nullopt, nullptr},
      {"theta 0", [](IBiasInputs& i) { i.theta = "0"; }, std::nullopt, nullptr},
      {"Vd typ over 0.95 Vs", [](IBiasInputs& i) { i.vdTyp = "11.5"; i.vdMax = "11.6"; }, IBox::VdTyp,
       "Input value too high.  Must be <  11.4"},
      {"Vs not a number", [](IBiasInputs& i) { i.vs = "a"; }, IBox::Vs, "Input must be numeric value"},
      {"Vd max not a number", [](IBiasInputs& i) { i.vdMax = "?"; }, IBox::VdMax, "Input must be numeric value"},
      {"Vs below Vd max", [](IBiasInputs& i) { i.vs = "6.5"; i.vdTyp = "5"; }, IBox::Vs,
       "Input value too low. Must be >  6.6"},
      {"Vd max below Vd typ", [](IBiasInputs& i) { i.vdMax = "5.4"; }, IBox::VdMax,
       "Input value too low. Must be >  5.5"},
      {"Vd max 0", [](IBiasInputs& i) { i.vdMax = "0"; i.vdTyp = "0"; i.vdMin = "0"; }, IBox::VdMax,
       "Input cannot be zero"},
      {"Vd max = Vs", [](IBiasInputs& i) { i.vdMax = "12"; }, std::nullopt, nullptr},
      {"Vd min = Vd typ", [](IBiasInputs& i) { i.vdMin = "5.5"; i.vdMax = "5.5"; }, std::nullopt, nullptr},
      {"Vd min over Vd typ", [](IBiasInputs& i) { i.vdMin = "5.6"; }, IBox::VdMin, nullptr},
      {"T low -273, T high 25", [](IBiasInputs& i) { i.tempLow = "-273"; i.tempHigh = "25"; }, std::nullopt, nullptr},
      {"T low 25", [](IBiasInputs& i) { i.tempLow = "25"; }, std::nullopt, nullptr},
      {"T low 26", [](IBiasInputs& i) { i.tempLow = "26"; }, IBox::TempLow, nullptr},
      {"T high 0", [](IBiasInputs& i) { i.tempHigh = "0"; }, IBox::TempHigh, "Input cannot be zero"},
      {"Id 0", [](IBiasInputs& i) { i.idTyp25 = "0"; }, IBox::IdTyp25, "Input cannot be zero"},
      {"Z0 -1", [](IBiasInputs& i) { i.z0 = "-1"; }, IBox::Z0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IBiasInputs in = IDefaults();
    c.edit(in);
    const IBiasRun run = Run(in);
    if (!c.box) {
      EXPECT_FALSE(run.bad);
      continue;
    }
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, *c.box);
    if (c.message) {
      EXPECT_EQ(run.bad->message, c.message);
    }
    // A failed check leaves nothing of an earlier design on show.
    EXPECT_TRUE(run.captions.Rbias.empty());
    EXPECT_TRUE(run.captions.grid[4][1].empty());
    EXPECT_EQ(run.outlines[4][1], CellOutline::None);
    EXPECT_FALSE(run.status.panel1.visible || run.status.panel2.visible);
  }
}

TEST_F(IBiasTest, ThetaZeroPutsTheJunctionAtTheCase) {
  IBiasInputs in = IDefaults();
  // Tj is the case temperature plus theta × Pd, so the power no longer matters.
  in.theta = "0";
  const IBiasRun run = Run(in);
  EXPECT_EQ(T(run.captions.grid[1][0]), "-25.0");
  EXPECT_EQ(T(run.captions.grid[1][1]), "25.0");
  EXPECT_EQ(T(run.captions.grid[1][2]), "85.0");
}

TEST_F(IBiasTest, ANegativeCurrentShowsZeroWithAWarningAndDissipatesNothing) {
  // Vs just above Vd max with a negative coefficient: at -25 °C the device
  // at Vd max would need a negative current through Rbias.
  IBiasInputs in = IDefaults();
  // In the cold the 6.7 V device rises by 50 × 8 mV to 7.1 V, above the 6.8 V supply. Vd typ at
  // 6.4 V stays under 0.95 × 6.8 = 6.46 V, so the box checks still pass.
  in.vs = "6.8";
  in.vdMax = "6.7";
  in.vdTyp = "6.4";
  in.vdMin = "6.3";
  in.dVdT = "-8";
  // A limit of 1000 °C keeps the Tj caution out, so the single ding below belongs to the
  // regulation warning.
  const IBiasRun run = Run(in, true, 1000);
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(T(run.captions.grid[5][0]), "0.0");
  EXPECT_EQ(run.outlines[5][0], CellOutline::Cyan);
  for (int r = 2; r <= 5; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(run.captions.grid[r][c].find('-'), std::string::npos) << r << "," << c;
  EXPECT_EQ(run.status.panel1.text, kOutOfRegulation);
  EXPECT_EQ(run.status.panel1.light, "orn");
  EXPECT_FALSE(run.status.bannerVisible);
  EXPECT_EQ(run.status.sounds, std::vector<std::string>{"ding.wav"});

  // A whole column cut off: no dissipation, the junction at the case.
  in.vs = "6.7";
  in.vdMax = "6.7";
  // 6.35 V just clears the bound of 0.95 × 6.7 = 6.365 V, and at -25 °C it becomes 6.75 V, over
  // the supply, so even the lowest device is cut off.
  in.vdTyp = "6.35";
  in.vdMin = "6.35";
  const IBiasRun cut = Run(in);
  ASSERT_FALSE(cut.bad);
  for (int r = 3; r <= 5; ++r) EXPECT_EQ(T(cut.captions.grid[r][0]), "0.0") << r;
  EXPECT_EQ(T(cut.captions.grid[2][0]), "0.0");
  EXPECT_EQ(T(cut.captions.grid[1][0]), "-25.0");
}

TEST_F(IBiasTest, TjCautionOnlyAboveTheShownLimit) {
  // 129.1 °C at T high with the worked design.
  const IBiasRun at = Run(IDefaults(), true, 129.1);
  // 85 + 125 × 0.3528 W = 129.1 °C equals the limit, and the caution needs Tj above it.
  EXPECT_FALSE(at.status.panel2.visible);
  EXPECT_EQ(at.outlines[1][2], CellOutline::None);

  const IBiasRun above = Run(IDefaults(), true, 129.0);
  // The flags are kept per column: the hot one trips at 129.1 °C, while the 25 °C column is only
  // at 65.6.
  EXPECT_TRUE(fields.TjOverTripHigh);
  EXPECT_FALSE(fields.TjOverTrip25);
  EXPECT_EQ(above.outlines[1][2], CellOutline::Red);
  EXPECT_FALSE(above.status.panel1.visible);  // no "Normal " beside a caution
  EXPECT_TRUE(above.status.panel2.visible);
  EXPECT_EQ(above.status.panel2.text, "Caution: Tj > 150 \u00B0C. ");
  EXPECT_EQ(above.status.panel2.light, "yel");
  EXPECT_FALSE(above.status.bannerVisible);
}

TEST_F(IBiasTest, OutOfRegulationAndCautionTogetherShowBothAndDingTwice) {
  IBiasInputs in = IDefaults();
  in.vs = "6.8";
  in.vdMax = "6.7";
  in.vdTyp = "6.4";
  in.vdMin = "6.3";
  // A limit of 0 °C raises the caution on top of the cold cut-off, and each warning adds its own
  // sound.
  const IBiasRun run = Run(in, true, 0);
  EXPECT_EQ(run.status.panel1.light, "orn");
  EXPECT_EQ(run.status.panel2.light, "yel");
  EXPECT_EQ(run.status.sounds.size(), 2u);
}
