#include "cascade/cascade_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "cascade/cascade_setup.h"
#include "library/number_format.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton::cascade;

namespace {

// The 1.9 GHz receiver the window opens with.
std::vector<StageData> StartupChain() {
  return {{3.2, -3.2, 100, 0, 0}, {0.9, 13.8, 14.5, 0, 0}, {3.5, -3.5, 100, 0, 0}, {1.7, 14.1, 9.8, 0, 0},
          {9, 13, 20, 0, 0},      {3.1, -3.1, 100, 0, 0},  {6, 52, 12, 0, 0}};
}
const SystemParams kStartupSystem{-50, 25, 1, 25, 10, 290};

// The ten-stage dual-conversion receiver at 85 degC.
std::vector<StageData> DualConversionChain() {
  return {{0.6, -0.6, 100, 0, 0},          {0.4, -0.4, 100, 0, 0},         {1.4, 11, 7, 0.008, -0.012},
          {1.9, 19, -6, 0.013, -0.005},    {8.5, 9, 100, 0.006, -0.011},   {0.5, -0.5, 14.4, 0, 0},
          {4.4, 17.8, -3, 0.01, -0.018},   {17, 8.5, 15, 0.009, -0.005},   {0.8, -0.8, 100, 0, 0},
          {6, 18, 26, 0.023, -0.023}};
}
const SystemParams kDualSystem{-60, 85, 1.5, 25, 5.92, 290};

std::string CascadeText(double v) { return rafton::GeneralText(v, "."); }

CascadeTexts TextsOf(const std::vector<StageData>& stages, const SystemParams& s) {
  CascadeTexts t;
  for (const StageData& st : stages)
    t.stages.push_back({CascadeText(st.nf), CascadeText(st.gain), CascadeText(st.ip3), CascadeText(st.nfTempco), CascadeText(st.gainTempco)});
  t.system = {CascadeText(s.inputPower), CascadeText(s.analysisTemp), CascadeText(s.noiseBW),
              CascadeText(s.refTemp),    CascadeText(s.requiredSNR),  CascadeText(s.sourceTemp)};
  return t;
}

class CascadeRun : public LibraryTest {
 protected:
  CascadeFields fields;
  CascadeDisplay Run(const CascadeTexts& t, bool ip3AtOutput = true, float k = 0.4f) {
    return RunCascade(t, ip3AtOutput, static_cast<int>(t.stages.size()), 50, k, fields);
  }
};

}  // namespace

// The analysis grid's figures of the two worked receivers, cell by cell.
TEST_F(CascadeRun, WorkedReceiversShowTheirSystemFigures) {
  struct Case {
    std::vector<StageData> stages;
    SystemParams sys;
    std::array<std::array<const char*, 2>, 7> analysis;
  };
  const Case cases[] = {
      {StartupChain(), kStartupSystem,
       {{{"83.10", "-71.10"},
         {"4.51", "12.00"},
         {"529.85", "-7.80"},
         {"59.46", "42.20"},
         {"-109.46", "75.30"},
         {"-99.46", "42.20"},
         {"-169.46", "25.57"}}}},
      {DualConversionChain(), kDualSystem,
       {{{"76.56", "-57.09"},
         {"3.12", "19.47"},
         {"305.43", "-65.81"},
         {"49.09", "-5.81"},
         {"-109.09", "10.75"},
         {"-103.17", "-5.81"},
         {"-170.85", "34.66"}}}},
  };
  for (const Case& c : cases) {
    const CascadeDisplay d = Run(TextsOf(c.stages, c.sys));
    ASSERT_FALSE(d.bad);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 2; ++col) EXPECT_EQ(d.analysis[row][col], c.analysis[row][col]) << row << "," << col;
    EXPECT_TRUE(d.panel1.visible);
    EXPECT_EQ(d.panel1.text, "Normal");
    EXPECT_EQ(d.panel1.light, "grn");
    EXPECT_FALSE(d.panel3.visible);
    EXPECT_TRUE(d.bannerVisible);
    EXPECT_TRUE(d.sounds.empty());
  }
}

TEST_F(CascadeRun, StageRowsOfTheWorkedReceivers) {
  const CascadeDisplay startup = Run(TextsOf(StartupChain(), kStartupSystem));
  ASSERT_EQ(startup.stageResults.size(), 7u);
  // Stage 1 shows the system input power; stage 7 the power through the chain.
  EXPECT_EQ(startup.stageResults[0].rows10to13[2], "-50.00");
  EXPECT_EQ(startup.stageResults[0].rows10to13[3], "-53.20");
  EXPECT_EQ(startup.stageResults[6].rows10to13[2], "-18.90");
  EXPECT_EQ(startup.stageResults[6].rows10to13[3], "33.10");

  const CascadeDisplay dual = Run(TextsOf(DualConversionChain(), kDualSystem));
  EXPECT_EQ(dual.stageResults[2].rows10to13[0], "1.88");
  EXPECT_EQ(dual.stageResults[2].rows10to13[1], "10.28");
}

