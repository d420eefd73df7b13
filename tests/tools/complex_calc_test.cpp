/*
 * Checks the complex calculator against the C++ library's complex functions and against worked
 * numbers, and watches the register stack and its single undo copy as it does so. A key test loads
 * x, y and perhaps the higher registers, presses keys through Operate or a stack method, then
 * looks at the returned ComplexDisplay, at the registers behind it and at the message boxes
 * recorded in ui. A key's own refusal comes back in the display's box, while ui.boxes() holds what
 * the library reported, so the two are checked apart. Where undo is tested the order of calls
 * matters, because the copy belongs to whichever key last took one.
 */
#include "tools/complex_calc.h"

#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton;
using rafton::tools::ComplexCalc;
using rafton::tools::ComplexDisplay;
using rafton::tools::ComplexOp;
using cd = std::complex<double>;

namespace {

// The test framework builds a new fixture object for each test, so each begins with a new
// calculator: x at 0.25 + j 0.5, Zo at 50 and three decimals shown.
class ComplexCalcTest : public LibraryTest {
 protected:
  ComplexCalc calc;

  // Reads register 0, where a key finds x and leaves its result. These are the stored doubles, not
  // the shown text, so EXPECT_EQ on them allows no rounding at all.
  cd x() const { return {calc.Register(0).Re, calc.Register(0).Im}; }
  void put(int i, cd v) { calc.SetRegister(i, {v.real(), v.imag()}); }
  // Registers 1..6 hold distinct values, so that any misplaced move shows.
  void fillStack(cd xv, cd yv) {
    put(0, xv);
    put(1, yv);
    // Register 3, for one, gets 30 - j 3. The value tells where it came from: 30 - j 3 found in
    // register 2 means that the stack has moved down by one.
    for (int i = 2; i < tools::kRegisterCount; ++i) put(i, cd(10.0 * i, -i));
  }
  cd reg(int i) const { return {calc.Register(i).Re, calc.Register(i).Im}; }
};

// Pi to full double precision. The calculator's own Pi key gives the shorter 3.14159265358979, and
// the Tan poles below are tried with both.
constexpr double kPi = 3.14159265358979323846;

void ExpectNear(cd got, cd want, const std::string& what) {
  // The tolerance is absolute for results up to magnitude 1 and relative above that. A result near
  // 136 may be off by about 1.4e-10, while one near zero still gets 1e-12 instead of an allowance
  // that shrinks to nothing.
  const double scale = std::max(1.0, std::abs(want));
  EXPECT_NEAR(got.real(), want.real(), 1e-12 * scale) << what;
  EXPECT_NEAR(got.imag(), want.imag(), 1e-12 * scale) << what;
}

// Pairs a key with the formula it must agree with. One-operand formulas leave the second parameter
// unnamed, so that all of them fit one function type.
struct OpCase {
  ComplexOp op;
  std::function<cd(cd x, cd y)> reference;  // Zo = 50
};

// The order of operands matters for three of the keys: y is the left operand, so Sub is y - x, Div
// is y / x and YtoX raises y to the power x. The admittance keys use 0.02, which is 1 / 50, so
// NormalizeY multiplies by 50 in effect.
const OpCase kOpCases[] = {
    {ComplexOp::Add, [](cd x, cd y) { return y + x; }},
    {ComplexOp::Sub, [](cd x, cd y) { return y - x; }},
    {ComplexOp::Mult, [](cd x, cd y) { return y * x; }},
    {ComplexOp::Div, [](cd x, cd y) { return y / x; }},
    {ComplexOp::YtoX, [](cd x, cd y) { return std::pow(y, x); }},
    {ComplexOp::Square, [](cd x, cd) { return x * x; }},
    {ComplexOp::Inverse, [](cd x, cd) { return 1.0 / x; }},
    {ComplexOp::Sqrt, [](cd x, cd) { return std::sqrt(x); }},
    {ComplexOp::Ln, [](cd x, cd) { return std::log(x); }},
    {ComplexOp::InverseLn, [](cd x, cd) { return std::exp(x); }},
    {ComplexOp::Log, [](cd x, cd) { return std::log10(x); }},
    {ComplexOp::Sin, [](cd x, cd) { return std::sin(x); }},
    {ComplexOp::Asin, [](cd x, cd) { return std::asin(x); }},
    {ComplexOp::Cos, [](cd x, cd) { return std::cos(x); }},
    {ComplexOp::Acos, [](cd x, cd) { return std::acos(x); }},
    {ComplexOp::Tan, [](cd x, cd) { return std::tan(x); }},
    {ComplexOp::Atan, [](cd x, cd) { return std::atan(x); }},
    {ComplexOp::Cot, [](cd x, cd) { return 1.0 / std::tan(x); }},
    {ComplexOp::Acot, [](cd x, cd) { return std::atan(1.0 / x); }},
    {ComplexOp::Sinh, [](cd x, cd) { return std::sinh(x); }},
    {ComplexOp::Cosh, [](cd x, cd) { return std::cosh(x); }},
    {ComplexOp::Tanh, [](cd x, cd) { return std::tanh(x); }},
    {ComplexOp::Atanh, [](cd x, cd) { return std::atanh(x); }},
    {ComplexOp::Coth, [](cd x, cd) { return 1.0 / std::tanh(x); }},
    {ComplexOp::Mag, [](cd x, cd) { return cd(std::abs(x), 0.0); }},
    {ComplexOp::Conjg, [](cd x, cd) { return std::conj(x); }},
    {ComplexOp::RectToPolarDeg, [](cd x, cd) { return cd(std::abs(x), std::arg(x) * 180.0 / kPi); }},
    {ComplexOp::PolarToRectDeg, [](cd x, cd) { return std::polar(x.real(), x.imag() * kPi / 180.0); }},
    {ComplexOp::NormalizeZ, [](cd x, cd) { return x / 50.0; }},
    {ComplexOp::UnNormalizeZn, [](cd x, cd) { return x * 50.0; }},
    {ComplexOp::NormalizeY, [](cd x, cd) { return x / 0.02; }},
    {ComplexOp::UnNormalizeYn, [](cd x, cd) { return x * 0.02; }},
    {ComplexOp::GammaToZ, [](cd x, cd) { return 50.0 * (1.0 + x) / (1.0 - x); }},
    {ComplexOp::ZtoGamma, [](cd x, cd) { return (x - 50.0) / (x + 50.0); }},
};

// For each key and each x, computes the result, compares it with the reference, checks where every
// register went and then undoes the key. The stack is filled again each time round, so one failing
// case does not disturb the next.
TEST_F(ComplexCalcTest, EveryKeyAgreesWithStdComplexAndMovesTheStackRightly) {
  // A key added to the calculator's table without a reference formula here makes the sizes differ,
  // and the test stops at once.
  ASSERT_EQ(std::size(kOpCases), tools::ComplexOpKeys().size());
  // The three points lie in different quadrants, one with a negative real part and one with a real
  // part beyond 1, so that a wrong choice of branch in a root, logarithm or inverse function
  // shows. None of them is a pole of a key.
  const cd xs[] = {{0.3, 0.4}, {-1.7, 0.9}, {2.5, -1.1}};
  const cd y(1.2, -0.7);
  for (const OpCase& c : kOpCases) {
    const tools::ComplexOpKey& key = tools::KeyOf(c.op);
    for (cd xv : xs) {
      SCOPED_TRACE(std::string(key.button) + " x = " + std::to_string(xv.real()) + "," + std::to_string(xv.imag()));
      fillStack(xv, y);
      calc.Swap();
      calc.Swap();  // an undo copy, with x and y swapped, that the key must replace
      const ComplexDisplay d = calc.Operate(c.op);
      ASSERT_FALSE(d.box) << d.box->text;
      ExpectNear(x(), c.reference(xv, y), key.button);
      if (key.twoOperands) {
        // A two-operand key uses up x and y, so the rest drops by one: register 1 now holds 20 - j
        // 2, which was in register 2, and the emptied register 6 is filled with zero.
        for (int i = 1; i < 6; ++i) EXPECT_EQ(reg(i), cd(10.0 * (i + 1), -(i + 1)));
        EXPECT_EQ(reg(6), cd(0, 0));
      } else {
        EXPECT_EQ(reg(1), y);
        for (int i = 2; i < 7; ++i) EXPECT_EQ(reg(i), cd(10.0 * i, -i));
      }
      // Undo brings back x and y as they were before the key, except after
      // Conjugate, which takes no undo copy of its own.
      calc.Undo();
      // The second Swap saved the stack while y stood in register 0. Conjugate leaves that copy
      // alone, so Undo puts y into x; any other key has replaced the copy with the stack it found.
      if (c.op == ComplexOp::Conjg) {
        EXPECT_EQ(x(), y);  // the copy taken by the last Swap
      } else {
        EXPECT_EQ(x(), xv);
        EXPECT_EQ(reg(1), y);
      }
    }
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_FALSE(MathErrorFlag);
}

// A key's operands with the texts the display must show. One-operand keys leave y empty, which
// makes it zero.
struct WorkedCase {
  ComplexOp op;
  cd x;
  cd y;
  const char* re;  // with three decimals
  const char* im;
};

TEST_F(ComplexCalcTest, WorkedValuesAsShown) {
  const WorkedCase cases[] = {
      {ComplexOp::Sub, {2, 0}, {5, 0}, "3.000", "0.000"},
      {ComplexOp::Div, {2, 0}, {5, 0}, "2.500", "0.000"},
      {ComplexOp::YtoX, {2, 0}, {5, 0}, "25.000", "0.000"},
      {ComplexOp::Add, {2, 0}, {5, 0}, "7.000", "0.000"},
      {ComplexOp::Inverse, {1, 1}, {}, "0.500", "-0.500"},
      {ComplexOp::Sqrt, {-4, 0}, {}, "0.000", "2.000"},
      {ComplexOp::Ln, {-1, 0}, {}, "0.000", "3.142"},
      {ComplexOp::Log, {-1, 0}, {}, "0.000", "1.364"},
      {ComplexOp::Asin, {2, 0}, {}, "1.571", "-1.317"},
      {ComplexOp::Acos, {2, 0}, {}, "0.000", "1.317"},
      {ComplexOp::RectToPolarDeg, {-1, 0}, {}, "1.000", "180.000"},
      {ComplexOp::RectToPolarDeg, {0, 1}, {}, "1.000", "90.000"},
      {ComplexOp::RectToPolarDeg, {0, 0}, {}, "0.000", "0.000"},
      {ComplexOp::PolarToRectDeg, {2, 90}, {}, "0.000", "2.000"},
      {ComplexOp::Mag, {3, 4}, {}, "5.000", "0.000"},
      {ComplexOp::NormalizeZ, {100, 50}, {}, "2.000", "1.000"},
      {ComplexOp::ZtoGamma, {100, 0}, {}, "0.333", "0.000"},
      {ComplexOp::ZtoGamma, {0, 0}, {}, "-1.000", "0.000"},
      {ComplexOp::GammaToZ, {0.5, 0}, {}, "150.000", "0.000"},
      {ComplexOp::GammaToZ, {0, 0}, {}, "50.000", "0.000"},  // a matched load
      // 0 to a power.
      {ComplexOp::YtoX, {2, 1}, {0, 0}, "0.000", "0.000"},
      {ComplexOp::YtoX, {0, 0}, {0, 0}, "1.000", "0.000"},
      {ComplexOp::YtoX, {0, 0}, {-3, 2}, "1.000", "0.000"},
      // Tiny values are no zeros.
      {ComplexOp::Inverse, {1e-20, 0}, {}, "1.000E+20", "0.000"},
      {ComplexOp::Div, {1e-20, 0}, {1, 0}, "1.000E+20", "0.000"},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(tools::KeyOf(c.op).button);
    // A calculator of its own for each case keeps the three decimals and the Zo of 50 that the
    // expected texts rely on, whatever an earlier case did.
    ComplexCalc fresh;
    fresh.SetRegister(0, {c.x.real(), c.x.imag()});
    fresh.SetRegister(1, {c.y.real(), c.y.imag()});
    const ComplexDisplay d = fresh.Operate(c.op);
    ASSERT_FALSE(d.box) << d.box->text;
    EXPECT_EQ(d.re[0], c.re);
    EXPECT_EQ(d.im[0], c.im);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// Sin of 1 + j 1 is about 1.298 + j 0.635, and Conjugate turns the sign of the imaginary part. As
// Conjugate takes no undo copy, the one made by Sin is still there, and a single Undo goes back
// past both keys.
TEST_F(ComplexCalcTest, ConjugateAfterSinUndoesBoth) {
  put(0, {1, 1});
  calc.Operate(ComplexOp::Sin);
  const ComplexDisplay d = calc.Operate(ComplexOp::Conjg);
  EXPECT_EQ(d.re[0], "1.298");
  EXPECT_EQ(d.im[0], "-0.635");
  calc.Undo();
  EXPECT_EQ(x(), cd(1, 1));
}

// A key and operands it must refuse, with the exact text and title of the box it returns.
struct PoleCase {
  ComplexOp op;
  cd x;
  cd y;
  const char* text;
  const char* title;
};

// Every point where a key has no finite value is refused before anything is
// computed: no library report, no sound, registers and undo copy untouched.
TEST_F(ComplexCalcTest, PolesAreRefusedWithTheirMessages) {
  // No double is exactly pi / 2; the cosine of this one is about 6e-17, not 0. Tan must therefore
  // refuse within a small distance of the pole. The case built from the Pi key's shorter value
  // lies about 1.6e-15 away and has to be refused as well.
  const double halfPi = kPi / 2.0;
  const PoleCase cases[] = {
      {ComplexOp::Div, {0, 0}, {5, 1}, "Division by 0 \u00B1 j 0 is undefined", "Data Error"},
      {ComplexOp::Div, {-0.0, -0.0}, {5, 1}, "Division by 0 \u00B1 j 0 is undefined", "Data Error"},
      {ComplexOp::Inverse, {0, 0}, {}, "Inverse of 0 \u00B1 j 0 is undefined.", "Math Error"},
      {ComplexOp::Ln, {0, 0}, {}, "Undefined for 0 \u00B1 j 0", "Data Error"},
      {ComplexOp::Log, {0, 0}, {}, "Undefined for 0 \u00B1 j 0", "Data Error"},
      {ComplexOp::Cot, {0, 0}, {}, "Undefined for 0 \u00B1 j 0", "Data Error"},
      {ComplexOp::Coth, {0, 0}, {}, "Undefined for 0 \u00B1 j 0", "Data Error"},
      {ComplexOp::Atan, {0, 1}, {}, "Not defined for x = 0 \u00B1 j 1", "Data Error"},
      {ComplexOp::Atan, {0, -1}, {}, "Not defined for x = 0 \u00B1 j 1", "Data Error"},
      {ComplexOp::Acot, {0, 1}, {}, "Not defined for x = 0 \u00B1 j 1", "Data Error"},
      {ComplexOp::Acot, {0, -1}, {}, "Not defined for x = 0 \u00B1 j 1", "Data Error"},
      {ComplexOp::Atanh, {1, 0}, {}, "Not defined for x = \u00B11 + j 0", "Data Error"},
      {ComplexOp::Atanh, {-1, 0}, {}, "Not defined for x = \u00B11 + j 0", "Data Error"},
      {ComplexOp::Tan, {halfPi, 0}, {}, "TAN is undefined where cos x = 0", "Data Error"},
      {ComplexOp::Tan, {-3 * halfPi, 0}, {}, "TAN is undefined where cos x = 0", "Data Error"},
      {ComplexOp::Tan, {3.14159265358979 / 2, 0}, {}, "TAN is undefined where cos x = 0", "Data Error"},
      {ComplexOp::Tanh, {0, halfPi}, {}, "TANH is undefined where cosh x = 0", "Data Error"},
      {ComplexOp::GammaToZ, {1, 0}, {}, "Not defined for x = 1 \u00B1 j 0", "Data Error"},
      {ComplexOp::ZtoGamma, {-50, 0}, {}, "Not defined for x = -Zo", "Data Error"},
      {ComplexOp::YtoX, {-2, 0}, {0, 0}, "0 \u00B1 j 0 to a power with Re(x) \u2264 0 is undefined", "Data Error"},
      {ComplexOp::YtoX, {0, 3}, {0, 0}, "0 \u00B1 j 0 to a power with Re(x) \u2264 0 is undefined", "Data Error"},
  };
  for (const PoleCase& c : cases) {
    SCOPED_TRACE(std::string(tools::KeyOf(c.op).button) + " " + c.text);
    fillStack(c.x, c.y);
    calc.Swap();
    calc.Swap();  // the undo copy now holds y and x swapped
    const ComplexDisplay d = calc.Operate(c.op);
    ASSERT_TRUE(d.box);
    EXPECT_EQ(d.box->text, c.text);
    EXPECT_EQ(d.box->title, c.title);
    EXPECT_TRUE(d.box->exclamation);
    // A refusal leaves the register boxes as they are, since there is no new value to write into
    // them.
    EXPECT_FALSE(d.registersShown);
    EXPECT_EQ(x(), c.x);
    EXPECT_EQ(reg(1), c.y);
    EXPECT_EQ(reg(6), cd(60, -6));
    // With y at 5 + j 1 the copy still holds 5 in register 0. Had the key saved the stack before
    // refusing, x would be there instead, and the user's next Undo would appear to do nothing.
    EXPECT_EQ(calc.UndoRegister(0).Re, c.y.real());  // no undo copy taken
  }
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_TRUE(ui.waves().empty());
  EXPECT_FALSE(MathErrorFlag);
}

// The other side of the pole test: the refusal must not reach too far. Tan at 1.5707963 is about
// 2.7e-8 from the pole and has to give a value of some 3.7e7, so the margin around a pole must
// stay well below that distance.
TEST_F(ComplexCalcTest, NearPolesStillComputeFiniteValues) {
  const struct {
    ComplexOp op;
    cd x;
  } cases[] = {{ComplexOp::Tan, {1.5707963, 0}}, {ComplexOp::Atan, {1e-9, 1}},  {ComplexOp::Atanh, {1 - 1e-12, 0}},
               {ComplexOp::Cot, {1e-12, 0}},     {ComplexOp::GammaToZ, {1, 1e-9}}, {ComplexOp::Inverse, {1e-20, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(tools::KeyOf(c.op).button);
    put(0, c.x);
    const ComplexDisplay d = calc.Operate(c.op);
    EXPECT_FALSE(d.box);
    EXPECT_TRUE(std::isfinite(x().real()) && std::isfinite(x().imag()));
    // Zero is finite too, so the check above would let through a key that answered a failed
    // calculation with zero.
    EXPECT_NE(x(), cd(0, 0));
  }
  EXPECT_TRUE(ui.boxes().empty());
}

// A result beyond the double range is reported by the library and never
// stored; with the library's boxes quietened the key says so itself.
TEST_F(ComplexCalcTest, OverflowLeavesTheStackAsItWas) {
  // The largest double is about 1.8e308 and e to the power 710 is about 2.2e308, so x is valid but
  // its exponential is not.
  fillStack({710, 0}, {3, 3});
  calc.Swap();
  calc.Swap();
  ComplexDisplay d = calc.Operate(ComplexOp::InverseLn);
  // The library has already shown its own box. A second one from the key would tell the user the
  // same thing twice.
  EXPECT_FALSE(d.box);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, "Sys Error M38-6  Overflow");
  EXPECT_EQ(x(), cd(710, 0));
  EXPECT_EQ(calc.UndoRegister(0).Re, 3.0);  // the copy of the last Swap, not replaced

  ui.Clear();
  // With the library silent, an empty box here would leave the user with an unchanged stack and no
  // reason for it. The product of the two registers is near 1e400.
  QuietMathErrors = true;
  put(0, {1e200, 0});
  put(1, {1e200, 1});
  d = calc.Operate(ComplexOp::Mult);
  ASSERT_TRUE(d.box);
  EXPECT_EQ(d.box->text, "The result is out of range. The stack is unchanged.");
  EXPECT_EQ(d.box->title, "Math Error");
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(x(), cd(1e200, 0));
  EXPECT_EQ(reg(1), cd(1e200, 1));
}

// One run through the keys that only move registers. The stack is refilled before Enter, Drop and
// Swap, but from the first Swap on each step builds on the one before, so the steps cannot be
// reordered.
TEST_F(ComplexCalcTest, StackKeys) {
  fillStack({1, 2}, {3, 4});
  calc.Enter();
  EXPECT_EQ(x(), cd(1, 2));
  EXPECT_EQ(reg(1), cd(1, 2));
  EXPECT_EQ(reg(2), cd(3, 4));
  EXPECT_EQ(reg(6), cd(50, -5));  // the old register 6 is gone

  fillStack({1, 2}, {3, 4});
  calc.Drop();
  EXPECT_EQ(x(), cd(3, 4));
  // Old register 2 comes down to 1 and old register 6 to 5. Register 6 is then cleared, not left
  // as a second copy.
  EXPECT_EQ(reg(1), cd(20, -2));
  EXPECT_EQ(reg(5), cd(60, -6));
  EXPECT_EQ(reg(6), cd(0, 0));

  fillStack({1, 2}, {3, 4});
  calc.Swap();
  EXPECT_EQ(x(), cd(3, 4));
  EXPECT_EQ(reg(1), cd(1, 2));
  calc.Swap();
  EXPECT_EQ(x(), cd(1, 2));
  calc.Undo();
  EXPECT_EQ(x(), cd(3, 4));  // the order before the second swap
  calc.Undo();
  EXPECT_EQ(x(), cd(3, 4));  // one level, no redo

  ComplexDisplay d = calc.ClearX();
  EXPECT_EQ(x(), cd(0, 0));
  // The box for x goes blank although the register holds zero, so the user can type at once.
  // Register 1 has no text in the display at all, which means its box is not to be rewritten.
  EXPECT_EQ(d.re[0], "");
  EXPECT_EQ(d.im[0], "");
  EXPECT_FALSE(d.re[1]);

  calc.Store(1);
  EXPECT_EQ(calc.Memory(1).Re, 0.0);
  put(0, {7, -7});
  EXPECT_FALSE(calc.Store(1).registersShown);
  // Recall pushes the stack up before it writes x, so the 7 - j 7 typed earlier is now in register
  // 1 and the same value from the memory is in x.
  d = calc.Recall(1);
  EXPECT_EQ(x(), cd(7, -7));
  EXPECT_EQ(reg(1), cd(7, -7));
  EXPECT_EQ(d.re[0], "7.000");

  d = calc.ClearAll();
  EXPECT_TRUE(d.clearCircuit);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(reg(i), cd(0, 0));
    EXPECT_EQ(d.re[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(d.im[static_cast<std::size_t>(i)], "");
  }
  EXPECT_EQ(calc.Memory(1).Re, 0.0);
  calc.Undo();
  EXPECT_EQ(x(), cd(7, -7));  // the registers come back, the memories do not
  EXPECT_EQ(calc.Memory(1).Re, 0.0);
}

// Each of the four keys pushes the stack up by one, so the starting x of 0.25 + j 0.5 moves from
// register 0 to register 4.
TEST_F(ComplexCalcTest, ConstantsAndRecallsLiftTheStack) {
  calc.Pi();
  EXPECT_EQ(calc.Register(0).Re, 3.14159265358979);
  EXPECT_EQ(reg(1), cd(0.25, 0.5));
  calc.ConstE();
  EXPECT_EQ(calc.Register(0).Re, 2.71828182845905);
  calc.RecallZo();
  EXPECT_EQ(x(), cd(50, 0));
  calc.RecallYo();
  EXPECT_EQ(x(), cd(0.02, 0));
  EXPECT_EQ(reg(4), cd(0.25, 0.5));
}

TEST_F(ComplexCalcTest, StartsWithItsDefaultsAndAZeroUndoCopy) {
  const ComplexDisplay d = calc.LoadDisplay();
  EXPECT_EQ(d.re[0], "0.250");
  EXPECT_EQ(d.im[0], "0.500");
  for (int i = 1; i < 7; ++i) EXPECT_EQ(d.re[static_cast<std::size_t>(i)], "0.000");
  EXPECT_EQ(d.yo, "0.020");
  EXPECT_EQ(d.decimals, "3");
  EXPECT_EQ(calc.FreqUnitCode(), "MHz");
  // Undo is allowed before any key has been pressed. It brings in the zeros of the first undo
  // copy, not the starting x.
  calc.Undo();
  EXPECT_EQ(x(), cd(0, 0));
}

// The cases fix the rounding and the form: 2.5 without decimals becomes 3, -0.0001 loses its minus
// sign along with its digits, and 1e300 changes to exponent form. Each text must also be readable
// as an entry.
TEST_F(ComplexCalcTest, RegistersShowWithoutGroupingAndReadBack) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {{1234567.891, 3, "1234567.891"}, {-0.0001, 3, "0.000"},  {2.5, 0, "3"},
               {-1.23456789, 9, "-1.234567890"}, {1e300, 3, "1.000E+300"}, {-12345.5, 1, "-12345.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tools::RegisterText(c.value, c.decimals, "."), c.text);
    double back = 0.0;
    EXPECT_TRUE(tools::ReadRegisterText(c.text, ".", back));
  }
  // Decimal places are held to the range 0 to 9: 12 becomes 9 and -1 becomes 0, and the display
  // reports the number really used.
  ComplexDisplay d = calc.SetDecimalPlaces(12);
  EXPECT_EQ(d.decimals, "9");
  EXPECT_EQ(d.re[0], "0.250000000");
  d = calc.SetDecimalPlaces(-1);
  EXPECT_EQ(d.decimals, "0");
}

// XChanged runs on every keystroke and ignores text that is not yet a number, so x keeps 12 when
// the box reads 12a. The complaint waits for XLeft, when the user leaves the box.
TEST_F(ComplexCalcTest, TypingIntoX) {
  calc.XChanged(ComplexCalc::Part::Re, "1");
  calc.XChanged(ComplexCalc::Part::Re, "12");
  calc.XChanged(ComplexCalc::Part::Re, "12a");
  calc.XChanged(ComplexCalc::Part::Im, " -3.5e1 ");
  EXPECT_EQ(x(), cd(12, -35));
  auto leave = calc.XLeft(ComplexCalc::Part::Re, "12a");
  ASSERT_TRUE(leave.box);
  EXPECT_EQ(leave.box->text, "Entry for Real(x) must be numeric");
  EXPECT_FALSE(leave.box->exclamation);
  EXPECT_EQ(leave.box->title, "");
  // An emptied box is no error: it is filled with 0 without a message.
  leave = calc.XLeft(ComplexCalc::Part::Im, "");
  EXPECT_EQ(leave.newText, "0");
  EXPECT_FALSE(leave.box);
  EXPECT_EQ(calc.XLeft(ComplexCalc::Part::Im, "nan").box->text, "Entry for Imag(x) must be numeric");
  calc.XChanged(ComplexCalc::Part::Re, "1e999");  // beyond the double range: not a number
  EXPECT_EQ(x(), cd(12, -35));

  DecimalSep = ",";
  calc.SetDecimalSeparator(",");
  calc.XChanged(ComplexCalc::Part::Re, "2,5");
  EXPECT_EQ(x().real(), 2.5);
  calc.XChanged(ComplexCalc::Part::Re, "4.5");
  EXPECT_EQ(x().real(), 4.5);
  EXPECT_EQ(calc.SetDecimalPlaces(2).re[0], "4,50");
}

// The separator is the calculator's own setting, not the shared state read
// behind its back: each way round, the calculator follows what it was given.
TEST_F(ComplexCalcTest, ReadsAndWritesWithTheSeparatorItWasGiven) {
  calc.SetDecimalSeparator(",");
  ASSERT_EQ(DecimalSep, ".");
  calc.XChanged(ComplexCalc::Part::Re, "2,5");
  calc.XChanged(ComplexCalc::Part::Im, "-1,25e1");
  EXPECT_EQ(x(), cd(2.5, -12.5));
  EXPECT_FALSE(calc.XLeft(ComplexCalc::Part::Re, "2,5").box);
  EXPECT_TRUE(calc.XLeft(ComplexCalc::Part::Re, "2,5,0").box);
  calc.XChanged(ComplexCalc::Part::Re, "4.5");  // the point is read as well
  EXPECT_EQ(x().real(), 4.5);
  // Zo is read from the number at the start of the text, so a unit may follow it. An entry for x
  // must be a number as a whole.
  calc.ZoChanged("37,5 ohm");
  EXPECT_EQ(calc.Zo().Re, 37.5);
  EXPECT_FALSE(calc.ZoLeft("37,5"));
  EXPECT_EQ(calc.SetDecimalPlaces(7).decimals, "7");
  EXPECT_EQ(calc.LoadDisplay().decimals, "7");
  EXPECT_EQ(DecimalSep, ".");

  ComplexCalc pointCalc;  // "." while the shared state says ","
  DecimalSep = ",";
  pointCalc.XChanged(ComplexCalc::Part::Re, "2,5");
  // The comma is no separator for this calculator, so the entry is ignored and x keeps its
  // starting 0.25. The Zo box reads the same kind of text up to the comma and gets 37.
  EXPECT_EQ(pointCalc.Register(0).Re, 0.25);
  EXPECT_TRUE(pointCalc.XLeft(ComplexCalc::Part::Re, "2,5").box);
  pointCalc.ZoChanged("37,5");
  EXPECT_EQ(pointCalc.Zo().Re, 37.0);
}

// A broken exponent is dropped, so 2.5e reads as 2.5, and a negative reference is accepted. 1e-320
// counts as none: its reciprocal, the Yo that goes with it, would be beyond the double range.
TEST_F(ComplexCalcTest, ReadsTheReferenceImpedance) {
  const struct {
    const char* text;
    double zo;  // 0: no reference
  } cases[] = {{"50.0", 50},  {"75 ohm", 75}, {"  25", 25}, {"1e3", 1000}, {"2.5e", 2.5}, {"-50", -50},
               {"0", 0},      {"", 0},        {"abc", 0},   {"0.0e5", 0},  {"1e400", 0},  {"1e-320", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto zo = tools::ReadZoText(c.text, ".");
    EXPECT_EQ(zo.value_or(0.0), c.zo);
  }
}

// All six reference keys use the one Zo that the box holds; while the box
// holds none they refuse rather than work with a stale or zero value.
TEST_F(ComplexCalcTest, ZoKeysUseOneValidatedReference) {
  ComplexDisplay d = calc.ZoChanged("25");
  EXPECT_EQ(d.yo, "0.04000");
  EXPECT_EQ(calc.Yo().Re, 0.04);
  put(0, {100, 50});
  calc.Operate(ComplexOp::NormalizeZ);
  EXPECT_EQ(x(), cd(4, 2));
  calc.Operate(ComplexOp::UnNormalizeZn);
  EXPECT_EQ(x(), cd(100, 50));

  calc.ZoChanged("75 ohm");
  calc.Operate(ComplexOp::UnNormalizeYn);
  ExpectNear(x(), cd(100.0 / 75, 50.0 / 75), "75 ohm");

  // A text without a usable Zo blocks the keys but does not wipe the last good value. That is why
  // RecallZo still gives 75 in each round while the six keys refuse.
  for (const char* text : {"0", "", "abc"}) {
    SCOPED_TRACE(text);
    d = calc.ZoChanged(text);
    EXPECT_FALSE(d.yo);
    EXPECT_EQ(calc.ZoLeft(text)->text, "Zo cannot be zero");
    EXPECT_FALSE(calc.ZoLeft(text)->exclamation);
    put(0, {0.5, 0});
    for (ComplexOp op : {ComplexOp::NormalizeZ, ComplexOp::UnNormalizeZn, ComplexOp::NormalizeY,
                         ComplexOp::UnNormalizeYn, ComplexOp::GammaToZ, ComplexOp::ZtoGamma}) {
      d = calc.Operate(op);
      ASSERT_TRUE(d.box);
      EXPECT_EQ(d.box->text, op == ComplexOp::NormalizeZ ? "Cannot normalize to Zo = 0" : "Not defined for Zo = 0");
      EXPECT_EQ(d.box->title, "Data Error");
      EXPECT_EQ(x(), cd(0.5, 0));
    }
    calc.RecallZo();
    EXPECT_EQ(x(), cd(75, 0));  // the last reference the box held
  }
  calc.ZoChanged("50");
  EXPECT_FALSE(calc.ZoLeft("50"));
  put(0, {0.5, 0});
  calc.Operate(ComplexOp::GammaToZ);
  EXPECT_EQ(x(), cd(150, 0));
}

// Checks a few captions and counts the flags over the whole table. The five two-operand keys are
// the four arithmetic ones and YtoX; a wrong flag there would make the stack drop, or fail to
// drop, after a key.
TEST_F(ComplexCalcTest, KeyTableNamesAndTips) {
  EXPECT_STREQ(tools::KeyOf(ComplexOp::Div).caption, "\u00F7");
  EXPECT_STREQ(tools::KeyOf(ComplexOp::GammaToZ).caption, "\u0393  --> Z");
  EXPECT_STREQ(tools::KeyOf(ComplexOp::NormalizeY).toolTip, "[Register x] / Yo");
  int tips = 0, twos = 0, zos = 0;
  for (const tools::ComplexOpKey& key : tools::ComplexOpKeys()) {
    tips += *key.toolTip != '\0';
    twos += key.twoOperands;
    zos += key.usesZo;
  }
  EXPECT_EQ(tips, 4);
  EXPECT_EQ(twos, 5);
  EXPECT_EQ(zos, 6);
}

TEST_F(ComplexCalcTest, UnitList) {
  calc.UnitChosen(0);
  EXPECT_EQ(calc.FreqUnitCode(), "GHz");
  // An index outside the list is ignored, and the unit chosen before it stays.
  calc.UnitChosen(7);
  EXPECT_EQ(calc.FreqUnitCode(), "GHz");
  calc.UnitChosen(3);
  EXPECT_EQ(calc.FreqUnitCode(), "Hz");
}

}  // namespace
