/*
 * Checks the formulas that link reactance, susceptance, inductance, capacitance and insertion
 * loss, for their values and for their failures. Good input must leave MathErrorFlag clear and
 * show no box. Bad input makes a function return 0, show one message box, play a sound and record
 * the error in MathErrorFlag and LastErrorText. The fixture's ui captures the boxes and sounds.
 */
#include "library/reactance.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "library/constants.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class ReactanceTest : public LibraryTest {};

TEST_F(ReactanceTest, FormulasUseTheProgramsPi) {
  // 2 pi in full double precision is 6.283185307179586. The exact comparison with 6.28318530717958
  // needs a constant cut to 15 digits.
  EXPECT_EQ(ReactanceL(1, 1), 6.28318530717958);
  EXPECT_EQ(InductanceFromFX(1, 6.28318530717958), 1);
  EXPECT_EQ(ReactanceC(1, 1), 1 / 6.28318530717958);
}

TEST_F(ReactanceTest, WorkedValues) {
  // The loss rows follow from 10^(IL/10) = 1 + (X / 2 Z0)^2 in series and 1 + (Z0 / 2 X)^2 in
  // shunt: at 50 ohms, X = 100 and X = 25 both give 1 + 1 = 2. InductanceFromFX also takes L in
  // place of f, because X = 2 pi f L is symmetric in the two.
  struct Case {
    const char* name;
    double value, expected;
  } const cases[] = {
      // 10 nH at 1 GHz; 1 nF at 1 MHz.
      {"XL", ReactanceL(1e9, 10e-9), 62.8318530717958},
      {"XC", ReactanceC(1e6, 1e-9), 159.154943091895},
      {"L from X", InductanceFromX(62.8318530717958, 1e9), 10e-9},
      {"L from f, X", InductanceFromFX(1e9, 62.8318530717958), 10e-9},
      {"f from L, X", InductanceFromFX(10e-9, 62.8318530717958), 1e9},
      {"C from X", CapacitanceFromX(159.154943091895, 1e6), 1e-9},
      {"L from B", InductanceFromB(1 / 62.8318530717958, 1e9), 10e-9},
      {"C from B", CapacitanceFromB(1 / 159.154943091895, 1e6), 1e-9},
      // 3.0103 dB: 10^(IL/10) = 2.
      {"series X", SeriesXForLoss(10 * std::log10(2.0), 50), 100},
      {"shunt X", ShuntXForLoss(10 * std::log10(2.0), 50), 25},
      {"series IL", SeriesXInsertionLoss(100, 50), 10 * std::log10(2.0)},
      {"series IL of 0", SeriesXInsertionLoss(0, 50), 0},
      {"series X of 0 dB", SeriesXForLoss(0, 50), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-14 * std::fabs(c.expected) + 1e-300) << c.name;
  EXPECT_FALSE(MathErrorFlag);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(ReactanceTest, SeriesLossRoundTrips) {
  // The tolerance is wider than for the worked values because small losses cost digits: 0.01 dB
  // makes 10^0.001 = 1.0023, and subtracting 1 leaves only 0.0023.
  for (double il : {0.01, 0.5, 1.0, 3.0, 10.0, 40.0})
    for (double z0 : {1.0, 50.0, 75.0, 300.0})
      EXPECT_NEAR(SeriesXInsertionLoss(SeriesXForLoss(il, z0), z0), il, 1e-12 * il) << il << " dB, " << z0;
  EXPECT_FALSE(MathErrorFlag);
}

TEST_F(ReactanceTest, FailuresShowTheBoxAndRecordTheFailure) {
  struct Case {
    const char* name;
    // The call is deferred so that it runs after its own reset and its box and error state do not
    // mix with another row's.
    std::function<double()> call;
    // A loss of -1 dB gives 10^-0.1 - 1 = -0.206, which has no real square root, hence error 5;
    // 5000 dB needs 10^500, hence error 6. A zero divisor is error 11, but 0 / 0 is error 6.
    const char* text;
  } const cases[] = {
      {"XC at 0 Hz", [] { return ReactanceC(0, 1e-12); }, "Sys Error #11  Division by zero"},
      {"XC of 0 F", [] { return ReactanceC(1e9, 0); }, "Sys Error #11  Division by zero"},
      {"XL overflow", [] { return ReactanceL(1e300, 1e300); }, "Sys Error #6  Overflow"},
      {"from f, X", [] { return InductanceFromFX(0, 5); }, "Sys Error #11  Division by zero"},
      {"L from X at 0 Hz", [] { return InductanceFromX(5, 0); }, "Sys Error #11  Division by zero"},
      {"0 / 0", [] { return InductanceFromX(0, 0); }, "Sys Error #6  Overflow"},
      {"C from X of 0", [] { return CapacitanceFromX(0, 1e6); }, "Sys Error #11  Division by zero"},
      {"L from B of 0", [] { return InductanceFromB(0, 1e6); }, "Sys Error #11  Division by zero"},
      {"C from B at 0 Hz", [] { return CapacitanceFromB(1e-3, 0); }, "Sys Error #11  Division by zero"},
      {"IL in a 0 ohm line", [] { return SeriesXInsertionLoss(10, 0); }, "Sys Error #11  Division by zero"},
      {"series X of a gain", [] { return SeriesXForLoss(-1, 50); }, "Sys Error #5  Invalid procedure call or argument"},
      // 0 dB needs no shunt element at all: there is no value to give.
      {"shunt X of 0 dB", [] { return ShuntXForLoss(0, 50); }, "Sys Error #11  Division by zero"},
      {"shunt X of a gain", [] { return ShuntXForLoss(-1, 50); }, "Sys Error #5  Invalid procedure call or argument"},
      {"loss overflow", [] { return SeriesXForLoss(5000, 50); }, "Sys Error #6  Overflow"},
      {"not a number", [] { return ReactanceL(std::numeric_limits<double>::quiet_NaN(), 1); },
       "Sys Error #13  Type mismatch"},
  };
  for (const Case& c : cases) {
    InitSharedState("/opt/rafton", ".");
    ui.Clear();
    // 0 is also a valid answer, as for the series X of 0 dB, so a caller must look at
    // MathErrorFlag to tell a failure.
    EXPECT_EQ(c.call(), 0) << c.name;
    ASSERT_EQ(ui.boxes().size(), 1u) << c.name;
    const MsgBoxRequest& box = ui.boxes()[0];
    EXPECT_EQ(box.text, std::string(c.text) + "\r\rCheck input data.") << c.name;
    EXPECT_EQ(box.title, "Unexpected math error.") << c.name;
    EXPECT_EQ(box.icon, MsgIcon::Exclamation) << c.name;
    EXPECT_EQ(box.buttons, MsgButtons::OK) << c.name;
    EXPECT_EQ(ui.waves(), std::vector<std::string>{"ding.wav"}) << c.name;
    // The calling window learns of the failure from the shared error state.
    EXPECT_TRUE(MathErrorFlag) << c.name;
    EXPECT_EQ(LastErrorText, c.text) << c.name;
  }
}

TEST_F(ReactanceTest, QuietMathErrorsDoesNotSilenceTheBox) {
  QuietMathErrors = true;
  EXPECT_EQ(ShuntXForLoss(0, 50), 0);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Sys Error #11  Division by zero\r\rCheck input data.");
  // The failure is still recorded, so QuietMathErrors changes neither the box nor the error state
  // here.
  EXPECT_TRUE(MathErrorFlag);
}

}  // namespace