// Each stage's sensitivity row and shade in the start-up chain, against the
// deltas worked independently with the textbook formulas.
TEST_F(CascadeRun, StartupChainSensitivityRowsAndShades) {
  const std::vector<StageData> chain = StartupChain();
  const CascadeDisplay d = Run(TextsOf(chain, kStartupSystem));
  auto friisDb = [](std::vector<StageData> s) {
    double f = std::pow(10.0, s.back().nf / 10);
    for (size_t j = s.size() - 1; j-- > 0;)
      f = std::pow(10.0, s[j].nf / 10) + (f - 1) / std::pow(10.0, s[j].gain / 10);
    return 10 * std::log10(f);
  };
  auto oip3Db = [](std::vector<StageData> s) {
    double mw = std::pow(10.0, s[0].ip3 / 10);
    for (size_t j = 1; j < s.size(); ++j)
      mw = 1 / (1 / (mw * std::pow(10.0, s[j].gain / 10)) + 1 / std::pow(10.0, s[j].ip3 / 10));
    return 10 * std::log10(mw);
  };
  const double nf0 = friisDb(chain), ip0 = oip3Db(chain);
  for (size_t i = 0; i < chain.size(); ++i) {
    std::vector<StageData> up = chain;
    up[i].nf += 1;
    const double dNF = friisDb(up) - nf0;
    up = chain;
    up[i].gain += 1;
    const double dGain = friisDb(up) - nf0;
    up = chain;
    up[i].ip3 += 1;
    const double dIP3 = oip3Db(up) - ip0;
    const StageResults& r = d.stageResults[i];
    EXPECT_EQ(r.sensitivity[0], rafton::FormatValue(dNF, "##0.00", ".")) << i;
    EXPECT_EQ(r.sensitivity[1], rafton::FormatValue(dGain, "##0.00", ".")) << i;
    EXPECT_EQ(r.sensitivity[2], rafton::FormatValue(dIP3, "##0.00", ".")) << i;
    EXPECT_EQ(r.sensitivityBack[0], SensitivityTint(dNF, 0.4f, TintHue::Blue)) << i;
    EXPECT_EQ(r.sensitivityBack[1], SensitivityTint(dGain, 0.4f, TintHue::Green)) << i;
    EXPECT_EQ(r.sensitivityBack[2], SensitivityTint(dIP3, 0.4f, TintHue::Red)) << i;
  }
  // Pinned figures: the duplexer's noise figure counts most, and the last
  // stage's gain touches nothing.
  EXPECT_EQ(d.stageResults[0].sensitivity[0], "0.76");
  EXPECT_EQ(d.stageResults[0].sensitivityBack[0], (Rgb{177, 177, 255}));
  EXPECT_EQ(d.stageResults[6].sensitivity[1], "0.00");
  EXPECT_EQ(d.stageResults[6].sensitivityBack[1], kWhite);
  EXPECT_EQ(d.analysisTempBack, kWhite);
}

// The cascade against the textbook Friis noise figure and cascaded IP3 on
// two stages, at full precision.
TEST_F(CascadeRun, TwoStagesAgreeWithFriisAndCascadedIP3) {
  const std::vector<StageData> chain = {{2.5, 15, 20, 0, 0}, {8, 10, 25, 0, 0}};
  const CascadeState st = CalcCascade(chain, {-40, 25, 1, 25, 10, 290}, true);
  const double f1 = std::pow(10.0, 0.25), g1 = std::pow(10.0, 1.5), f2 = std::pow(10.0, 0.8), g2 = 10.0;
  const double friis = 10 * std::log10(f1 + (f2 - 1) / g1);
  const double oip3 = 10 * std::log10(1 / (1 / (100.0 * g2) + 1 / std::pow(10.0, 2.5)));
  EXPECT_NEAR(*st.CascNF[0], friis, 1e-6);
  EXPECT_NEAR(*st.SystemOIP3, oip3, 1e-6);
  EXPECT_NEAR(*st.SystemIIP3, oip3 - 25, 1e-6);
  EXPECT_NEAR(*st.CascGain[0], 25, 1e-12);
  EXPECT_FALSE(st.failure);
}

TEST_F(CascadeRun, TemperatureCorrectionAndInputReferredIntercepts) {
  // A corrected noise figure below 0 dB is 0; the gain has no such floor.
  const CascadeState cold = CalcCascade({{1, 10, 5, 0.1, 0.1}}, {-30, -15, 1, 25, 10, 290}, true);
  EXPECT_EQ(*cold.StageNFCorr[0], 0.0);
  EXPECT_NEAR(*cold.StageGainCorr[0], 6.0, 1e-12);
  // Input-referred: 5 dBm with 10 dB typed gain is 15 dBm at the output,
  // whatever the temperature does to the gain.
  const CascadeState in = CalcCascade({{1, 10, 5, 0, 0.1}}, {-30, 85, 1, 25, 10, 290}, false);
  EXPECT_DOUBLE_EQ(in.stages[0].ip3, 15.0);
  EXPECT_DOUBLE_EQ(*in.SystemOIP3, 15.0);
}

