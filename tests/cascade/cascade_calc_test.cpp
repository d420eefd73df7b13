#include "cascade/cascade_calc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "library/number_format.h"
#include "library/number_text.h"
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

std::string Text(double v) { return rafton::GeneralText(v, "."); }

CascadeTexts TextsOf(const std::vector<StageData>& stages, const SystemParams& s) {
  CascadeTexts t;
  for (const StageData& st : stages)
    t.stages.push_back({Text(st.nf), Text(st.gain), Text(st.ip3), Text(st.nfTempco), Text(st.gainTempco)});
  t.system = {Text(s.inputPower), Text(s.analysisTemp), Text(s.noiseBW),
              Text(s.refTemp),    Text(s.requiredSNR),  Text(s.sourceTemp)};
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
    EXPECT_EQ(r.sensitivity[0], rafton::FormatValue(dNF, "##0.00")) << i;
    EXPECT_EQ(r.sensitivity[1], rafton::FormatValue(dGain, "##0.00")) << i;
    EXPECT_EQ(r.sensitivity[2], rafton::FormatValue(dIP3, "##0.00")) << i;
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
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[0], "##0.00"), "1.00");
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[1], "##0.00"), c.second);
    EXPECT_EQ(rafton::FormatValue(*r.dNFdGain[0], "##0.00"), "0.00");
    EXPECT_EQ(SensitivityTint(*r.dNFdNF[1], 0.4f, TintHue::Blue), c.secondBack);
  }
  // A noise figure that stays below 0 dB after the raise moves nothing; one
  // at -0.4 dB moves by 0.6 dB.
  for (auto [tempco, expected] : {std::pair{-0.1, "0.00"}, std::pair{-0.01, "0.60"}}) {
    const SystemParams warm{-40, 65, 1, 25, 10, 290};
    const std::vector<StageData> chain = {{tempco < -0.05 ? 1.0 : 0.0, 10, 20, tempco, 0}};
    const CascadeState st = CalcCascade(chain, warm, true);
    const SensitivityResult r = CalcSensitivity(st.stages, warm, st.CascNF[0], st.CascOIP3[0]);
    EXPECT_EQ(rafton::FormatValue(*r.dNFdNF[0], "##0.00"), expected);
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
  const CascadeDisplay d = Run(t);
  ASSERT_FALSE(d.bad);
  EXPECT_TRUE(fields.ErrorFlag);
  EXPECT_EQ(fields.ErrorText, "Error NC1/0-6  Overflow");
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
}

TEST_F(CascadeRun, StageCountAboveTheLimitIsToldAndTheRunGoesOn) {
  const CascadeTexts t = TextsOf(StartupChain(), kStartupSystem);
  const CascadeDisplay d = RunCascade(t, true, 7, 6, 0.4f, fields);
  EXPECT_TRUE(d.stageCountExceeded);
  EXPECT_EQ(d.analysis[0][0], "83.10");
  EXPECT_FALSE(RunCascade(t, true, 7, 7, 0.4f, fields).stageCountExceeded);
}
