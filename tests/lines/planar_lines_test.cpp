// The planar windows' calculation as the user sees it, without a window: the
// captions, the status text and light on their panel, the banner, the sounds
// and the range box, from the boxes' texts.

#include <stdexcept>
#include <string>
#include <vector>

#include "lines/cpw_model.h"
#include "lines/microstrip_analysis.h"
#include "lines/planar_lines.h"
#include "lines/stripline_model.h"
#include "support/library_fixture.h"

using namespace rafton::lines;

namespace {

class PlanarCalcTest : public LibraryTest {};

// The load defaults of each window.
PlanarTexts MicrostripTexts() { return {"12", "6", "2.1", "", "1000", "1", "1", true}; }
PlanarTexts StriplineDefaults() { return {"3", "7", "0.01", "", "1000", "1", "1", true}; }
PlanarTexts CpwDefaults() { return {"10", "25", "0.1", "5", "1000", "1", "1", true}; }

const LineUnits kMils{"GHz", "mil", "deg"};
const LineUnits kMillimetres{"GHz", "mm", "deg"};

struct Shown {
  std::string text, light;
  int panel;
  int dings;
  bool banner;
};

Shown StatusOf(const PlanarOutputs& out) {
  EXPECT_TRUE(out.statusVisible);
  return {out.statusText, out.statusLight, out.statusPanel, out.dings, out.bannerVisible};
}

TEST_F(PlanarCalcTest, DefaultsOfTheThreeWindowsAreNormal) {
  const PlanarRun ms = RunPlanarCalc(MicrostripLine(), MicrostripTexts(), kMils);
  ASSERT_FALSE(ms.bad);
  EXPECT_EQ(*ms.out.Third, "  2.000");
  EXPECT_TRUE(ms.out.AirLine && ms.out.Delay && ms.out.DelayUnits);
  EXPECT_EQ(*ms.out.AirLineUnits, "mil  (Air Line equiv.)");

  const PlanarRun sl = RunPlanarCalc(StriplineLine(), StriplineDefaults(), kMils);
  ASSERT_FALSE(sl.bad);
  EXPECT_EQ(*sl.out.Z0, "  108.4");
  EXPECT_EQ(*sl.out.Keff, "  1.00");
  EXPECT_EQ(*sl.out.Third, "  0.429");
  EXPECT_EQ(*sl.out.FractLambda, "  0.085");
  EXPECT_EQ(*sl.out.ElectLength, "  30.5");
  EXPECT_EQ(*sl.out.Wavelength, "  11802.853");
  EXPECT_EQ(*sl.out.WavelengthUnits, "mil");
  EXPECT_FALSE(sl.out.AirLine || sl.out.Delay);  // the stripline shows neither

  const PlanarRun cpw = RunPlanarCalc(CpwLine(), CpwDefaults(), kMils);
  ASSERT_FALSE(cpw.bad);
  EXPECT_EQ(*cpw.out.Z0, "  115.7");

  for (const PlanarRun* run : {&ms, &sl, &cpw}) {
    const Shown s = StatusOf(run->out);
    EXPECT_EQ(s.text, "Normal");
    EXPECT_EQ(s.light, "grn");
    EXPECT_EQ(s.panel, 1);
    EXPECT_EQ(s.dings, 0);
    EXPECT_TRUE(s.banner);
    EXPECT_FALSE(run->out.rangeBox);
    EXPECT_FALSE(run->out.mathErrorOccurred);
  }
  EXPECT_TRUE(ui.boxes().empty() && ui.waves().empty());
}

// The first failed check names its box, the partner of a ratio and the focus;
// nothing else is shown.
TEST_F(PlanarCalcTest, AFailedCheckNamesItsBoxes) {
  struct Case {
    const PlanarLine* line;
    PlanarTexts texts;
    PlanarBox box;
    std::optional<PlanarBox> partner;
    std::string message;
  };
  PlanarTexts noWidth = MicrostripTexts();
  noWidth.width = "";
  PlanarTexts negativeT = MicrostripTexts();
  negativeT.thickness = "-1";
  PlanarTexts wideStrip = MicrostripTexts();
  wideStrip.width = "6001";
  PlanarTexts thickStrip = StriplineDefaults();
  thickStrip.thickness = "7";
  PlanarTexts highEr = StriplineDefaults();
  highEr.er = "1001";
  PlanarTexts noGap = CpwDefaults();
  noGap.gap = "0";
  PlanarTexts noMetal = CpwDefaults();
  noMetal.thickness = "0";
  const Case cases[] = {
      {&MicrostripLine(), noWidth, PlanarBox::Width, std::nullopt, "Input not optional"},
      {&MicrostripLine(), negativeT, PlanarBox::Thickness, std::nullopt, "Input value too low. Must be > or =  0"},
      {&MicrostripLine(), wideStrip, PlanarBox::Width, PlanarBox::Height,
       "Ratio of highlighted fields must be <  1000"},
      {&StriplineLine(), thickStrip, PlanarBox::Thickness, PlanarBox::Height,
       "Ratio of highlighted fields must be < "},
      {&StriplineLine(), highEr, PlanarBox::Er, std::nullopt, "Input value too high.  Must be < "},
      {&CpwLine(), noGap, PlanarBox::Gap, std::nullopt, "Input cannot be zero"},
      {&CpwLine(), noMetal, PlanarBox::Thickness, std::nullopt, "Input cannot be zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const PlanarRun run = RunPlanarCalc(*c.line, c.texts, kMils);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->partner, c.partner);
    EXPECT_EQ(run.bad->focus, c.box);
    EXPECT_EQ(run.bad->message.rfind(c.message, 0), 0u) << run.bad->message;
    EXPECT_FALSE(run.out.statusVisible || run.out.Z0 || run.out.PropVel);
    EXPECT_EQ(run.out.dings, 0);
  }
}

// The failures: each on StatusPanel2 in red with the banner hidden.
TEST_F(PlanarCalcTest, FailuresAreRedOnTheSecondPanel) {
  // A geometry outside the CPW model: its box with the title of the line
  // chosen, blank results, the red text without a sound.
  for (const bool ground : {true, false}) {
    PlanarTexts t = CpwDefaults();
    t.thickness = "5";
    t.withGroundplane = ground;
    const PlanarRun run = RunPlanarCalc(CpwLine(), t, kMils);
    ASSERT_TRUE(run.out.rangeBox);
    EXPECT_EQ(run.out.rangeBox->text, kCpwRangeText);
    EXPECT_EQ(run.out.rangeBox->title, ground ? "Input data out of range" : "Inputs out of range");
    EXPECT_EQ(*run.out.Z0, "");
    EXPECT_EQ(*run.out.Delay, "");
    EXPECT_EQ(*run.out.Third, "  0.500");
    const Shown s = StatusOf(run.out);
    EXPECT_EQ(s.text, kCpwRangeText);
    EXPECT_EQ(s.light, "red");
    EXPECT_EQ(s.panel, 2);
    EXPECT_EQ(s.dings, 0);
    EXPECT_FALSE(s.banner);
    EXPECT_FALSE(run.out.mathErrorOccurred);
  }

  // A failed step of the microstrip model (1E+21 GHz over 1 mm): one report.
  PlanarTexts extreme{"0.01", "1", "0", "", "1000", "1E+21", "100", true};
  const PlanarRun ms = RunPlanarCalc(MicrostripLine(), extreme, kMillimetres);
  EXPECT_TRUE(ms.out.mathErrorOccurred);
  EXPECT_EQ(*ms.out.Z0, "");
  EXPECT_EQ(*ms.out.Third, "  0.010");
  Shown s = StatusOf(ms.out);
  EXPECT_EQ(s.text, kMicrostripMathError);
  EXPECT_EQ(s.light, "red");
  EXPECT_EQ(s.panel, 2);
  EXPECT_EQ(s.dings, 1);
  EXPECT_FALSE(s.banner);

  // A value step that overflows: the red out-of-range text with one sound.
  PlanarTexts slow = StriplineDefaults();
  slow.freq = "1E-300";
  const PlanarRun sl = RunPlanarCalc(StriplineLine(), slow, {"Hz", "mil", "deg"});
  EXPECT_EQ(*sl.out.Z0, "  108.4");
  EXPECT_EQ(*sl.out.Wavelength, "");
  s = StatusOf(sl.out);
  EXPECT_EQ(s.text, kStatusResultOutOfRange);
  EXPECT_EQ(s.panel, 2);
  EXPECT_EQ(s.dings, 1);
  EXPECT_FALSE(s.banner);
}

// Every failed step of a model is one report; the text is the line's own.
TEST_F(PlanarCalcTest, EachFailedModelStepIsOneReport) {
  PlanarLine line = StriplineLine();
  line.Analyse = [](const PlanarInputs&) {
    PlanarAnalysis a;
    a.ModelRan = true;
    a.Model.failedSteps = {3, 7};
    a.Keff = 2.0;
    a.Accuracy = {{"never shown", kLightYellow}};
    return a;
  };
  const PlanarRun run = RunPlanarCalc(line, StriplineDefaults(), kMils);
  EXPECT_TRUE(run.out.mathErrorOccurred);
  EXPECT_EQ(*run.out.Z0, "");
  EXPECT_EQ(*run.out.Keff, "  2.00");
  const Shown s = StatusOf(run.out);
  EXPECT_EQ(s.text, kStriplineMathError);
  EXPECT_EQ(s.light, "red");
  EXPECT_EQ(s.panel, 2);
  EXPECT_EQ(s.dings, 2);
  EXPECT_FALSE(s.banner);
}

// The ladder after "Normal": each caution sounds and replaces the one before,
// the static-Z0 caution leaves a red warning standing.
TEST_F(PlanarCalcTest, TheLaddersOfTheLines) {
  struct Case {
    const PlanarLine* line;
    PlanarTexts texts;
    LineUnits units;
    std::string text, light;
    int dings;
  };
  const Case cases[] = {
      {&MicrostripLine(), {"1200", "6", "0", "", "1000", "1", "4.3", true}, kMils, kWarnWHRatioExtreme, "red", 2},
      {&MicrostripLine(), {"1200", "6", "0", "", "1000", "1", "60", true}, kMils, kWarnEr, "yel", 3},
      {&MicrostripLine(), {"2", "1", "0", "", "1000", "20", "1.03", true}, kMillimetres, kWarnStaticZ0, "yel", 1},
      {&MicrostripLine(), {"0.1", "1", "0", "", "1000", "40", "40", true}, kMillimetres, kWarnStaticZ0, "yel", 1},
      // W/H 200 at Er 1.03 and 20 GHz.mm: the caution does not hide the red W/H text.
      {&MicrostripLine(), {"200", "1", "0", "", "1000", "20", "1.03", true}, kMillimetres, kWarnWHRatioExtreme,
       "red", 3},
      {&MicrostripLine(), {"2", "1", "0", "", "1000", "0.001", "1.03", true}, kMillimetres, "Normal", "grn", 0},
      {&StriplineLine(), {"0.21", "7", "0.01", "", "1000", "1", "1", true}, kMils, kWarnStriplineWH, "yel", 1},
      {&StriplineLine(), {"0.035", "7", "0.01", "", "1000", "1", "1", true}, kMils, kWarnStriplineWHExtreme, "red",
       2},
      {&StriplineLine(), {"3", "7", "2", "", "1000", "1", "1", true}, kMils, kWarnStriplineTH, "yel", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts.width + " / " + c.texts.height + " Er " + c.texts.er + " f " + c.texts.freq);
    const PlanarRun run = RunPlanarCalc(*c.line, c.texts, c.units);
    ASSERT_FALSE(run.bad);
    const Shown s = StatusOf(run.out);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.light, c.light);
    EXPECT_EQ(s.panel, 1);
    EXPECT_EQ(s.dings, c.dings);
    EXPECT_EQ(s.banner, c.dings == 0);
  }
}

TEST(LineDisplay, UnexpectedFailureIsRedWithItsOwnWords) {
  const LineDisplay out = UnexpectedFailureDisplay("bad_alloc", 2);
  EXPECT_TRUE(out.statusVisible);
  EXPECT_EQ(out.statusText, "Unexpected error: bad_alloc");
  EXPECT_EQ(out.statusLight, "red");
  EXPECT_EQ(out.statusPanel, 2);
  EXPECT_EQ(out.dings, 1);
  EXPECT_FALSE(out.bannerVisible);
  EXPECT_FALSE(out.PropVel || out.Wavelength);
  EXPECT_EQ(UnexpectedFailureDisplay("", 1).statusText, "Unexpected error");
}

}  // namespace
