#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "library/number_format.h"
#include "lines/line_formats.h"
#include "lines/microstrip_analysis.h"
#include "lines/microstrip_model.h"
#include "support/length_units.h"
#include "support/library_fixture.h"

using namespace rafton;
using namespace rafton::lines;

namespace {

std::string ShownText(const std::optional<double>& value, const std::string& pattern) {
  return value ? FormatValue(*value, pattern, ".") : std::string("<blank>");
}

MicrostripInputs MicrostripDefaults(double er) {
  MicrostripInputs in;
  in.StripWidth = 12;
  in.SubstrateHeight = 6;
  in.StripThickness = 2.1;
  in.LineLength = 1000;
  in.FreqUser = 1;
  in.Er = er;
  return in;  // GHz, mil, deg
}

class MicrostripTest : public LibraryTest {};

// The captions of the analysis as the window writes them.
struct Captions {
  std::string z0, keff, vp, wh, fract, elect, wavelength, airLine, delay, delayUnits;
};

Captions CaptionsOf(const MicrostripAnalysis& a, const MicrostripInputs& in) {
  Captions c;
  c.z0 = a.Z0 ? FormatValue(*a.Z0, PlanarZ0Format(*a.Z0), ".") : "<blank>";
  c.keff = ShownText(a.KeffValue, kPatternThousandths);
  c.vp = ShownText(a.VelocityFactor, kPatternThousandths);
  c.wh = ShownText(a.WHRatio, kPatternThousandths);
  c.fract = ShownText(a.Line.lengthInWavelengths, kPatternThousandths);
  c.elect = ShownText(a.Line.electLength, *ElectLengthFormat(in.AngleUnitCode));
  c.wavelength = ShownText(a.Line.wavelength, kPatternThousandths);
  c.airLine = ShownText(a.Line.airLine, kPatternThousandths);
  c.delay = a.Line.delayS ? PrefixedValueText(*a.Line.delayS, "s", kPatternThousandths, ".") : "<blank>";
  c.delayUnits = a.Line.delayS ? PrefixedUnit(*a.Line.delayS, "s", false) : "<blank>";
  return c;
}

}  // namespace