TEST_F(CascadeRun, SingleStageSystemEqualsItsStage) {
  const CascadeDisplay d = Run(TextsOf({{3, 12, 20, 0, 0}}, {-40, 25, 1, 25, 10, 290}));
  EXPECT_EQ(d.analysis[0][0], "12.00");
  EXPECT_EQ(d.analysis[1][0], "3.00");
  EXPECT_EQ(d.analysis[1][1], "20.00");
  EXPECT_EQ(d.stageResults[0].rows10to13[2], "-40.00");
  EXPECT_EQ(d.stageResults[0].rows10to13[3], "-28.00");
  // Sensitivity of the lone stage: 1, 0, 1; white for the gain row.
  EXPECT_EQ(d.stageResults[0].sensitivity, (std::array<std::string, 3>{"1.00", "0.00", "1.00"}));
  EXPECT_EQ(d.stageResults[0].sensitivityBack,
            (std::array<Rgb, 3>{Rgb{153, 153, 255}, kWhite, Rgb{255, 153, 153}}));
}

TEST_F(CascadeRun, LossBeforeALowNoiseStage) {
  const SystemParams sys{-40, 25, 1, 25, 10, 290};
  struct Case {
    double firstGain;
    const char* second;
    Rgb secondBack;
  };
  for (const Case& c : {Case{-10, "5.55", kWhite}, Case{-6, "3.08", Rgb{59, 59, 255}}}) {
    const std::vector<StageData> chain = {{0, c.firstGain, 100, 0, 0}, {0, 20, 100, 0, 0}};
    const CascadeState st = CalcCascade(chain, sys, true);
    const SensitivityResult r = CalcSensitivity(st.stages, sys, st.CascNF[0], st.CascOIP3[1]);
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[0], "##0.00", "."), "1.00");
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[1], "##0.00", "."), c.second);
    EXPECT_EQ(rafton::FormatValue(*r.dNFdGain[0], "##0.00", "."), "0.00");
    EXPECT_EQ(SensitivityTint(*r.dNFdNF[1], 0.4f, TintHue::Blue), c.secondBack);
  }
  // A noise figure that stays below 0 dB after the raise moves nothing; one
  // at -0.4 dB moves by 0.6 dB.
  for (auto [tempco, expected] : {std::pair{-0.1, "0.00"}, std::pair{-0.01, "0.60"}}) {
    const SystemParams warm{-40, 65, 1, 25, 10, 290};
    const std::vector<StageData> chain = {{tempco < -0.05 ? 1.0 : 0.0, 10, 20, tempco, 0}};
    const CascadeState st = CalcCascade(chain, warm, true);
    const SensitivityResult r = CalcSensitivity(st.stages, warm, st.CascNF[0], st.CascOIP3[0]);
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[0], "##0.00", "."), expected);
  }
}

TEST_F(CascadeRun, SensitivityAndTemperatureShades) {
  struct Case {
    double delta;
    float k;
    int v;
  };
  for (const Case& c : {Case{1, 0.4f, 153}, Case{0.5, 0.4f, 204}, Case{-0.25, 0.4f, 229}, Case{0, 0.4f, 255},
                        Case{1, 1.0f, 0}, Case{0.5, 1.0f, 128}, Case{3, 0.4f, 51}, Case{5, 0.4f, 255}, Case{1, 0.0f, 255},
                        // Far beyond the scale: limited, never an overflow.
                        Case{1e300, 1.0f, 255}, Case{200000, 0.4f, 255}}) {
    EXPECT_EQ(SensitivityTint(c.delta, c.k, TintHue::Blue), (Rgb{c.v, c.v, 255})) << c.delta;
    EXPECT_EQ(SensitivityTint(c.delta, c.k, TintHue::Green), (Rgb{c.v, 255, c.v})) << c.delta;
    EXPECT_EQ(SensitivityTint(c.delta, c.k, TintHue::Red), (Rgb{255, c.v, c.v})) << c.delta;
  }
  struct Temp {
    double t;
    float k;
    Rgb back;
  };
  for (const Temp& c : {Temp{25, 0.4f, kWhite}, Temp{85, 0.4f, {255, 206, 206}}, Temp{-40, 0.4f, {202, 202, 255}},
                        Temp{300, 0.4f, {255, 31, 31}}, Temp{-273, 0.4f, {12, 12, 255}}, Temp{24.9, 0.4f, kWhite},
                        Temp{150, 1.0f, {255, 0, 0}}, Temp{-100, 1.0f, {0, 0, 255}}, Temp{87.5, 1.0f, {255, 128, 128}},
                        Temp{200, 1.0f, {255, 102, 102}}, Temp{300, 1.0f, kWhite}, Temp{-200, 0.0f, kWhite}}) {
    EXPECT_EQ(TemperatureTint(c.t, c.k), c.back) << c.t << " k " << c.k;
  }
}

