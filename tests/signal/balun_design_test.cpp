#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "library/shared_state.h"
#include "signal/balun_design.h"
#include "support/library_fixture.h"

namespace {

using namespace rafton::signal;
using Cx = std::complex<double>;

BalunTexts BalunDefaults() { return {"50", "1000", "50", "0", "0"}; }
BalunTexts Example1() { return {"50", "1750", "66", "-133", "0.5"}; }
BalunTexts Example2() { return {"50", "210", "200", "0", "0"}; }

class BalunDesignTest : public LibraryTest {
 protected:
  BalunFields fields;
};

// ---------------------------------------------------------------------------
// Worked designs

TEST_F(BalunDesignTest, WorkedDesigns) {
  struct Case {
    const char* name;
    BalunTexts texts;
    const char* rp;
    ShuntElement load;
    const char* loadCaption;
    ShuntElement resonant;
    const char* resonantCaption;
    const char* l;
    const char* c;
  };
  const Case cases[] = {
      {"defaults", BalunDefaults(), "50.0\r\nOhms", ShuntElement::None, nullptr, ShuntElement::None, nullptr, "8.0 nH",
       "3.2 pF"},
      {"example 2", Example2(), "200.0\r\nOhms", ShuntElement::None, nullptr, ShuntElement::None, nullptr, "75.8 nH",
       "7.6 pF"},
      {"example 1", Example1(), "334.0\r\nOhms", ShuntElement::Capacitor, "548.7\r\nfF", ShuntElement::Inductor,
       "7.9\r\nnH", "11.8 nH", "703.7 fF"},
      // An inductive load shows its inductor; a bare Cp is resonated by an
      // inductor of 1 / ((2 pi f)^2 Cp) = 25.3 nH at 1 GHz and 1 pF.
      {"inductive", {"50", "1000", "50", "50", "0"}, "100.0\r\nOhms", ShuntElement::Inductor, "15.9\r\nnH",
       ShuntElement::Capacitor, "1.6\r\npF", "11.3 nH", "2.3 pF"},
      {"Cp alone", {"50", "1000", "50", "0", "1"}, "50.0\r\nOhms", ShuntElement::None, nullptr, ShuntElement::Inductor,
       "25.3\r\nnH", "8.0 nH", "3.2 pF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BalunRun run = RunBalunDesign(c.texts, fields);
    ASSERT_FALSE(run.bad);
    EXPECT_FALSE(run.errorBox);
    EXPECT_EQ(run.Rparallel, std::string(c.rp));
    ASSERT_TRUE(run.load && run.resonant);
    EXPECT_EQ(run.load->element, c.load);
    EXPECT_EQ(run.load->caption.has_value(), c.loadCaption != nullptr);
    if (c.loadCaption) {
      EXPECT_EQ(*run.load->caption, c.loadCaption);
    }
    EXPECT_EQ(run.resonant->element, c.resonant);
    EXPECT_EQ(run.resonant->caption.has_value(), c.resonantCaption != nullptr);
    if (c.resonantCaption) {
      EXPECT_EQ(*run.resonant->caption, c.resonantCaption);
    }
    EXPECT_EQ(run.L, std::string(c.l));
    EXPECT_EQ(run.C, std::string(c.c));
    EXPECT_TRUE(run.focusCalculate);
  }
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(BalunDesignTest, Example1IntermediatesAndCopies) {
  BalunTexts t = Example1();
  t.rload = " 66";
  const BalunRun run = RunBalunDesign(t, fields);
  ASSERT_FALSE(run.bad);
  EXPECT_NEAR(fields.Yload.Re, 0.0029939, 1e-7);
  EXPECT_NEAR(fields.Yload.Im, 0.0060331, 1e-7);
  EXPECT_NEAR(fields.Bresonate, 0.011531, 1e-6);
  EXPECT_NEAR(fields.Zlattice, 129.23, 0.01);
  EXPECT_DOUBLE_EQ(fields.Freq, 1.75e9);
  EXPECT_DOUBLE_EQ(fields.Cparasitic, 0.5e-12);
  EXPECT_EQ(fields.Rload, " 66");
  // The copies of solution 2: R exactly as typed, Cp still in pF.
  EXPECT_EQ(run.rgCopy, std::string("50"));
  EXPECT_EQ(run.rloadCopy, std::string(" 66"));
  EXPECT_EQ(run.xloadCopy, std::string("-133"));
  EXPECT_EQ(run.cparasiticCopy, std::string("0.5"));
  // X is held in single precision.
  t.xload = "1.001";
  EXPECT_EQ(RunBalunDesign(t, fields).xloadCopy, std::string("1.001"));
  EXPECT_EQ(fields.Xload, 1.001f);
}

// The lattice against the circuit itself: drive the 4-element network from a
// source through Rg and solve its two terminal nodes. At the design frequency
// it must look like Rg from the generator and drive the load with equal and
// opposite voltages.
TEST_F(BalunDesignTest, LatticeMatchesAndSplitsLikeTheTextbookBalun) {
  for (const BalunTexts& t : {BalunDefaults(), Example2(), BalunTexts{"75", "433", "12.5", "0", "0"}}) {
    SCOPED_TRACE(t.rload);
    ASSERT_FALSE(RunBalunDesign(t, fields).bad);
    const double w = 2 * 3.14159265358979 * fields.Freq;
    const Cx yl = 1.0 / Cx(0, w * fields.Llattice);
    const Cx yc = Cx(0, w * fields.Clattice);
    const double gp = 1.0 / fields.Rparallel;
    // Nodes P (-90, series L then shunt C) and N (+90, series C then shunt L),
    // the input node held at 1 V, each terminal bled to ground by a tiny gb
    // that fixes the common mode the balanced load leaves open:
    //   (yl + yc + gp + gb) Vp - gp Vn = yl
    //   -gp Vp + (yc + yl + gp + gb) Vn = yc
    const double gb = 1e-9;
    const Cx a = yl + yc + gp + gb;
    const Cx det = (a - gp) * (a + gp);
    const Cx vp = (yl * a + gp * yc) / det;
    const Cx vn = (a * yc + gp * yl) / det;
    const Cx zin = 1.0 / ((1.0 - vp) * yl + (1.0 - vn) * yc);
    EXPECT_NEAR(zin.real(), fields.Rg, 1e-5 * fields.Rg);
    EXPECT_NEAR(zin.imag(), 0.0, 1e-5 * fields.Rg);
    EXPECT_NEAR(std::abs(vp) / std::abs(vn), 1.0, 1e-6);
    EXPECT_NEAR(std::abs(std::arg(vp / vn)), 3.14159265358979, 1e-6);
    EXPECT_NEAR(fields.Zlattice, std::sqrt(fields.Rg * fields.Rparallel), 1e-12 * fields.Zlattice);
  }
  // Rg equal to Rp: the lattice impedance is Rg.
  RunBalunDesign(BalunDefaults(), fields);
  EXPECT_DOUBLE_EQ(fields.Zlattice, 50.0);
}

// ---------------------------------------------------------------------------
// Checks

TEST_F(BalunDesignTest, ChecksRefuseTheFirstBadBoxAndChangeNothing) {
  struct Case {
    BalunBox box;
    const char* text;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {BalunBox::Rg, "0.0001", nullptr},
      {BalunBox::Rg, "0", "Input cannot be zero"},
      {BalunBox::Rg, "-5", "Input value too low. Must be >  .0001"},
      {BalunBox::Rg, "", "Input not optional"},
      {BalunBox::Freq, "1000000", nullptr},
      {BalunBox::Freq, "1000001", "Input value too high.  Must be <  1000000"},
      {BalunBox::Freq, "1 GHz", "Input must be numeric value"},
      {BalunBox::Rload, "-66", "Input value too low. Must be >  1E-05"},
      {BalunBox::Xload, "0", nullptr},
      {BalunBox::Xload, "-1000001", "Input value too low. Must be > -1000000"},
      {BalunBox::Cparasitic, "0", nullptr},
      {BalunBox::Cparasitic, "-1", "Input value too low. Must be > or =  0"},
  };
  const BalunTexts base = BalunDefaults();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BalunTexts t = base;
    switch (c.box) {
      case BalunBox::Rg: t.rg = c.text; break;
      case BalunBox::Freq: t.freq = c.text; break;
      case BalunBox::Rload: t.rload = c.text; break;
      case BalunBox::Xload: t.xload = c.text; break;
      case BalunBox::Cparasitic: t.cparasitic = c.text; break;
    }
    RunBalunDesign(Example1(), fields);
    const BalunFields before = fields;
    const BalunRun run = RunBalunDesign(t, fields);
    if (!c.message) {
      EXPECT_FALSE(run.bad);
      continue;
    }
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    EXPECT_FALSE(run.rgCopy || run.Rparallel || run.load || run.L || run.C || run.focusCalculate);
    EXPECT_EQ(fields.Zlattice, before.Zlattice);
  }
}

// ---------------------------------------------------------------------------
// Captions

TEST_F(BalunDesignTest, ValuesBeyondThePrefixesShowScientificBesideTheBareUnit) {
  EXPECT_EQ(ElementCaption(3.183e-12, "F", " ", "."), "3.2 pF");
  EXPECT_EQ(ElementCaption(334.02, "Ohms", "\r\n", "."), "334.0\r\nOhms");
  EXPECT_EQ(ElementCaption(33402, "Ohms", "\r\n", "."), "33.4\r\nkOhms");
  EXPECT_EQ(ElementCaption(999.96e-9, "H", " ", "."), "1.0 uH");
  ui.Clear();
  EXPECT_EQ(ElementCaption(5.03e-25, "F", " ", "."), "5.03E-25 F");
  EXPECT_EQ(ui.boxes().size(), 1u);  // the prefix routine's own report

  // A design that reaches there: the largest Rp and Rg at the top frequency.
  ui.Clear();
  const BalunRun run = RunBalunDesign({"1000000", "1000000", "0.00001", "1000000", "0"}, fields);
  ASSERT_FALSE(run.bad);
  ASSERT_TRUE(run.C);
  EXPECT_LT(fields.Clattice, 1e-24);
  EXPECT_EQ(run.C->substr(run.C->size() - 2), " F");
  EXPECT_NE(run.C->find("E-25"), std::string::npos);
}

TEST_F(BalunDesignTest, DecimalCommaCopiesAndCaptions) {
  rafton::DecimalSep = ",";
  const BalunRun run = RunBalunDesign({"50", "1750", "66", "-133", "0,5", ","}, fields);
  ASSERT_FALSE(run.bad);
  EXPECT_EQ(run.cparasiticCopy, std::string("0,5"));
  EXPECT_EQ(run.L, std::string("11,8 nH"));
  EXPECT_EQ(run.Rparallel, std::string("334,0\r\nOhms"));
}

}  // namespace

#include "signal/balun_colours.h"

namespace {

TEST(BalunColourTable, NumbersNamesAndSteps) {
  using namespace rafton::signal;
  ASSERT_EQ(BalunColours().size(), 37u);
  const auto white = BalunColourForText("0");
  ASSERT_TRUE(white);
  EXPECT_EQ(BalunColourCaption(*white), " White");
  const auto first = BalunColourForText("1");
  ASSERT_TRUE(first);
  EXPECT_EQ(BalunColourCaption(*first), " PMS1805 RGB(170, 39, 47)");
  const auto last = BalunColourForText("36");
  ASSERT_TRUE(last);
  EXPECT_EQ(BalunColourCaption(*last), " Cool Grey 11 RGB(77, 79, 83)");
  EXPECT_EQ(last->red, 77);
  EXPECT_EQ(BalunColourForText("2")->green, 227);  // the window's own colour
  for (const char* none : {"37", "07", " 7", "", "x", "-1"}) EXPECT_FALSE(BalunColourForText(none)) << none;
  EXPECT_EQ(BalunColourStep(36, true), 0);
  EXPECT_EQ(BalunColourStep(35, true), 36);
  EXPECT_EQ(BalunColourStep(0, false), 36);
  EXPECT_EQ(BalunColourStep(1, false), 0);
}

}  // namespace
