/*
 * Checks the two-way conversion between x, the complex number in register 0, and a circuit of a
 * resistor with at most one coil or capacitor. EquivalentCircuit reads x and a frequency text and
 * describes the circuit; EnterFromCircuit takes the texts of a circuit's boxes and writes x. The
 * circuit number is state that the calculator keeps between calls, and so are the frequency and
 * its unit, so the order of show, SelectCircuit and enter within a test matters. Input that cannot
 * be used comes back as a named box with a message, and the tests then look at what was left
 * unchanged.
 */
#include <complex>
#include <string>

#include "library/shared_state.h"
#include "support/library_fixture.h"
#include "tools/complex_calc.h"

using namespace rafton;
using rafton::tools::CircuitBox;
using rafton::tools::CircuitInputs;
using rafton::tools::ComplexCalc;
using rafton::tools::ComplexDisplay;
using rafton::tools::EquivCommand;
using cd = std::complex<double>;

namespace {

// GoogleTest builds a new fixture object for each test, so calc starts again with no circuit
// chosen (number 0) and with MHz as the unit of the frequency text.
class EquivalentCircuitTest : public LibraryTest {
 protected:
  ComplexCalc calc;
  // Writes register 0 directly, without an Enter, so the rest of the stack is not lifted.
  void putX(cd v) { calc.SetRegister(0, {v.real(), v.imag()}); }
  cd x() const { return {calc.Register(0).Re, calc.Register(0).Im}; }
  // The frequency text counts in the unit chosen at the time: the default "1000" is 1 GHz in MHz
  // but 1 MHz after UnitChosen(2).
  ComplexDisplay show(EquivCommand c, cd v, const std::string& freq = "1000") {
    putX(v);
    return calc.EquivalentCircuit(c, freq);
  }
  // Select until the given circuit is chosen.
  void choose(int type) {
    while (calc.CircuitType() != type) calc.SelectCircuit();
  }
  // The type must be 1 to 5, the numbers SelectCircuit cycles through. Asking for 0 once a circuit
  // is chosen would keep the loop in choose running for ever.
  ComplexDisplay enter(bool y, int type, const std::string& r, const std::string& element,
                       const std::string& rUnits = "Ohm", const std::string& freq = "1000") {
    // CircuitInputs has no field for the circuit; EnterFromCircuit uses the one the calculator
    // holds, so it has to be chosen first.
    choose(type);
    // Circuits 2 and 4 hold an inductor, 3 and 5 a capacitor. Circuit 1 gets "pF" too, which does
    // no harm as it has no element.
    const std::string xUnits = type == 2 || type == 4 ? "nH" : "pF";
    return calc.EnterFromCircuit(y, CircuitInputs{r, rUnits, element, xUnits, freq});
  }
};

// Circuit numbers: 1 is the resistor alone, 2 series R-L, 3 series R-C, 4 parallel R-L and 5
// parallel R-C.
struct ShownCase {
  EquivCommand command;
  cd x;
  int type;
  const char* r;
  const char* rUnits;
  const char* element;  // nullptr: the element row is hidden
  const char* xUnits;
};

// The sign of the imaginary part picks coil or capacitor. For 50 + j50 as a series Z at 1 GHz, L =
// 50 / (2 pi 1e9) = 7.96 nH; for 50 - j50, C = 1 / (2 pi 1e9 * 50) = 3.18 pF.
TEST_F(EquivalentCircuitTest, ShowsTheCircuitOfXWithPrefixedValues) {
  using E = EquivCommand;
  // ParallelZ and SeriesY go through the reciprocal. 1 / (50 + j50) = 0.01 - j0.01, hence 100 Ohm
  // beside 15.92 nH; 1 / (0.02 + j0.02) = 25 - j25, hence 25 Ohm with 6.37 pF. A Z of j50 has no
  // conductance, so its parallel resistance is shown as "infinite" without a unit.
  const ShownCase cases[] = {
      {E::SeriesZ, {50, 50}, 2, "  50.00", "Ohm", "  7.96", "nH"},
      {E::SeriesZ, {50, -50}, 3, "  50.00", "Ohm", "  3.18", "pF"},
      {E::SeriesZ, {50, 0}, 1, "  50.00", "Ohm", nullptr, ""},
      {E::SeriesZ, {0, 0}, 1, "  0.00", "Ohm", nullptr, ""},
      {E::SeriesZ, {-50, 50}, 2, "  -50.00", "Ohm", "  7.96", "nH"},
      {E::ParallelZ, {50, 50}, 4, "  100.00", "Ohm", "  15.92", "nH"},
      {E::ParallelZ, {0, 50}, 4, "infinite", "", "  7.96", "nH"},
      {E::ParallelY, {0.02, 0.01}, 5, "  50.00", "Ohm", "  1.59", "pF"},
      {E::ParallelY, {0.0005, 0}, 1, "  2.00", "kOhm", nullptr, ""},
      {E::SeriesY, {0.01, -0.01}, 2, "  50.00", "Ohm", "  7.96", "nH"},
      {E::SeriesY, {0.02, 0.02}, 3, "  25.00", "Ohm", "  6.37", "pF"},
  };
  for (const ShownCase& c : cases) {
    const ComplexDisplay d = show(c.command, c.x);
    const std::string what = std::to_string(c.x.real()) + " " + std::to_string(c.x.imag());
    // An assertion and not an expectation, because the lines below dereference the optional.
    ASSERT_TRUE(d.circuit) << what;
    EXPECT_EQ(d.circuit->type, c.type) << what;
    EXPECT_EQ(calc.CircuitType(), c.type) << what;
    EXPECT_EQ(d.circuit->resistorCaption, "R =");
    EXPECT_EQ(*d.circuit->resistorText, c.r) << what;
    EXPECT_EQ(d.circuit->rUnits, c.rUnits) << what;
    EXPECT_EQ(d.circuit->elementShown, c.element != nullptr) << what;
    if (c.element) {
      EXPECT_EQ(*d.circuit->reactiveText, c.element) << what;
      EXPECT_EQ(d.circuit->xUnits, c.xUnits) << what;
      EXPECT_EQ(d.circuit->elementCaption, c.type == 2 || c.type == 4 ? "L =" : "C =");
    }
  }
  EXPECT_FLOAT_EQ(calc.FreqHz(), 1e9f);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(x(), cd(0.02, 0.02));  // the stack is only read
}

TEST_F(EquivalentCircuitTest, MillifaradsAndValuesBeyondThePrefixes) {
  // With kHz chosen the text "1" means 1000 Hz, so C = 1 / (2 pi 1000 * 0.1) = 1.59155e-3 F. It is
  // shown as 1591.55 uF and not in millifarads.
  calc.UnitChosen(2);  // kHz
  ComplexDisplay d = show(EquivCommand::SeriesZ, {1, -0.1}, "1");
  EXPECT_EQ(*d.circuit->resistorText, "  1.00");
  EXPECT_EQ(*d.circuit->reactiveText, "  1591.55");
  EXPECT_EQ(d.circuit->xUnits, "uF");

  // Back to MHz, so that the default "1000" is 1 GHz again and L = 1e-15 / (2 pi 1e9) = 1.59e-25
  // H.
  calc.UnitChosen(1);
  d = show(EquivCommand::SeriesZ, {50, 1e-15});
  // No tolerance rounds the imaginary part away: 1e-15 beside 50 is still a coil, not a plain
  // resistor.
  EXPECT_EQ(d.circuit->type, 2);
  // 1.59e-25 H has no prefix: the value itself beside the bare unit.
  EXPECT_EQ(*d.circuit->reactiveText, "1.59E-25");
  EXPECT_EQ(d.circuit->xUnits, "H");
  // The value is shown and the library still reports the failed prefix. The assertion keeps back()
  // from being called on an empty list.
  ASSERT_FALSE(ui.boxes().empty());
  EXPECT_EQ(ui.boxes().back().text, "Error 201: Internal math over/underflow on Units");
}

TEST_F(EquivalentCircuitTest, XOfZeroGivesTheUndefinedCircuit) {
  // Leaves circuit 1 chosen, so the 0 found below proves that the commands reset the choice.
  calc.SelectCircuit();
  // SeriesZ is not among these, since an impedance of zero is a valid circuit: a resistor of 0.00
  // Ohm.
  const std::pair<EquivCommand, const char*> cases[] = {
      {EquivCommand::ParallelZ, "Admittance of 0 \u00B1 j 0 not defined"},
      {EquivCommand::ParallelY, "Admittance of 0 \u00B1 j 0 not defined"},
      {EquivCommand::SeriesY, "Circuit undefined for Y = 0 \u00B1 j 0"},
  };
  for (const auto& [command, message] : cases) {
    const ComplexDisplay d = show(command, {0, 0});
    ASSERT_TRUE(d.circuit);
    EXPECT_EQ(d.circuit->type, 0);
    EXPECT_EQ(d.circuit->resistorCaption, message);
    EXPECT_FALSE(d.circuit->resistorBoxShown || d.circuit->rUnitsShown || d.circuit->elementShown);
    EXPECT_EQ(calc.CircuitType(), 0);
  }
  // The entries then ask for a circuit.
  const ComplexDisplay d = calc.EnterFromCircuit(false, CircuitInputs{"50", "Ohm", "", "", "1000"});
  // Circuit 0 is answered with a message box to show, not with a bad input box, although the
  // resistance and the frequency are valid.
  ASSERT_TRUE(d.box);
  EXPECT_EQ(d.box->title, "No circuit selected");
  EXPECT_EQ(x(), cd(0, 0));
}

TEST_F(EquivalentCircuitTest, AReciprocalThatFailsLeavesTheDisplay) {
  for (EquivCommand command : {EquivCommand::SeriesY, EquivCommand::ParallelZ}) {
    ui.Clear();
    // x is not zero, so the message for zero does not apply, but the squares of the two parts add
    // up to 2e-400, which a double cannot hold.
    const ComplexDisplay d = show(command, {1e-200, 1e-200});
    EXPECT_FALSE(d.circuit);
    EXPECT_FALSE(ui.boxes().empty());  // the library's own report
  }
  // The failure comes before a circuit is stored, so the number is still that of a new calculator.
  EXPECT_EQ(calc.CircuitType(), 0);
}

TEST_F(EquivalentCircuitTest, ABadFrequencyIsFlaggedAndChangesNothing) {
  // Sets the state the refused calls must keep: circuit 2 and 1 GHz.
  show(EquivCommand::SeriesZ, {50, 50});
  const std::pair<const char*, const char*> cases[] = {
      {"", "Input not optional"}, {"abc", "Input must be numeric value"}, {"0", "Input cannot be zero"},
      {"-5", "Input value too low"}, {"1000001", "Input value too high"},
  };
  for (const auto& [text, message] : cases) {
    // show does write 1 + j1 into x, but the command itself must stop. Had it gone on, 1 / (1 +
    // j1) = 0.5 - j0.5 would have made the circuit 4 instead of 2.
    const ComplexDisplay d = show(EquivCommand::ParallelZ, {1, 1}, text);
    ASSERT_TRUE(d.bad) << text;
    EXPECT_EQ(d.bad->box, CircuitBox::Freq);
    // rfind with position 0 tests for a prefix, as the messages for a limit go on to name that
    // limit.
    EXPECT_EQ(d.bad->message.rfind(message, 0), 0u) << d.bad->message;
    EXPECT_FALSE(d.circuit);
  }
  EXPECT_EQ(calc.CircuitType(), 2);
  EXPECT_FLOAT_EQ(calc.FreqHz(), 1e9f);
  // Both limits belong to the accepted range: 1e6 passes where 1000001 was refused, and the
  // exponent form is read as a number.
  EXPECT_TRUE(show(EquivCommand::SeriesZ, {1, 1}, "1e6").circuit);
  EXPECT_TRUE(show(EquivCommand::SeriesZ, {1, 1}, "1e-6").circuit);
}

TEST_F(EquivalentCircuitTest, SelectionCyclesAndResetsTheUnits) {
  // Six selections from the initial 0 show the wrap: 5 is followed by 1, and 0 does not come back.
  int seen[6];
  for (int& type : seen) {
    const ComplexDisplay d = calc.SelectCircuit();
    type = d.circuit->type;
    EXPECT_EQ(d.circuit->rUnits, "Ohm");
    EXPECT_FALSE(d.circuit->resistorText || d.circuit->reactiveText);  // the texts stay
    // Circuit 1 has no element row, so its element unit is left unchecked.
    if (type != 1) {
      EXPECT_EQ(d.circuit->xUnits, type == 2 || type == 4 ? "nH" : "pF");
    }
  }
  EXPECT_EQ(std::vector<int>(seen, seen + 6), (std::vector<int>{1, 2, 3, 4, 5, 1}));
  show(EquivCommand::SeriesZ, {50, -50});
  // Selection goes on from the circuit last shown: 50 - j50 gave 3, so the next is 4.
  EXPECT_EQ(calc.SelectCircuit().circuit->type, 4);
}

TEST_F(EquivalentCircuitTest, EntersTheWorkedCircuits) {
  struct Case {
    bool y;
    int type;
    const char* r;
    const char* element;
    cd want;
  };
  // At 1 GHz a coil of 10 nH has wl = 62.83 Ohm, and a capacitor of 2 pF has wc = 0.01257 S, a
  // reactance of -79.58 Ohm.
  const double wl = 2 * 3.14159265358979 * 1e9 * 10e-9, wc = 2 * 3.14159265358979 * 1e9 * 2e-12;
  // y says whether x receives an admittance or an impedance. Series parts add up as impedance and
  // parallel parts as admittance, so the wanted value is a reciprocal where y does not match the
  // circuit, as in 1 / (50 + j62.83) for the series R-L entered as Y.
  const Case cases[] = {
      {false, 1, "-50", "", {-50, 0}},
      {true, 1, "50", "", {0.02, 0}},
      {false, 2, "50", "10", {50, wl}},
      {true, 2, "50", "10", 1.0 / cd(50, wl)},
      {false, 2, "0", "10", {0, wl}},
      {false, 2, "50", "0", {50, 0}},
      {true, 2, "50", "0", {0.02, 0}},
      {false, 3, "50", "2", {50, -1 / wc}},
      {true, 4, "50", "10", {0.02, -1 / wl}},
      {false, 4, "50", "10", 1.0 / cd(0.02, -1 / wl)},
      {true, 5, "50", "2", {0.02, wc}},
      {false, 5, "50", "2", 1.0 / cd(0.02, wc)},
      {false, 5, "50", "0", {50, 0}},
      // A parallel circuit without resistance is a short.
      {false, 4, "0", "10", {0, 0}},
      {false, 5, "0", "2", {0, 0}},
  };
  for (const Case& c : cases) {
    // A start value that no case wants, so an entry that wrote nothing could not pass.
    putX({7, 7});
    calc.SetRegister(1, {3, 4});
    const ComplexDisplay d = enter(c.y, c.type, c.r, c.element);
    const std::string what = std::to_string(c.type) + (c.y ? " Y R=" : " Z R=") + c.r;
    EXPECT_FALSE(d.bad) << what;
    EXPECT_TRUE(d.registersShown) << what;
    // The tolerance is relative, with 1e-12 added so that the cases wanting 0 + j0 still have some
    // room.
    EXPECT_NEAR(x().real(), c.want.real(), 1e-9 * std::abs(c.want) + 1e-12) << what;
    EXPECT_NEAR(x().imag(), c.want.imag(), 1e-9 * std::abs(c.want) + 1e-12) << what;
    EXPECT_EQ(calc.Register(1).Re, 3.0) << what;  // nothing is lifted
  }
  enter(false, 5, "50", "2");
  // A figure worked out apart from the table: 1 / (0.02 + j0.012566) = 35.8478 - j22.5239.
  EXPECT_NEAR(x().real(), 35.8478, 1e-4);
  EXPECT_NEAR(x().imag(), -22.5239, 1e-4);
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(EquivalentCircuitTest, ResistanceUnits) {
  // kOhm left by a shown circuit; an empty unit label (beside "infinite") means ohms.
  enter(true, 1, "2", "", "kOhm");
  // 2 kOhm is 2000 Ohm, and as an admittance 1 / 2000 = 0.0005.
  EXPECT_EQ(x(), cd(0.0005, 0));
  enter(false, 1, "2", "", "kOhm");
  EXPECT_EQ(x(), cd(2000, 0));
  enter(false, 1, "75", "", "");
  EXPECT_EQ(x(), cd(75, 0));
}

TEST_F(EquivalentCircuitTest, RefusedBoxesInOrderLeaveX) {
  struct Case {
    bool y;
    int type;
    const char* r;
    const char* element;
    const char* freq;
    CircuitBox box;
    const char* message;
  };
  // A resistance of 0 is refused for Y, while the same circuit entered as Z accepts it. The word
  // "infinite", which a shown circuit may leave in the box, cannot be entered back.
  const Case cases[] = {
      {true, 2, "0", "10", "1000", CircuitBox::Resistor, "Input cannot be zero"},
      {false, 1, "infinite", "", "1000", CircuitBox::Resistor, "Input must be numeric value"},
      {false, 1, "", "", "1000", CircuitBox::Resistor, "Input not optional"},
      {false, 2, "50", "10", "0", CircuitBox::Freq, "Input cannot be zero"},
      {false, 3, "50", "0", "1000", CircuitBox::Reactive, "Input cannot be zero"},
      {true, 4, "50", "0", "1000", CircuitBox::Reactive, "Input cannot be zero"},
      {false, 5, "50", "-1", "1000", CircuitBox::Reactive, "Input value too low"},
  };
  for (const Case& c : cases) {
    putX({7, 7});
    const ComplexDisplay d = enter(c.y, c.type, c.r, c.element, "Ohm", c.freq);
    ASSERT_TRUE(d.bad) << c.r << " " << c.element;
    EXPECT_EQ(d.bad->box, c.box);
    EXPECT_EQ(d.bad->message.rfind(c.message, 0), 0u) << d.bad->message;
    EXPECT_EQ(x(), cd(7, 7));
  }
  // A refused element value comes after the frequency was taken.
  calc.UnitChosen(2);
  // kHz is chosen now, so "5" is stored as 5000 Hz although the capacitance of 0 is then refused.
  // The "7" further down would have made it 7000.
  enter(false, 3, "50", "0", "Ohm", "5");
  EXPECT_FLOAT_EQ(calc.FreqHz(), 5000.0f);
  // A refused resistance comes before it: the frequency stays as it was.
  enter(false, 3, "", "10", "Ohm", "7");
  EXPECT_FLOAT_EQ(calc.FreqHz(), 5000.0f);
}

// Every circuit through both entries: the boxes are checked in table order,
// the element row only where the circuit has one, the zero rule of the
// resistance by the entry and that of the element by the circuit; the bad
// box is named by its control and the message is the whole text.
TEST_F(EquivalentCircuitTest, FirstBadCircuitBoxByCircuitAndEntry) {
  struct Case {
    int type;
    bool y;
    const char* r;
    const char* freq;
    const char* element;
    const char* box;  // "": accepted
    const char* message;
  };
  // The row of circuit 4 with three blank texts fixes the order, as the resistor is the box named.
  // A zero element is refused where its reactance or susceptance would divide by zero, 1 / (wC) in
  // circuit 3 and 1 / (wL) in circuit 4; a series coil of 0 or a parallel capacitor of 0 passes.
  const Case cases[] = {
      {1, false, "0", "1000", "", "", ""},  // no element row: its blank box is not looked at
      {1, true, "0", "1000", "", "txtResistor", "Input cannot be zero"},
      {1, true, "50", "2000000", "", "txtFreq", "Input value too high.  Must be <  1000000"},
      {2, false, "-2e12", "1000", "10", "txtResistor", "Input value too low. Must be > -1000000000000"},
      {2, false, "50", "1000", "0", "", ""},
      {2, true, "50", "1000", "-1", "txtReactive", "Input value too low. Must be > or =  0"},
      {3, false, "50", "1000", "0", "txtReactive", "Input cannot be zero"},
      {3, true, "50", "1000", "-1", "txtReactive", "Input value too low. Must be >  0"},
      {4, false, "", "", "", "txtResistor", "Input not optional"},
      {4, true, "50", "0.0000001", "", "txtFreq", "Input value too low. Must be >  1E-06"},
      {4, true, "50", "1000", "0", "txtReactive", "Input cannot be zero"},
      {5, false, "50", "1000", "1e25", "txtReactive", "Input value too high.  Must be <  1E+24"},
      {5, true, "50", "1000", "0", "", ""},
      {5, true, "50", "1000", "", "txtReactive", "Input not optional"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.y ? " Y " : " Z ") + c.r + "|" + c.freq + "|" + c.element);
    const ComplexDisplay d = enter(c.y, c.type, c.r, c.element, "Ohm", c.freq);
    // The first character of an empty string is the terminator, so this expects a bad box exactly
    // where the row names one.
    ASSERT_EQ(d.bad.has_value(), *c.box != '\0');
    if (!d.bad) continue;
    EXPECT_STREQ(BoxName(tools::CircuitBoxes(), d.bad->box), c.box);
    EXPECT_EQ(d.bad->message, c.message);
  }
}

}  // namespace