// The checks in order: the first bad cell ends the run with its message.
TEST_F(CascadeRun, FirstBadCellEndsTheRun) {
  struct Case {
    CascadeGrid grid;
    int row;
    int col;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {CascadeGrid::Input, 0, 1, "", "Input must be numeric value"},
      {CascadeGrid::Input, 1, 1, "warm", "Input must be numeric value"},
      {CascadeGrid::Input, 1, 1, "-273.5",
       "Allowable range for Analysis Temperature is absolute zero to +300 \u00B0C"},
      {CascadeGrid::Input, 2, 1, "0", "Allowable range for Noise Bandwidth is 0.1 Hz to 1000 GHz"},
      {CascadeGrid::Input, 4, 1, "-1", "Allowable range for SNR is 0 to 1000 dB"},
      {CascadeGrid::Input, 5, 1, "0", "Allowable range for Tsource is 0.0001 to 1000\u00B0K "},
      {CascadeGrid::Stages, 3, 2, "", "Allowable NF range is 0 to 1000 dB"},
      {CascadeGrid::Stages, 4, 3, "1001", "Allowable Gain range is \u00B11000 dB"},
      {CascadeGrid::Stages, 5, 4, "x1", "Input must be numeric value"},
      {CascadeGrid::Stages, 6, 2, "10.5", "Allowable NF Tempco range is \u00B110 dB/\u00B0C"},
      {CascadeGrid::Stages, 7, 8, "   ", "Allowable Gain Tempco range is \u00B110 dB/\u00B0C"},
  };
  for (const Case& c : cases) {
    CascadeTexts t = TextsOf(StartupChain(), kStartupSystem);
    if (c.grid == CascadeGrid::Input)
      t.system[c.row] = c.text;
    else
      t.stages[c.col - kFirstStageCol][c.row - kRowNF] = c.text;
    const CascadeDisplay d = Run(t);
    ASSERT_TRUE(d.bad) << c.text;
    EXPECT_EQ(d.bad->grid, c.grid);
    EXPECT_EQ(d.bad->row, c.row);
    EXPECT_EQ(d.bad->col, c.col);
    EXPECT_EQ(d.bad->message, c.message);
    EXPECT_TRUE(d.stageResults.empty());
    EXPECT_FALSE(d.panel1.visible || d.panel3.visible);
  }
  // The bounds themselves pass.
  CascadeTexts t = TextsOf({{0, -1000, 1000, 10, -10}, {1000, 0, -1000, 0, 0}}, {1000, -273, 0.0000001, 300, 0, 0.0001});
  EXPECT_FALSE(Run(t).bad);
}

// A step that overflows blanks what it and the steps built on it would have
// shown, and lights red with the failure; the sensitivity analysis ends
// with its own box and shows nothing it did not reach.
TEST_F(CascadeRun, OverflowBlanksItsCellsAndLightsRed) {
  // 1000 dB + 10 dB/degC over 275 degC: a noise factor of 10^375.
  CascadeTexts t = TextsOf({{3, 10, 20, 0, 0}, {1000, 10, 20, 10, 0}}, {-40, 300, 1, 25, 10, 290});
  // The library's error text is the window's: the run leaves it alone.
  rafton::LastErrorText = "Sys Error M00-11  Division by zero";
  const CascadeDisplay d = Run(t);
  EXPECT_EQ(rafton::LastErrorText, "Sys Error M00-11  Division by zero");
  ASSERT_FALSE(d.bad);
  EXPECT_TRUE(fields.ErrorFlag);
  EXPECT_EQ(fields.ErrorText, "Error NC1/0-6  Overflow");
  EXPECT_EQ(d.failure, 6);
  EXPECT_EQ(d.errorText, "Error NC1/0-6  Overflow");
  EXPECT_FALSE(d.panel1.visible);
  EXPECT_TRUE(d.panel3.visible);
  EXPECT_EQ(d.panel3.text, "Error NC1/0-6  Overflow   ");
  EXPECT_EQ(d.panel3.light, "red");
  EXPECT_FALSE(d.bannerVisible);
  EXPECT_EQ(d.sounds, std::vector<std::string>{"laser.wav"});
  // The noise figure and what rests on it are blank; gain and intercept stand.
  EXPECT_EQ(d.analysis[1][0], "");  // noise figure
  EXPECT_EQ(d.analysis[2][0], "");  // noise temperature
  EXPECT_EQ(d.analysis[4][0], "");  // MDS
  EXPECT_EQ(d.analysis[6][1], "");  // SFDR
  EXPECT_EQ(d.analysis[0][0], "20.00");
  EXPECT_FALSE(d.analysis[1][1].empty());
  EXPECT_EQ(d.stageResults[1].rows10to13[0], "3750.00");
  ASSERT_TRUE(d.sensitivityErrorBox);
  EXPECT_EQ(*d.sensitivityErrorBox, "Error NC2/0 - 6  Overflow");
  for (const StageResults& r : d.stageResults)
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(r.sensitivity[k], "");
      EXPECT_EQ(r.sensitivityBack[k], kWhite);
    }
  // A sound chain afterwards is green again.
  const CascadeDisplay again = Run(TextsOf(StartupChain(), kStartupSystem));
  EXPECT_FALSE(fields.ErrorFlag);
  EXPECT_TRUE(again.panel1.visible);
  EXPECT_FALSE(again.failure);
  EXPECT_EQ(again.errorText, "");
}

