#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "library/runtime_failure.h"
#include "library/validation.h"
#include "lines/coax_family.h"
#include "lines/parallel_wire_model.h"
#include "lines/wire_over_ground_model.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::lines;
namespace pw = rafton::lines::parallel_wire;
namespace wog = rafton::lines::wire_over_ground;

constexpr double kEta0OverPi = 119.91698320007;  // sqrt(mu0 / eps0) / pi, worked by hand
constexpr double kMilSI = 0.0254e-3;

class WireLineTest : public LibraryTest {
 protected:
  CoaxFamilyFields fields;
  CoaxUnits units;

  CoaxFamilyRun Run(const CoaxFamilyLine& line, CoaxCalc calc, const CoaxFamilyTexts& t) {
    return RunCoaxFamilyCalc(line, calc, t, units, fields);
  }
};

// S (or H), D, Z0, length 1000, 1 GHz, Er.
CoaxFamilyTexts WireTexts(const std::string& s, const std::string& d, const std::string& z0 = "",
                      const std::string& er = "1") {
  return {s, d, z0, "1000", "1", er};
}

// ---------------------------------------------------------------------------
// The models

TEST_F(WireLineTest, ParallelWiresFollowTheClosedFormAndLineSInvertsIt) {
  struct Case {
    double s, d, er;
  };
  for (const Case c : {Case{100, 15, 1}, Case{1.001, 1, 1}, Case{2.5e-3, 1e-3, 2.1}, Case{1001, 1, 1000},
                       Case{3e-6, 1e-6, 4.5}}) {
    SCOPED_TRACE(c.s / c.d);
    const double z0 = pw::ParallelWireZ0(c.s, c.d, c.er);
    EXPECT_NEAR(z0, kEta0OverPi / std::sqrt(c.er) * std::log(2 * c.s / c.d - 1), 1e-9 * z0);
    EXPECT_NEAR(pw::LineS(z0, c.d, c.er), c.s, 1e-12 * c.s);
  }
}

// The image method: the wire and its mirror image under the plane are a pair
// spaced 2H carrying opposite currents, and the wire over ground has half
// the pair's impedance.
TEST_F(WireLineTest, WireOverGroundIsHalfOfThePairWithItsImage) {
  struct Case {
    double h, d, er;
  };
  for (const Case c : {Case{50, 5, 1}, Case{1.001, 1, 1}, Case{0.6, 1, 1}, Case{7e-3, 1e-3, 2.25},
                       Case{1001, 1, 1000}}) {
    SCOPED_TRACE(c.h / c.d);
    const double z0 = wog::WireOverGndZ0(c.h, c.d, c.er);
    EXPECT_EQ(z0, pw::ParallelWireZ0(2 * c.h, c.d, c.er) / 2);
    EXPECT_NEAR(z0, kEta0OverPi / 2 / std::sqrt(c.er) * std::log(4 * c.h / c.d - 1), 1e-9 * z0);
    EXPECT_NEAR(wog::LineS(z0, c.d, c.er), c.h, 1e-12 * c.h);
    // H = D/4 (1 + e^(2 pi Z0 sqrt(Er) / eta0)).
    EXPECT_NEAR(wog::LineS(z0, c.d, c.er), c.d / 4 * (1 + std::exp(2 * z0 * std::sqrt(c.er) / kEta0OverPi)),
                1e-12 * c.h);
    EXPECT_NEAR(wog::LineS(z0, c.d, c.er), pw::LineS(2 * z0, c.d, c.er) / 2, 1e-12 * c.h);
  }
}

// Against the exact image solution Z0 = 60 / sqrt(Er) acosh(2H/D): the
// logarithmic form is a little low for a thick wire close to the plane.
TEST_F(WireLineTest, WireOverGroundStaysCloseToTheExactImageSolution) {
  for (double hd : {5.0, 6.0, 8.0, 10.0, 20.0, 100.0, 1001.0}) {
    for (double er : {1.0, 2.1, 9.8}) {
      SCOPED_TRACE(hd);
      const double exact = 60.0 / std::sqrt(er) * std::acosh(2 * hd);
      const double z0 = wog::WireOverGndZ0(hd * kMilSI, kMilSI, er);
      EXPECT_LT(std::abs(z0 / exact - 1), hd >= 8 ? 0.01 : 0.02);
    }
  }
  // Taking H itself for the pair's spacing would give 176.5 ohms at H/D 10,
  // some 20 % below the exact 221.3.
  EXPECT_NEAR(wog::WireOverGndZ0(10, 1, 1), 219.66, 0.01);
}

