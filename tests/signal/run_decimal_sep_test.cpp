#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "library/shared_state.h"
#include "signal/balun_design.h"
#include "signal/intercept_calc.h"
#include "signal/reflection_calc.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::signal;

// The runs write their own numbers with the separator they are given. The
// boxes keep the locale's "." so that they read; a text that still came out
// with "." would mean the run looked at the locale instead of its input.
class SignalRunDecimalSepTest : public LibraryTest {};

TEST_F(SignalRunDecimalSepTest, RunsWriteTheGivenSeparator) {
  BalunFields balunFields;
  const BalunRun balun = RunBalunDesign({"50,5", "1750", "66", "-133,5", "0,5", ","}, balunFields);

  // The window as it opens: the IM product at the output from OIP3 24.1 and
  // a -30 dBm tone at the input, with 13.6 dB of gain, the graph at the output.
  IntermodsInput ip3;
  ip3.gain = "13,6";
  ip3.boxes[static_cast<std::size_t>(LevelBox::OIP3)] = {"24,1", true, true};
  ip3.boxes[static_cast<std::size_t>(LevelBox::IM1out)] = {"", false, true};
  ip3.boxes[static_cast<std::size_t>(LevelBox::Psig1In)] = {"-30", true, true};
  ip3.ip3AtInput = false;
  ip3.signalAtInput = true;
  ip3.imAtInput = false;
  ip3.graphAtInput = false;
  ip3.quantity = Quantity::IMLevel;
  ip3.decimalSep = ",";
  IntermodsFields ip3Fields;
  const IntermodsRun intermods = RunCalcIntermods(ip3, ip3Fields);

  struct Case {
    const char* what;
    std::optional<std::string> text;
    const char* expected;
  };
  const Case cases[] = {
      {"balun: Rg copy", balun.rgCopy, "50,5"},
      {"balun: Xload copy, single precision", balun.xloadCopy, "-133,5"},
      {"balun: Cparasitic copy", balun.cparasiticCopy, "0,5"},
      {"intercept: the IM level", intermods.resultText, "-97,4"},
      {"intercept: the tone referred to the output", intermods.graph[static_cast<std::size_t>(GraphBox::Psig1)],
       "-16,4"},
      {"reflection: the default |G|", DefaultGammaText(","), "0,5"},
      {"reflection: the default Z0", DefaultZ0Text(","), "50"},
      {"reflection: the default incident power", DefaultPincText(","), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, std::string(c.expected));
  }
  EXPECT_EQ(rafton::DecimalSep, ".");
}

}  // namespace