TEST_F(CascadeRun, StageCountAboveTheLimitIsToldAndTheRunGoesOn) {
  const CascadeTexts t = TextsOf(StartupChain(), kStartupSystem);
  const CascadeDisplay d = RunCascade(t, true, 7, 6, 0.4f, fields);
  EXPECT_TRUE(d.stageCountExceeded);
  EXPECT_EQ(d.analysis[0][0], "83.10");
  EXPECT_FALSE(RunCascade(t, true, 7, 7, 0.4f, fields).stageCountExceeded);
}

namespace {

// Every cell a calculation writes for one stage: rows 10 to 16, then the
// back colours of rows 14 to 16 as Windows colour numbers.
std::string StageCells(const StageResults& r) {
  std::string s;
  for (const std::string& t : r.rows10to13) s += t + " ";
  for (const std::string& t : r.sensitivity) s += t + " ";
  for (const Rgb& c : r.sensitivityBack) s += std::to_string(c.Number()) + " ";
  s.pop_back();
  return s;
}

CascadeTexts ExampleTexts(const CascadeExample& ex) {
  CascadeTexts t;
  for (const StageSetup& s : ex.stages)
    t.stages.push_back({CascadeText(s.nf), CascadeText(s.gain), CascadeText(s.ip3), CascadeText(s.nfTempco), CascadeText(s.gainTempco)});
  for (int r = 0; r < kInputRows; ++r) t.system[r] = CascadeText(ex.system[r]);
  return t;
}

}  // namespace