TEST_F(WireLineTest, ModelsThrowWhereTheirFormulaHasNoValue) {
  EXPECT_THROW(pw::ParallelWireZ0(0.5, 1, 1), rafton::RuntimeFailure);   // S = D/2: ln 0
  EXPECT_THROW(pw::ParallelWireZ0(0.4, 1, 1), rafton::RuntimeFailure);   // the wires overlap
  EXPECT_THROW(wog::WireOverGndZ0(0.25, 1, 1), rafton::RuntimeFailure);  // H = D/4
  EXPECT_THROW(pw::ParallelWireZ0(1, 0, 1), rafton::RuntimeFailure);
  EXPECT_THROW(pw::ParallelWireZ0(2, 1, -1), rafton::RuntimeFailure);
  // e^480 times a diameter of 1e300 m overflows; the same at 1 m does not.
  EXPECT_THROW(wog::LineS(910, 1e300, 1000), rafton::RuntimeFailure);
  EXPECT_THROW(pw::LineS(910, 1e300, 1000), rafton::RuntimeFailure);
  EXPECT_TRUE(std::isfinite(wog::LineS(910, 1, 1000)));
  EXPECT_THROW(wog::LineS(50, 1, -1), rafton::RuntimeFailure);
}

// ---------------------------------------------------------------------------
// The windows' calculations

struct WireAnalysisCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxFamilyTexts texts;
  const char *z0, *ratio, *status, *light;
  int dings;
};

