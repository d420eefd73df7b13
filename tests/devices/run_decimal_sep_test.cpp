#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devices/amp_efficiency.h"
#include "devices/thermal_calc.h"
#include "library/shared_state.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::devices;

// The runs write their own numbers with the separator they are given. The
// boxes keep the locale's "." so that they read; a text that still came out
// with "." would mean the run looked at the locale instead of its input.
class RunDecimalSepTest : public LibraryTest {};

TEST_F(RunDecimalSepTest, EfficiencyAndThermalRunsWriteTheGivenSeparator) {
  EffTexts eff{"1", "1", "3,3", "152", "1,5", "3", "175", "85", "22,4", "4", ""};
  eff.decimalSep = ",";
  EffFields effFields;
  const EffRun effRun = RunEfficiencyCalc(EffMode::PoPiCalcGain, eff, 137.5, effFields);
  const EffRun hot = RunEfficiencyCalc(EffMode::PoPiCalcGain, [&] {
    EffTexts t = eff;
    t.tcase = "200";
    return t;
  }(), 137.5, effFields);

  ThermalTexts thermal{"3", "42,5", "2,1", "14,2", "220", "22", "", "", "130"};
  thermal.decimalSep = ",";
  ThermalFields thermalFields;
  const ThermalRun thermalRun = RunThermalCalc(ThermalSource::Ta, thermal, 137.5, {}, thermalFields);

  struct Case {
    const char* what;
    std::optional<std::string> text;
    const char* expected;
  };
  const Case cases[] = {
      {"efficiency: computed gain", effRun.computed, "18,4"},
      {"efficiency: Pv1", effRun.Pv1, "501,6"},
      {"efficiency: Pv2", effRun.Pv2, "4,5"},
      {"efficiency: Pdc", effRun.Pdc, "506,1"},
      {"efficiency: caution without a limit text",
       hot.status ? std::optional(hot.status->panel1.text) : std::nullopt, "Caution: Tj > 137,5 \u00B0C. "},
      {"thermal: Pdc", thermalRun.power.Pdc, "127,5"},
      {"thermal: caution without a limit text",
       thermalRun.status ? std::optional(thermalRun.status->panel1.text) : std::nullopt,
       "Caution: Tj > 137,5 \u00B0C. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, std::string(c.expected));
  }
  EXPECT_EQ(rafton::DecimalSep, ".");
}

}  // namespace