// The built-in chains, cell for cell, as the window shows them.
TEST_F(CascadeRun, BuiltInExamplesShowTheirCells) {
  struct Case {
    ExampleId id;
    std::vector<const char*> stages;
    std::array<std::array<const char*, 2>, 7> analysis;
    long analysisTempBack;
  };
  const Case cases[] = {
      {ExampleId::Startup,
       {"3.20 -3.20 -50.00 -53.20 0.76 -0.24 0.00 16757169 15204327 16777215",
        "0.90 13.80 -53.20 -39.40 0.92 -0.08 0.00 16753057 16252919 16777215",
        "3.50 -3.50 -39.40 -42.90 0.08 -0.05 0.00 16775159 16449530 16777215",
        "1.70 14.10 -42.90 -28.80 0.11 -0.02 0.00 16774131 16646141 16777215",
        "9.00 13.00 -28.80 -15.80 0.02 0.00 0.00 16776701 16777215 16777215",
        "3.10 -3.10 -15.80 -18.90 0.00 0.00 0.00 16777215 16777215 16777215",
        "6.00 52.00 -18.90 33.10 0.00 0.00 1.00 16777215 16777215 10066431"},
       {{{"83.10", "-71.10"}, {"4.51", "12.00"}, {"529.85", "-7.80"}, {"59.46", "42.20"}, {"-109.46", "75.30"}, {"-99.46", "42.20"}, {"-169.46", "25.57"}}},
       16777215},
      {ExampleId::Example1,
       {"0.60 -0.60 -60.00 -60.60 0.59 -0.41 0.00 16761795 14024661 16777215",
        "0.40 -0.40 -60.60 -61.00 0.64 -0.36 0.00 16760510 14352346 16777215",
        "1.88 10.28 -61.00 -50.72 0.95 -0.05 0.00 16752286 16449530 16777215",
        "2.68 18.70 -50.72 -32.02 0.12 -0.01 0.00 16774131 16711678 16777215",
        "8.86 8.34 -32.02 -23.68 0.01 0.00 0.00 16776958 16777215 16777215",
        "0.50 -0.50 -23.68 -24.18 0.00 0.00 0.00 16777215 16777215 16777215",
        "5.00 16.72 -24.18 -7.46 0.00 0.00 0.67 16777215 16777215 12237567",
        "17.54 8.20 -7.46 0.74 0.00 0.00 0.07 16777215 16777215 16316671",
        "0.80 -0.80 0.74 -0.06 0.00 0.00 0.00 16777215 16777215 16777215",
        "7.38 16.62 -0.06 16.56 0.00 0.00 0.20 16777215 16777215 15395583"},
       {{{"76.56", "-57.09"}, {"3.12", "19.47"}, {"305.43", "-65.81"}, {"49.09", "-5.81"}, {"-109.09", "10.75"}, {"-103.17", "-5.81"}, {"-170.85", "34.66"}}},
       13553407},
      {ExampleId::Example2,
       {"1.25 9.50 -60.00 -50.50 0.94 -0.06 0.00 16752543 16383993 16777215",
        "1.40 10.00 -50.50 -40.50 0.12 -0.03 0.00 16774131 16580604 16777215",
        "5.90 2.80 -40.50 -37.70 0.03 -0.01 0.12 16776187 16711678 15987711",
        "5.00 21.50 -37.70 -16.20 0.01 0.00 0.85 16776701 16777215 11053311"},
       {{{"43.80", "-29.13"}, {"1.53", "14.67"}, {"122.20", "-121.74"}, {"52.45", "-61.74"}, {"-112.45", "-77.94"}, {"-102.45", "-61.74"}, {"-172.45", "55.55"}}},
       16777215},
      {ExampleId::Example3,
       {"3.20 -3.20 -50.00 -53.20 0.76 -0.24 0.00 16757169 15204327 16777215",
        "0.90 13.80 -53.20 -39.40 0.92 -0.08 0.00 16753057 16252919 16777215",
        "3.50 -3.50 -39.40 -42.90 0.08 -0.05 0.00 16775159 16449530 16777215",
        "1.70 14.10 -42.90 -28.80 0.11 -0.02 0.00 16774131 16646141 16777215",
        "9.00 13.00 -28.80 -15.80 0.02 0.00 0.00 16776701 16777215 16777215",
        "3.10 -3.10 -15.80 -18.90 0.00 0.00 0.00 16777215 16777215 16777215",
        "6.00 52.00 -18.90 33.10 0.00 0.00 1.00 16777215 16777215 10066431"},
       {{{"83.10", "-71.10"}, {"4.51", "12.00"}, {"529.85", "-7.80"}, {"59.46", "42.20"}, {"-109.46", "75.30"}, {"-99.46", "42.20"}, {"-169.46", "25.57"}}},
       16777215},
  };
  for (const Case& c : cases) {
    const CascadeExample& ex = Example(c.id);
    SCOPED_TRACE(ex.caption);
    const CascadeDisplay d = Run(ExampleTexts(ex));
    ASSERT_FALSE(d.bad);
    ASSERT_EQ(d.stageResults.size(), c.stages.size());
    for (std::size_t i = 0; i < c.stages.size(); ++i) EXPECT_EQ(StageCells(d.stageResults[i]), c.stages[i]) << i;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 2; ++col) EXPECT_EQ(d.analysis[row][col], c.analysis[row][col]) << row << "," << col;
    EXPECT_EQ(d.analysisTempBack.Number(), c.analysisTempBack);
    EXPECT_TRUE(d.panel1.visible);
    EXPECT_FALSE(d.sensitivityErrorBox);
  }
}