// The worked examples, digit for digit in the window's formats.
TEST_F(MicrostripTest, WorkedExamplesInTheDisplayedFormats) {
  struct Case {
    double er, thickness;
    Captions expected;
  };
  const Case cases[] = {
      {1.0, 2.1,
       {"  80.35", "  1.000", "  1.000", "  2.000", "  0.085", "  30.5", "  11802.853", "  1000.000", "  84.725", "ps"}},
      {4.3, 2.1,
       {"  45.68", "  3.095", "  0.568", "  2.000", "  0.149", "  53.7", "  6709.133", "  1759.222", "  149.051",
        "ps"}},
  };
  for (const Case& c : cases) {
    MicrostripInputs in = MicrostripDefaults(c.er);
    in.StripThickness = c.thickness;
    const MicrostripAnalysis a = AnalyseMicrostrip(in);
    const Captions got = CaptionsOf(a, in);
    SCOPED_TRACE(c.er);
    EXPECT_EQ(got.z0, c.expected.z0);
    EXPECT_EQ(got.keff, c.expected.keff);
    EXPECT_EQ(got.vp, c.expected.vp);
    EXPECT_EQ(got.wh, c.expected.wh);
    EXPECT_EQ(got.fract, c.expected.fract);
    EXPECT_EQ(got.elect, c.expected.elect);
    EXPECT_EQ(got.wavelength, c.expected.wavelength);
    EXPECT_EQ(got.airLine, c.expected.airLine);
    EXPECT_EQ(got.delay, c.expected.delay);
    EXPECT_EQ(got.delayUnits, c.expected.delayUnits);
    EXPECT_FALSE(a.StepFailed);
    EXPECT_TRUE(a.Model.failedSteps.empty());
    EXPECT_FALSE(a.Model.staticFallback);
    EXPECT_TRUE(MicrostripAccuracy(*a.WHRatio, c.er, a.Model.staticFallback).empty());
  }
  // Without thickness there is no widening and no thickness factor.
  MicrostripInputs in = MicrostripDefaults(4.3);
  in.StripThickness = 0;
  const MicrostripAnalysis a = AnalyseMicrostrip(in);
  EXPECT_EQ(FormatValue(*a.Z0, kPatternHundredths, "."), "  49.19");
  EXPECT_EQ(FormatValue(*a.KeffValue, kPatternThousandths, "."), "  3.276");
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(MicrostripTest, RadiansAndOtherUnits) {
  MicrostripInputs in = MicrostripDefaults(4.3);
  in.AngleUnitCode = "rad";
  const MicrostripAnalysis rad = AnalyseMicrostrip(in);
  // 53.7 degrees.
  EXPECT_EQ(FormatValue(*rad.Line.electLength, *ElectLengthFormat("rad"), "."), "  0.94");
  EXPECT_FALSE(ElectLengthFormat("grad").has_value());

  // The same line in millimetres at 1000 MHz gives the same impedance.
  MicrostripInputs mm = in;
  mm.StripWidth = 12 * 0.0254;
  mm.SubstrateHeight = 6 * 0.0254;
  mm.StripThickness = 2.1 * 0.0254;
  mm.LineLength = 1000 * 0.0254;
  mm.FreqUser = 1000;
  mm.FreqUnitCode = "MHz";
  mm.LengthUnitCode = "mm";
  const MicrostripAnalysis a = AnalyseMicrostrip(mm);
  EXPECT_NEAR(*a.Z0, *rad.Z0, 1e-9);
  EXPECT_EQ(FormatValue(*a.Line.wavelength, kPatternThousandths, "."), "  170.412");  // 6709.133 mil
  EXPECT_EQ(FormatValue(*a.Line.airLine, kPatternThousandths, "."), "  44.684");      // 1759.222 mil
}

TEST_F(MicrostripTest, UnitDielectricGivesTheStaticLineExactly) {
  const MicrostripZ0Result r = MicrostripZ0(12 * kMil, 6 * kMil, 1.0, 10e9, 2.1 * kMil);
  EXPECT_EQ(r.keff, 1.0);
  EXPECT_EQ(r.z0, r.z0Static);
  EXPECT_FALSE(r.staticFallback);
  // Low frequency-height products: the dispersion vanishes.
  const MicrostripZ0Result low = MicrostripZ0(12 * kMil, 6 * kMil, 4.3, 1.0, 2.1 * kMil);
  EXPECT_NEAR(low.z0, low.z0Static, 1e-9);
}

// The Z0 dispersion factor (R13 / R14)^R17 stands where it is negligible or
// inside its domain; elsewhere the static Z0 is shown with a caution, both
// just above Er = 1 (where 1.03 at 20 GHz.mm gave 134 ohms against a static
// 88) and at high Er and f h, where R14 runs into its pole.
TEST_F(MicrostripTest, DispersionOutsideItsDomainFallsBackToTheStaticZ0) {
  struct Case {
    double wMm, hMm, er, fGHz;
    bool fallback;
  };
  const Case cases[] = {
      {2, 1, 1.03, 20, true},
      {2, 1, 1.015, 20, true},
      {2, 1, 1.025, 20, true},
      {2, 1, 1.04, 20, true},
      {2, 1, 1.05, 30, true},      // 12.8 % above the static Z0 before
      {2, 1, 1.1, 20, true},
      {0.1, 1, 40, 40, true},      // 1152 ohms before
      {0.0178, 1, 35, 50, true},   // 6.2e5 ohms before
      {0.01, 1, 100, 50, true},    // R14 negative: a failed real power before
      {0.01, 1, 20, 50, true},     // 1082 ohms before
      {2, 1, 1.0, 20, false},      // no dielectric, no dispersion
      {2, 1, 2.2, 20, false},
      {2, 1, 4.3, 20, false},
      {2, 1, 10.2, 20, false},
      {0.1, 1, 18, 25, false},
      // At 1 MHz the factor is within 1e-6 of 1: no caution at any Er.
      {2, 1, 1.015, 0.001, false},
      {2, 1, 1.02, 0.001, false},
      {2, 1, 1.03, 0.001, false},
      {2, 1, 1.04, 0.001, false},
      {0.01, 1, 100, 0.001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "W " << c.wMm << " h " << c.hMm << " Er " << c.er << " f " << c.fGHz);
    const MicrostripZ0Result r = MicrostripZ0(c.wMm * 1e-3, c.hMm * 1e-3, c.er, c.fGHz * 1e9, 0);
    EXPECT_EQ(r.staticFallback, c.fallback);
    EXPECT_TRUE(r.z0Valid);
    EXPECT_TRUE(r.failedSteps.empty());
    if (c.fallback) {
      EXPECT_EQ(r.z0, r.z0Static);
    } else if (c.fGHz < 0.01) {
      EXPECT_NEAR(r.z0 / r.z0Static, 1.0, 1e-6);
    }
    EXPECT_LT(r.z0, 1000);
  }
  EXPECT_EQ(FormatValue(MicrostripZ0(2e-3, 1e-3, 1.03, 20e9, 0).z0, kPatternHundredths, "."), "  88.09");
  // Inside the domain the dispersion raises Z0.
  const MicrostripZ0Result fr4 = MicrostripZ0(2e-3, 1e-3, 4.3, 20e9, 0);
  EXPECT_GT(fr4.z0, fr4.z0Static * 1.01);

  // The domain on its terms: both positive, R14 clear of zero against its
  // leading term 0.9408 ee^R8, the ratio below 2.
  EXPECT_TRUE(DispersionInDomain(2.2, 2.1, 3.3, 1.0));
  EXPECT_FALSE(DispersionInDomain(-0.01, -0.01, 1.01, 1.0));
  EXPECT_FALSE(DispersionInDomain(0.02, -0.01, 1.01, 1.0));
  EXPECT_FALSE(DispersionInDomain(0.03, 0.02, 1.04, 1.0));  // 2 % of its leading term
  EXPECT_FALSE(DispersionInDomain(4.3, 2.1, 3.3, 1.0));     // ratio above 2

  const std::vector<StatusNote> notes = MicrostripAccuracy(2.0, 1.03, true);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].text, kWarnStaticZ0);
  EXPECT_EQ(notes[0].light, "yel");
  EXPECT_TRUE(notes[0].ding);
  EXPECT_FALSE(notes[0].hidesRed);
}