TEST_F(WireLineTest, AnalysisWorkedExamplesAndLadder) {
  const char* yel = "Low S/D ratio ratio may affect accuracy";
  const char* red = "Near unity D1/D2 ratio ratio may impair accuracy";
  const WireAnalysisCase cases[] = {
      {"parallel defaults", &pw::Line, WireTexts("100", "15"), "  301.3", "  6.667", "Normal", "grn", 0},
      // The image form at the wire-over-ground defaults.
      {"over ground defaults", &wog::Line, WireTexts("50", "5"), "  219.7", "  10.000", "Normal", "grn", 0},
      {"S/D exactly 5", &pw::Line, WireTexts("5", "1"), "  263.5", "  5.000", "Normal", "grn", 0},
      {"S/D 4.999", &pw::Line, WireTexts("4.999", "1"), "  263.5", "  4.999", yel, "yel", 1},
      {"S/D exactly 2", &pw::Line, WireTexts("2", "1"), "  131.7", "  2.000", yel, "yel", 1},
      {"S/D 1.5 sounds twice", &pw::Line, WireTexts("1.5", "1"), "  83.1", "  1.500", red, "red", 2},
      {"S/D 1.001: below one ohm", &pw::Line, WireTexts("1.001", "1"), "  0.24", "  1.001", red, "red", 2},
      {"S/D 1001", &pw::Line, WireTexts("1001", "1"), "  911.5", "  1001.000", "Normal", "grn", 0},
      {"over ground H/D 1.5: the same texts", &wog::Line, WireTexts("1.5", "1"), "  96.5", "  1.500", red, "red", 2},
      {"over ground H/D 4", &wog::Line, WireTexts("4", "1"), "  162.4", "  4.000", yel, "yel", 1},
      {"no warning on Er", &pw::Line, WireTexts("100", "15", "", "1000"), "  9.5", "  6.667", "Normal", "grn", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Run(c.line(), CoaxCalc::Analysis, c.texts);
    ASSERT_FALSE(run.bad);
    const auto& o = run.out;
    EXPECT_EQ(*o.Z0, c.z0);
    EXPECT_EQ(*o.SizeRatio, c.ratio);
    EXPECT_EQ(o.statusText, c.status);
    EXPECT_EQ(o.statusLight, c.light);
    EXPECT_EQ(o.bannerVisible, std::string(c.light) == "grn");
    EXPECT_EQ(o.dings, c.dings);
    EXPECT_FALSE(o.AirLine);
    EXPECT_FALSE(o.Dimension);
  }
}

TEST_F(WireLineTest, AnalysisShowsTheLineValuesAndKeepsTheSizesInMetres) {
  const auto o = Run(pw::Line(), CoaxCalc::Analysis, WireTexts("100", "15")).out;
  EXPECT_EQ(*o.PropVel, "  1.000");
  EXPECT_EQ(*o.Wavelength, "  11802.853");
  EXPECT_EQ(*o.WavelengthUnits, "mil");
  EXPECT_EQ(*o.FractLambda, "  0.085");
  EXPECT_EQ(*o.ElectLength, "  30.5");
  EXPECT_NEAR(fields.OuterSizeSI, 100 * kMilSI, 1e-15);
  EXPECT_NEAR(fields.InnerSizeSI, 15 * kMilSI, 1e-15);
  EXPECT_NEAR(fields.SizeRatio, 100.0 / 15, 1e-12);
}

struct WireSynthesisCase {
  const char* name;
  const CoaxFamilyLine& (*line)();
  CoaxFamilyTexts texts;
  const char *spacing, *ratio, *z0, *status, *light;
};

TEST_F(WireLineTest, SynthesisWorkedExamplesLadderAndRoundTrip) {
  const char* yel = "Low Z0 may affect accuracy";
  const char* red = "Extremely low Z0 may impair accuracy";
  const WireSynthesisCase cases[] = {
      {"parallel Z0 300", &pw::Line, WireTexts("", "15", "300"), "  99.027", "  6.602", "  300.0", "Normal", "grn"},
      {"over ground back to its defaults", &wog::Line, WireTexts("", "5", "219.7"), "  50.031", "  10.006", "  219.7",
       "Normal", "grn"},
      {"Z0 exactly 100", &pw::Line, WireTexts("", "1", "100"), "  1.651", "  1.651", "  100.0", "Normal", "grn"},
      {"Z0 99.9", &pw::Line, WireTexts("", "1", "99.9"), "  1.650", "  1.650", "  99.9", yel, "yel"},
      {"Z0 exactly 50", &pw::Line, WireTexts("", "1", "50"), "  1.259", "  1.259", "  50.0", yel, "yel"},
      {"Z0 49.9", &pw::Line, WireTexts("", "1", "49.9"), "  1.258", "  1.258", "  49.9", red, "red"},
      {"Z0 910 stays within the analysis' ratio", &pw::Line, WireTexts("", "1", "910"), "  988.256", "  988.256",
       "  910.0", "Normal", "grn"},
      {"the spacing box is neither read nor checked", &pw::Line, WireTexts("junk", "15", "300"), "  99.027", "  6.602",
       "  300.0", "Normal", "grn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto synthesis = Run(c.line(), CoaxCalc::Synthesis, c.texts);
    ASSERT_FALSE(synthesis.bad);
    const auto& o = synthesis.out;
    EXPECT_EQ(*o.Dimension, c.spacing);
    EXPECT_EQ(*o.SizeRatio, c.ratio);
    EXPECT_EQ(*o.Z0, c.z0);
    EXPECT_EQ(*o.PropVel, "  1.000");
    EXPECT_EQ(o.statusText, c.status);
    EXPECT_EQ(o.statusLight, c.light);
    EXPECT_EQ(o.dings, 0);
    // The analysis of the shown spacing gives back the shown Z0 where the
    // spacing's three decimals are fine enough for it.
    double spacing = 0.0;
    ASSERT_TRUE(rafton::ReadBoxNumber(c.spacing, ".", spacing)) << c.spacing;
    if (spacing >= 10) {
      CoaxFamilyTexts back = c.texts;
      back.outer = *o.Dimension;
      EXPECT_EQ(*Run(c.line(), CoaxCalc::Analysis, back).out.Z0, c.z0);
    }
  }
}

// A wire no higher over the plane than its diameter is refused by the
// analysis, so the synthesis refuses the impedances that would give one:
// Z0 <= eta0 / (2 pi sqrt(Er)) ln 3, 65.87 ohms in air, named in the message
// rounded up to the hundredth it applies.
TEST_F(WireLineTest, OverGroundSynthesisRefusesAZ0ThatPutsTheWireIntoThePlane) {
  EXPECT_DOUBLE_EQ(wog::SynthesisZ0Floor(1), 65.88);
  EXPECT_DOUBLE_EQ(wog::SynthesisZ0Floor(4), 32.94);
  EXPECT_NEAR(wog::WireOverGndZ0(1, 1, 1), kEta0OverPi / 2 * std::log(3.0), 1e-9);
  struct Case {
    const char* z0;
    const char* er;
    const char* message;  // empty: taken
  };
  const Case cases[] = {{"49.9", "1", "Input value too low. Must be >  65.88"},
                        {"65.87", "1", "Input value too low. Must be >  65.88"},
                        {"65.88", "1", "Input value too low. Must be >  65.88"},
                        {"65.89", "1", ""},
                        {"49.9", "4", ""},
                        {"32.94", "4", "Input value too low. Must be >  32.94"},
                        // Where Er makes the bound lower than the box's own, that one speaks.
                        {"14.9", "1000", "Input value too low. Must be >  15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.z0) + " at Er " + c.er);
    const auto run = Run(wog::Line(), CoaxCalc::Synthesis, WireTexts("", "5", c.z0, c.er));
    if (*c.message == '\0') {
      ASSERT_FALSE(run.bad);
      // What the synthesis writes, the analysis takes.
      EXPECT_GT(fields.SizeRatio, 1.0);
      EXPECT_FALSE(CheckCoaxFamilyInputs(wog::Line(), CoaxCalc::Analysis,
                                         WireTexts(*run.out.Dimension, "5", "", c.er)));
      continue;
    }
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, CoaxBox::Z0);
    EXPECT_EQ(run.bad->focus, CoaxBox::Z0);
    EXPECT_FALSE(run.bad->partner);
    EXPECT_EQ(run.bad->message, c.message);
  }
  // The parallel wires have no such floor: their ratio stays above 1 for
  // every Z0 the box takes.
  EXPECT_FALSE(Run(pw::Line(), CoaxCalc::Synthesis, WireTexts("", "5", "15")).bad);
}

// With the image form the analysis refuses heights above 1001 D, which the
// synthesis reaches from about 497 ohms in air.
TEST_F(WireLineTest, OverGroundSynthesisCanGoBeyondTheAnalysisRatio) {
  const auto synthesis = Run(wog::Line(), CoaxCalc::Synthesis, WireTexts("", "1", "500"));
  EXPECT_EQ(*synthesis.out.SizeRatio, "  1046.333");
  const auto bad = CheckCoaxFamilyInputs(wog::Line(), CoaxCalc::Analysis, WireTexts(*synthesis.out.Dimension, "1"));
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->message, "Ratio of highlighted fields must be <  1001");
  EXPECT_NEAR(wog::WireOverGndZ0(1001, 1, 1), 497.34, 0.01);
}

// A diameter so large that the height overflows: the inverse's own red text,
// one sound, and no number left under it.
TEST_F(WireLineTest, AnOverflowingSpacingShowsTheInversesErrorAndBlanks) {
  units.length = "m";
  for (const CoaxFamilyLine* line : {&pw::Line(), &wog::Line()}) {
    SCOPED_TRACE(line->formName);
    const auto run = Run(*line, CoaxCalc::Synthesis, WireTexts("", "1e300", "910", "1000"));
    ASSERT_FALSE(run.bad);
    EXPECT_TRUE(fields.MathErrorOccurred);
    EXPECT_EQ(run.out.statusText, "Unexpected math error (D01). Combination of Er and Z0 out of range.");
    EXPECT_EQ(run.out.statusLight, "red");
    EXPECT_FALSE(run.out.bannerVisible);
    EXPECT_EQ(run.out.dings, 1);
    EXPECT_EQ(*run.out.Dimension, "");
    EXPECT_EQ(*run.out.SizeRatio, "");
    EXPECT_EQ(*run.out.Z0, "  910.0");
  }
}

struct WireCheckCase {
  const char* name;
  CoaxCalc calc;
  CoaxFamilyTexts texts;
  std::optional<CoaxBox> box;  // none: the inputs pass
  const char* message;
};

TEST_F(WireLineTest, ChecksAndTheirBoundsAreTheSameInBothWindows) {
  const auto A = CoaxCalc::Analysis;
  const auto S = CoaxCalc::Synthesis;
  const std::optional<CoaxBox> passes;
  const WireCheckCase cases[] = {
      {"S/D exactly 1", A, WireTexts("15", "15"), CoaxBox::Outer, "Ratio of highlighted fields cannot be unity"},
      {"S/D below 1", A, WireTexts("10", "15"), CoaxBox::Outer, "Ratio of highlighted fields must be >  1"},
      {"S/D 1001", A, WireTexts("1001", "1"), passes, ""},
      {"S/D above 1001", A, WireTexts("1001.5", "1"), CoaxBox::Outer, "Ratio of highlighted fields must be <  1001"},
      {"spacing zero", A, WireTexts("0", "15"), CoaxBox::Outer, "Input cannot be zero"},
      {"diameter negative", A, WireTexts("100", "-1"), CoaxBox::Inner, "Input value too low. Must be >  1E-300"},
      {"bounds of the sizes pass", A, WireTexts("1e300", "1e298"), passes, ""},
      {"Er 1000", A, WireTexts("100", "15", "", "1000"), passes, ""},
      {"Er 1001", A, WireTexts("100", "15", "", "1001"), CoaxBox::Er, "Input value too high.  Must be <  1000"},
      {"Er 0.99", A, WireTexts("100", "15", "", "0.99"), CoaxBox::Er, "Input value too low. Must be >  1"},
      {"synthesis: D first", S, WireTexts("100", "", ""), CoaxBox::Inner, "Input not optional"},
      {"synthesis right after loading", S, WireTexts("100", "15", ""), CoaxBox::Z0, "Input not optional"},
      // In air the wire over ground takes no Z0 this low (its own floor, above).
      {"Z0 15", S, WireTexts("", "15", "15", "1000"), passes, ""},
      {"Z0 910", S, WireTexts("", "15", "910"), passes, ""},
      {"Z0 14.9", S, WireTexts("", "15", "14.9"), CoaxBox::Z0, "Input value too low. Must be >  15"},
      {"Z0 910.1", S, WireTexts("", "15", "910.1"), CoaxBox::Z0, "Input value too high.  Must be <  910"},
      {"synthesis Er 1001", S, WireTexts("", "15", "300", "1001"), CoaxBox::Er,
       "Input value too high.  Must be <  1000"},
  };
  for (const CoaxFamilyLine* line : {&pw::Line(), &wog::Line()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(line->formName) + ": " + c.name);
      const auto bad = CheckCoaxFamilyInputs(*line, c.calc, c.texts);
      ASSERT_EQ(bad.has_value(), c.box.has_value());
      if (!bad) continue;
      EXPECT_EQ(bad->box, *c.box);
      EXPECT_EQ(bad->message, c.message);
      // A refused ratio flags the spacing, then the diameter, where the focus ends.
      const bool ratio = std::string(c.message).rfind("Ratio", 0) == 0;
      EXPECT_EQ(bad->partner, ratio ? std::optional<CoaxBox>(CoaxBox::Inner) : std::nullopt);
      EXPECT_EQ(bad->focus, ratio ? CoaxBox::Inner : *c.box);
    }
  }
}