namespace {

double CorrectedFactor(const StageData& s, double dT) { return std::pow(10.0, std::max(0.0, dT * s.nfTempco + s.nf) / 10.0); }
double CorrectedRatio(const StageData& s, double dT) { return std::pow(10.0, (dT * s.gainTempco + s.gain) / 10.0); }

// Friis's series F1 + (F2 - 1)/G1 + (F3 - 1)/(G1 G2) + ..., summed forward
// in extended precision, in dB.
double ForwardNF(const std::vector<StageData>& s, double dT) {
  long double total = CorrectedFactor(s[0], dT), gainBefore = 1.0L;
  for (size_t j = 1; j < s.size(); ++j) {
    gainBefore *= CorrectedRatio(s[j - 1], dT);
    total += (static_cast<long double>(CorrectedFactor(s[j], dT)) - 1.0L) / gainBefore;
  }
  return static_cast<double>(10.0L * kLogE * std::log(total));
}

// The nested form F(i..N) = (F(i+1..N) - 1)/G_i + F_i in doubles, exact
// enough where no stage's noise is lost beside a 1.
double NestedNF(const std::vector<StageData>& s, double dT) {
  double casc = CorrectedFactor(s.back(), dT);
  for (size_t j = s.size() - 1; j-- > 0;) casc = (casc - 1.0) / CorrectedRatio(s[j], dT) + CorrectedFactor(s[j], dT);
  return 10.0 * kLogE * std::log(casc);
}

std::vector<StageData> RandomChain(std::mt19937& random, int maxStages) {
  auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  std::vector<StageData> stages(1 + random() % maxStages);
  for (StageData& s : stages)
    s = {uniform(0, 12), uniform(-25, 40), uniform(-20, 45), uniform(-0.06, 0.03), uniform(-0.05, 0.05)};
  return stages;
}

std::vector<StageData> ExampleChain(ExampleId id) {
  std::vector<StageData> stages;
  for (const StageSetup& s : Example(id).stages) stages.push_back({s.nf, s.gain, s.ip3, s.nfTempco, s.gainTempco});
  return stages;
}
SystemParams ExampleSystem(ExampleId id) {
  const auto& x = Example(id).system;
  return {x[0], x[1], x[2], x[3], x[4], x[5]};
}

// The analysis as the chain defines it: every raised stage recomputes the
// whole chain.
struct DirectDeltas {
  std::vector<double> dNFdNF, dNFdGain, dIP3dIP3;
};

DirectDeltas DirectSensitivity(const std::vector<StageData>& stages, const SystemParams& sys, double baseNF,
                               double baseOIP3) {
  const double dT = sys.analysisTemp - sys.refTemp;
  auto db = [](double ratio) { return 10.0 * kLogE * std::log(ratio); };
  auto noise = [&](const std::vector<StageData>& s) { return ForwardNF(s, dT); };
  auto intercept = [&](const std::vector<StageData>& s) {
    double mw = std::pow(10.0, s[0].ip3 / 10.0);
    for (size_t j = 1; j < s.size(); ++j) {
      const double g = std::pow(10.0, (dT * s[j].gainTempco + s[j].gain) / 10.0);
      mw = 1.0 / (1.0 / (g * mw) + 1.0 / std::pow(10.0, s[j].ip3 / 10.0));
    }
    return db(mw);
  };
  DirectDeltas d;
  std::vector<StageData> s = stages;
  for (size_t i = 0; i < s.size(); ++i) {
    s[i].nf += 1;
    d.dNFdNF.push_back(noise(s) - baseNF);
    s[i] = stages[i];
    s[i].gain += 1;
    d.dNFdGain.push_back(noise(s) - baseNF);
    s[i] = stages[i];
    s[i].ip3 += 1;
    d.dIP3dIP3.push_back(intercept(s) - baseOIP3);
    s[i] = stages[i];
  }
  return d;
}

void ExpectDirectDeltas(const std::vector<StageData>& typed, const SystemParams& sys, bool ip3AtOutput) {
  const CascadeState st = CalcCascade(typed, sys, ip3AtOutput);
  const size_t n = typed.size();
  ASSERT_TRUE(st.CascNF[0] && st.CascOIP3[n - 1]);
  const SensitivityResult r = CalcSensitivity(st.stages, sys, st.CascNF[0], st.CascOIP3[n - 1]);
  ASSERT_FALSE(r.failure);
  const DirectDeltas d = DirectSensitivity(st.stages, sys, *st.CascNF[0], *st.CascOIP3[n - 1]);
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(r.dNFdNF[i] && r.dNFdGain[i] && r.dIP3dIP3[i]);
    EXPECT_NEAR(*r.dNFdNF[i], d.dNFdNF[i], 1e-9);
    EXPECT_NEAR(*r.dNFdGain[i], d.dNFdGain[i], 1e-9);
    EXPECT_NEAR(*r.dIP3dIP3[i], d.dIP3dIP3[i], 1e-9);
  }
}

}  // namespace