TEST_F(MicrostripTest, FailingStepsAreReportedAndTheirResultsNotValid) {
  // An extreme frequency-height product overflows the power terms; nothing
  // that rests on them is valid, and no number is left infinite.
  const MicrostripZ0Result extreme = MicrostripZ0(1e-3, 1e-3, 4.3, 1e300, 0);
  EXPECT_FALSE(extreme.failedSteps.empty());
  EXPECT_EQ(extreme.failedSteps.front(), 15);
  EXPECT_FALSE(extreme.z0Valid);
  EXPECT_FALSE(extreme.keffValid);
  EXPECT_TRUE(std::isfinite(extreme.z0) && std::isfinite(extreme.keff));

  // A Z0 above 1000 is whole ohms.
  EXPECT_EQ(FormatValue(1082.4, PlanarZ0Format(1082.4), "."), "1082.");
  EXPECT_EQ(PlanarZ0Format(1000.0), kPatternHundredths);
}

// A value that cannot be computed at an extreme but accepted input is blank,
// and the analysis says a step failed; the values that do not rest on it stay.
TEST_F(MicrostripTest, AnOverflowBlanksOnlyTheValuesThatRestOnIt) {
  MicrostripInputs in = MicrostripDefaults(4.3);
  in.FreqUser = 1e-300;
  in.FreqUnitCode = "Hz";
  const MicrostripAnalysis a = AnalyseMicrostrip(in);
  EXPECT_TRUE(a.StepFailed);
  EXPECT_FALSE(a.Line.wavelength);  // c / f overflows
  EXPECT_FALSE(a.Line.lengthInWavelengths);
  EXPECT_FALSE(a.Line.electLength);
  ASSERT_TRUE(a.Z0 && a.KeffValue && a.VelocityFactor && a.Line.airLine && a.Line.delayS);
  EXPECT_EQ(FormatValue(*a.Z0, kPatternHundredths, "."), "  45.68");  // the static line
  EXPECT_TRUE(ui.boxes().empty());

  // A frequency beyond the range of doubles in SI: the conversion reports its
  // box, and everything that needs the frequency is blank.
  in.FreqUser = 1e300;
  in.FreqUnitCode = "GHz";
  const MicrostripAnalysis b = AnalyseMicrostrip(in);
  EXPECT_TRUE(b.StepFailed);
  EXPECT_FALSE(b.FreqHz || b.Z0 || b.KeffValue || b.VelocityFactor || b.Line.wavelength || b.Line.delayS);
  EXPECT_TRUE(b.WHRatio);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Error SV9-6  Overflow");

  // The largest accepted inputs in the other direction still give numbers.
  in.FreqUser = 1e300;
  in.FreqUnitCode = "Hz";
  in.LineLength = 1e300;
  const MicrostripAnalysis c = AnalyseMicrostrip(in);
  EXPECT_FALSE(c.Line.lengthInWavelengths);  // 1e300 / a tiny wavelength
  for (const std::optional<double>* v : {&c.WHRatio, &c.Line.wavelength, &c.Line.airLine, &c.Line.delayS})
    if (*v) {
      EXPECT_TRUE(std::isfinite(**v));
    }
}