TEST_F(WireLineTest, WindowsAreDescribedByTheirOwnNamesAndTexts) {
  const CoaxFamilyLine& p = pw::Line();
  EXPECT_STREQ(p.formName, "frmParallelWires");
  EXPECT_STREQ(p.caption, "Parallel Wires");
  EXPECT_EQ(p.helpContextId, 13);
  EXPECT_STREQ(p.synthesisButtonCaption, "Calculate D2  [F3]");
  EXPECT_STREQ(p.ratioCaption, "S/D =");
  const CoaxFamilyLine& w = wog::Line();
  EXPECT_STREQ(w.formName, "frmWireOverGround");
  EXPECT_STREQ(w.caption, "Wire Over Ground");
  EXPECT_EQ(w.helpContextId, 22);
  EXPECT_STREQ(w.synthesisButtonCaption, "Calculate H  [F3]");
  EXPECT_STREQ(w.synthesisMenuCaption, "Calculate &H");
  EXPECT_STREQ(w.ratioCaption, "H/D =");
  for (const CoaxFamilyLine* line : {&p, &w}) {
    EXPECT_STREQ(line->outerBoxName, "txtSpacing");
    EXPECT_STREQ(line->synthesisButtonToolTip, "Calculates S from Z0 and D");
    EXPECT_STREQ(line->z0ToolTip, "Display Z0 or enter Z0 to calculate S");
    EXPECT_EQ(line->synthesised, SynthesisedSize::Outer);
    EXPECT_FALSE(line->helpThroughF1);
  }
}

}  // namespace