// The one-pass analysis against the full recomputation of every raise, on
// random chains (noise figures that clamp at 0 dB, losses and gains, both
// intercept references), a long chain and the built-in receivers.
TEST_F(CascadeRun, SensitivityEqualsTheFullRecomputation) {
  std::mt19937 random(55);
  auto uniform = [&random](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (int chain = 0; chain < 300; ++chain) {
    SCOPED_TRACE(chain);
    const SystemParams sys{-60, uniform(-40, 120), uniform(0.01, 10), 25, 10, uniform(50, 500)};
    ExpectDirectDeltas(RandomChain(random, 50), sys, random() % 2 == 0);
  }
  std::vector<StageData> long_(1000);
  for (StageData& s : long_) s = {uniform(0, 6), uniform(-8, 9), uniform(0, 40), 0, 0};
  ExpectDirectDeltas(long_, kStartupSystem, true);
  for (ExampleId id : {ExampleId::Startup, ExampleId::Example1, ExampleId::Example2, ExampleId::Example3})
    ExpectDirectDeltas(ExampleChain(id), ExampleSystem(id), true);
}

// A stage behind a loss and a noiseless gain that makes it up keeps its
// noise at any loss: the system and its sensitivities are Friis's figures.
// Nested as (F(i+1..N) - 1)/G_i + F_i the third stage's noise would round
// away beside the second stage's F = 1 from a loss of about 150 dB.
TEST_F(CascadeRun, NoNoiseIsLostBehindALossAndANoiselessGain) {
  const double friis = 10 * kLogE * std::log(std::pow(10.0, 0.3) * 2 - 1);  // 4.76 dB
  for (double loss : {0.0, 100.0, 150.0, 160.0, 200.0, 1000.0}) {
    SCOPED_TRACE(loss);
    const std::vector<StageData> chain = {{3, -loss, 100, 0, 0}, {0, loss, 100, 0, 0}, {3, 10, 100, 0, 0}};
    const CascadeState st = CalcCascade(chain, kStartupSystem, true);
    ASSERT_TRUE(st.CascNF[0]);
    EXPECT_NEAR(*st.CascNF[0], friis, 1e-12);
    EXPECT_FALSE(st.failure);
    ExpectDirectDeltas(chain, kStartupSystem, true);
  }
}

// On ordinary chains and the built-in receivers the sum is the nested
// form's to 1e-12 dB.
TEST_F(CascadeRun, NoiseFigureOfOrdinaryChainsIsTheNestedForms) {
  std::mt19937 random(64);
  for (int chain = 0; chain < 300; ++chain) {
    SCOPED_TRACE(chain);
    const std::vector<StageData> stages = RandomChain(random, 40);
    const CascadeState st = CalcCascade(stages, {-60, 85, 1, 25, 10, 290}, true);
    ASSERT_TRUE(st.CascNF[0]);
    EXPECT_NEAR(*st.CascNF[0], NestedNF(stages, 60), 1e-12);
  }
  for (ExampleId id : {ExampleId::Startup, ExampleId::Example1, ExampleId::Example2, ExampleId::Example3}) {
    const SystemParams sys = ExampleSystem(id);
    const CascadeState st = CalcCascade(ExampleChain(id), sys, true);
    EXPECT_NEAR(*st.CascNF[0], NestedNF(ExampleChain(id), sys.analysisTemp - sys.refTemp), 1e-12);
  }
}

// Where a raise drives the system noise factor past the range of doubles, the
// analysis ends there with the overflow, as the full recomputation meets it;
// the stages before it keep their values.
TEST_F(CascadeRun, SensitivityOverflowOfALongLoss) {
  // Four noiseless 1000 dB losses: 1 dB more noise behind them is 10^400.
  const std::vector<StageData> chain = {{0, -1000, 100, 0, 0}, {0, -1000, 100, 0, 0}, {0, -1000, 100, 0, 0},
                                        {0, -1000, 100, 0, 0}, {0, 10, 100, 0, 0}};
  const CascadeState st = CalcCascade(chain, kStartupSystem, true);
  ASSERT_TRUE(st.CascNF[0]);
  const SensitivityResult r = CalcSensitivity(st.stages, kStartupSystem, st.CascNF[0], st.CascOIP3[4]);
  ASSERT_EQ(r.failure, rafton::kOverflow);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(r.dNFdNF[i]) << i;
  EXPECT_NEAR(*r.dNFdNF[3], 10 * kLogE * std::log(1 + 0.2589254 * 1e300), 1e-6);
  EXPECT_FALSE(r.dNFdNF[4]);
  EXPECT_FALSE(r.dNFdGain[0]);
}

// Twelve noiseless 300 dB losses take the intercept cascade below the smallest double:
// the stage where it meets zero fails, every stage after it misses an input
// and stays blank without a failure of its own, and the noise cascade, which
// runs the other way, keeps every value.
TEST_F(CascadeRun, AFailedStageBlanksTheStagesBehindIt) {
  const std::vector<StageData> chain(12, StageData{0, -300, 100, 0, 0});
  const CascadeState st = CalcCascade(chain, kStartupSystem, true);
  ASSERT_EQ(st.failure, rafton::kOverflow);
  const auto firstBlank = std::find_if(st.CascOIP3.begin(), st.CascOIP3.end(), [](const Value& v) { return !v; });
  ASSERT_NE(firstBlank, st.CascOIP3.end());
  const auto at = static_cast<size_t>(firstBlank - st.CascOIP3.begin());
  EXPECT_GT(at, 1u);
  for (size_t i = 0; i < at; ++i) EXPECT_TRUE(st.CascOIP3[i]) << i;
  for (size_t i = at; i < chain.size(); ++i) {
    EXPECT_FALSE(st.CascOIP3mW[i]) << i;
    EXPECT_FALSE(st.CascOIP3[i]) << i;
  }
  for (size_t i = 0; i < chain.size(); ++i) {
    EXPECT_TRUE(st.CascNF[i]) << i;
    EXPECT_TRUE(st.StageOutPower[i]) << i;
  }
  EXPECT_FALSE(st.SystemIIP3);
  EXPECT_FALSE(st.OutputIMLevel);
  ASSERT_TRUE(st.SystemMDS);

  // The run shows the failure once, with the stage rows it could fill.
  const CascadeDisplay d = Run(TextsOf(chain, kStartupSystem));
  EXPECT_EQ(d.failure, rafton::kOverflow);
  EXPECT_EQ(d.analysis[0][1], "");  // input intercept point
  EXPECT_FALSE(d.analysis[1][0].empty());
  EXPECT_EQ(d.stageResults[11].rows10to13[3], "-3650.00");
}