// The W/H and Er ladders at and around every bound: the last caution decides
// the text and light, and every caution that applies plays the sound once.
TEST_F(MicrostripTest, AccuracyLadderAtItsBounds) {
  struct Case {
    double wh, er;
    std::size_t dings;
    const char* text;  // nullptr: "Normal" stands
    const char* light;
  };
  const Case cases[] = {
      {2, 4.3, 0, nullptr, "grn"},
      {20, 4.3, 0, nullptr, "grn"},
      {0.05, 4.3, 0, nullptr, "grn"},
      {20.0001, 4.3, 1, kWarnWHRatio, "yel"},
      {0.0499, 4.3, 1, kWarnWHRatio, "yel"},
      {100, 4.3, 1, kWarnWHRatio, "yel"},
      {0.01, 4.3, 1, kWarnWHRatio, "yel"},
      {100.001, 4.3, 2, kWarnWHRatioExtreme, "red"},
      {0.00999, 4.3, 2, kWarnWHRatioExtreme, "red"},
      {2, 50, 0, nullptr, "grn"},
      {2, 50.001, 1, kWarnEr, "yel"},
      {2, 200, 1, kWarnEr, "yel"},
      {2, 200.001, 2, kWarnErExtreme, "red"},
      {200, 60, 3, kWarnEr, "yel"},  // the dielectric text replaces the red W/H text
      {200, 201, 4, kWarnErExtreme, "red"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "W/H " << c.wh << " Er " << c.er);
    const std::vector<StatusNote> notes = MicrostripAccuracy(c.wh, c.er, false);
    EXPECT_EQ(static_cast<std::size_t>(std::count_if(notes.begin(), notes.end(),
                                                     [](const StatusNote& n) { return n.ding; })),
              c.dings);
    if (!c.text) {
      EXPECT_TRUE(notes.empty());
      continue;
    }
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().text, c.text);
    EXPECT_EQ(notes.back().light, c.light);
  }
}
