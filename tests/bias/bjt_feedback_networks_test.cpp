// The network formulas of the collector feedback, the two voltage feedback
// and the emitter feedback bias windows, against worked designs at the
// windows' defaults (Vcc 2.7 V, Ic 5 mA, Vce 2 V, hFE 50/80/150, Icbo 0.1 uA,
// Vbe 0.78 V), both with the designed resistors and with the standard values
// the default 5 % setting shows.
#include <gtest/gtest.h>

#include <string>

#include "bias/bjt_collector_feedback.h"
#include "bias/bjt_emitter_feedback.h"
#include "bias/bjt_vfb_current_source.h"
#include "bias/bjt_voltage_feedback.h"
#include "library/number_format.h"
#include "library/runtime_failure.h"

namespace rafton::bias {
namespace {

BjtDesignTargets Defaults() {
  BjtDesignTargets d;
  d.Vcc = 2.7;
  d.Vce = 2;
  d.Ic = 5.0 / 1000;
  d.Icbo = 0.1 / 1000000;
  d.Vbe = 0.78;
  d.hFEtyp = 80;
  return d;
}

BjtJunction JunctionOf(const BjtDesignTargets& d) {
  BjtJunction j;
  j.IbTyp = (d.Ic - (d.hFEtyp + 1) * d.Icbo) / d.hFEtyp;
  j.RbDyn = 1 / (40 * j.IbTyp);
  j.V0 = d.Vbe - j.IbTyp * j.RbDyn;
  return j;
}

std::string Sci(double v) { return FormatValue(v, "Scientific"); }
std::string Ma(double amps, const char* pattern = "0.0000") { return FormatValue(amps * 1000, pattern); }

struct Factors {
  const char* SIcbo;
  const char* SVbe;
  const char* SHfe;
};

void ExpectFactors(const StabilityFactors& s, const Factors& want) {
  EXPECT_EQ(Sci(s.SIcbo), want.SIcbo);
  EXPECT_EQ(Sci(s.SVbe), want.SVbe);
  EXPECT_EQ(Sci(s.SHfe), want.SHfe);
}

TEST(BjtFeedbackNetworks, DefaultJunction) {
  const BjtJunction j = JunctionOf(Defaults());
  EXPECT_NEAR(j.IbTyp, 62.39875e-6, 1e-12);
  EXPECT_NEAR(j.V0, 0.755, 1e-12);
}

// ----------------------------------------------------------- collector feedback

TEST(CollectorFeedback, DesignedResistorsAndFactors) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const CollectorFeedbackResistors r = DesignCollectorFeedback(d, j.IbTyp);
  EXPECT_NEAR(r.RB, 19551.67, 0.01);
  EXPECT_NEAR(r.RC, 138.274, 0.001);
  EXPECT_EQ(r.RB, static_cast<float>(r.RB));  // stored as singles
  EXPECT_EQ(FormatValue(r.RB, "0."), "19552.");
  ExpectFactors(CollectorFeedbackStability(d, j, r), {"5.22E+01", "-2.57E-03", "4.03E-05"});
  EXPECT_EQ(FormatValue(CollectorFeedbackIccMa(d.Vcc, d.Vce, r.RC), "0.00"), "5.06");
}

TEST(CollectorFeedback, NetworkIcOverTheGainRange) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const CollectorFeedbackResistors designed = DesignCollectorFeedback(d, j.IbTyp);
  const CollectorFeedbackResistors standard{20000.0f, 130.0f};
  struct Row {
    double hFE;
    const char* designedMa;
    const char* standardMa;
  };
  for (const Row& row : {Row{50, "3.6252", "3.6218"}, Row{80, "5.0000", "5.0360"},
                         Row{150, "7.0917", "7.2325"}}) {
    SCOPED_TRACE(row.hFE);
    const NetworkIcResult a = CollectorFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe,
                                                 designed.RB, designed.RC);
    const NetworkIcResult b = CollectorFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe,
                                                 standard.RB, standard.RC);
    EXPECT_EQ(Ma(a.amperes), row.designedMa);
    EXPECT_EQ(Ma(b.amperes), row.standardMa);
    EXPECT_EQ(a.failure, 0);
  }
}

TEST(CollectorFeedback, StandardValueFactorsAndSupplyCurrent) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const CollectorFeedbackResistors standard{20000.0f, 130.0f};
  ExpectFactors(CollectorFeedbackStability(d, j, standard), {"5.38E+01", "-2.59E-03", "4.18E-05"});
  // The shown RC carries the supply current, not the design 5.06 mA.
  EXPECT_EQ(FormatValue(CollectorFeedbackIccMa(d.Vcc, d.Vce, standard.RC), "0.00"), "5.38");
}

TEST(CollectorFeedback, NoLeakageLeavesTheFactorsDefined) {
  BjtDesignTargets d = Defaults();
  d.Icbo = 0;
  const BjtJunction j = JunctionOf(d);
  const CollectorFeedbackResistors r = DesignCollectorFeedback(d, j.IbTyp);
  const StabilityFactors s = CollectorFeedbackStability(d, j, r);
  // SHfe reduces to X U / D^2.
  const double X = j.RbDyn + r.RB + r.RC;
  const double D = j.RbDyn + r.RB + 81.0 * r.RC;
  EXPECT_NEAR(s.SHfe, X * (d.Vcc - j.V0) / (D * D), 1e-15);
  EXPECT_GT(s.SIcbo, 0);
}

TEST(CollectorFeedback, SignsComeOutAsComputed) {
  // Vce below Vbe gives a negative RB; a leakage above Ic / (1 + h) a negative
  // IbTyp and RB. The formulas report them unchanged for the analysis to refuse.
  BjtDesignTargets d = Defaults();
  d.Vce = 0.5;
  EXPECT_LT(DesignCollectorFeedback(d, JunctionOf(d).IbTyp).RB, 0);
  d = Defaults();
  d.Icbo = 100e-6;
  const BjtJunction j = JunctionOf(d);
  EXPECT_NEAR(j.IbTyp, -38.75e-6, 1e-12);
  EXPECT_NEAR(DesignCollectorFeedback(d, j.IbTyp).RB, -31484, 1);
}

TEST(CollectorFeedback, ZeroBaseCurrentFailsTheDesign) {
  BjtDesignTargets d = Defaults();
  try {
    DesignCollectorFeedback(d, 0.0);
    FAIL() << "no failure";
  } catch (const RuntimeFailure& failure) {
    EXPECT_EQ(failure.number(), kDivisionByZero);
  }
}

// The maximum gain column's own base current can be exactly zero while the
// design's is positive: Ic 1.51 mA = (1 + 150) * 10 uA. The closed form's own
// trap catches it (no inf reaches the grid) and the current stays 0.
TEST(FeedbackNetworks, ZeroCellBaseCurrentIsTrappedInEveryForm) {
  const double Ic = 1.51 / 1000;
  const double Icbo = 10 / 1000000.0;
  const NetworkIcResult cases[] = {
      CollectorFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 1000.0f, 100.0f),
      VoltageFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 2000.0f, 1500.0f, 100.0f),
      EmitterFeedbackIc(Ic, 2.7, 150, Icbo, 0.78, 100.0f, 2000.0f, 3000.0f),
  };
  for (const NetworkIcResult& v : cases) {
    EXPECT_EQ(v.failure, kDivisionByZero);
    EXPECT_EQ(v.amperes, 0.0);
  }
  // The current-source form traps statement by statement: N1 and D1 fail and
  // stay 0, so the result is hFE (-N2) / D2 + L.
  const float RB = 10000, RB1 = 900, RB2 = 3000, RC = 120;
  const NetworkIcResult v = VfbCurrentSourceIc(Ic, 2.7, 150, Icbo, 0.78, RB, RB1, RB2, RC);
  EXPECT_EQ(v.failure, kDivisionByZero);
  const double N2 = ((1 + 150) * Icbo * RC - 2.7) * RB2;
  const double D2 = (RC * 150.0 + RC + RB1) * RB2;
  EXPECT_DOUBLE_EQ(v.amperes, 150 * (-N2) / D2 + (1 + 150) * Icbo);
  // The typical column of the same design is fine.
  EXPECT_EQ(CollectorFeedbackIc(Ic, 2.7, 80, Icbo, 0.78, 1000.0f, 100.0f).failure, 0);
}

// ------------------------------------------- voltage feedback, current source

TEST(VfbCurrentSource, ExtraChecksInOrder) {
  const auto& checks = VfbCurrentSourceChecks();
  EXPECT_STREQ(checks[0].box, "txtVRB2Mult");
  EXPECT_EQ(checks[0].maximum, 1);
  EXPECT_STREQ(checks[1].box, "txtIRB2Mult");
  EXPECT_EQ(checks[1].maximum, 100);
  for (const BjtExtraCheck& c : checks) {
    EXPECT_EQ(c.minimum, 0);
    EXPECT_FALSE(c.zeroAllowed);
  }
}

TEST(VfbCurrentSource, DesignedResistorsAndFactors) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const VfbCurrentSourceDesign r = DesignVfbCurrentSource(d, j.IbTyp, 0.75, 0.1);
  EXPECT_EQ(FormatValue(r.VRB2, "0.00"), "1.50");
  EXPECT_EQ(FormatValue(r.IRB2 * 1000, "0.000"), "0.500");
  EXPECT_NEAR(r.RB2, 3000, 1e-3);
  EXPECT_NEAR(r.RC, 125.845, 0.001);
  EXPECT_NEAR(r.RB1, 889.049, 0.001);
  EXPECT_NEAR(r.RB, 11538.69, 0.01);
  const auto named = VfbCurrentSourceResistors(r);
  EXPECT_STREQ(named[0].name, "RB");
  EXPECT_STREQ(named[3].name, "RC");
  ExpectFactors(VfbCurrentSourceStability(d, j, r), {"5.09E+01", "-3.96E-03", "3.92E-05"});
  EXPECT_EQ(Ma(VfbCurrentSourceIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RB, r.RB1, r.RB2, r.RC).amperes,
               "0.000"),
            "5.000");
  EXPECT_EQ(FormatValue(VfbCurrentSourceIccMa(d.Vcc, d.Vce, r.RC), "0.00"), "5.56");
}

TEST(VfbCurrentSource, StandardValueFactors) {
  const BjtDesignTargets d = Defaults();
  VfbCurrentSourceDesign r = DesignVfbCurrentSource(d, JunctionOf(d).IbTyp, 0.75, 0.1);
  r.RB = 12000;
  r.RB1 = 910;
  r.RB2 = 3000;
  r.RC = 130;
  ExpectFactors(VfbCurrentSourceStability(d, JunctionOf(d), r), {"5.11E+01", "-3.83E-03", "3.77E-05"});
  EXPECT_EQ(FormatValue(VfbCurrentSourceIccMa(d.Vcc, d.Vce, r.RC), "0.00"), "5.38");
}

TEST(VfbCurrentSource, DesignEdges) {
  BjtDesignTargets d = Defaults();
  // The whole of Vce across RB2: RB1 is exactly 0.
  EXPECT_EQ(DesignVfbCurrentSource(d, JunctionOf(d).IbTyp, 1, 0.1).RB1, 0.0f);
  // VRB2 below Vbe: RB negative, the others as designed.
  d.Vce = 1;
  const VfbCurrentSourceDesign r = DesignVfbCurrentSource(d, JunctionOf(d).IbTyp, 0.75, 0.1);
  EXPECT_NEAR(r.RB, -480.78, 0.01);
  EXPECT_NEAR(r.RB1, 444.5, 0.1);
  EXPECT_NEAR(r.RB2, 1500, 1e-3);
  EXPECT_NEAR(r.RC, 305.6, 0.1);
  EXPECT_EQ(FormatValue(r.RB, "0."), "-481.");
}

// ---------------------------------------------------------- voltage feedback

TEST(VoltageFeedback, DesignedResistorsAndFactors) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d, j.IbTyp, 0.1);
  EXPECT_EQ(FormatValue(r.IRB2 * 1000, "0.000"), "0.500");
  EXPECT_EQ(FormatValue(r.RB2, "0."), "1560.");
  EXPECT_NEAR(r.RB1, 2169.279, 0.001);
  EXPECT_NEAR(r.RC, 125.845, 0.001);
  ExpectFactors(VoltageFeedbackStability(d, j.IbTyp, r), {"1.99E+01", "-1.48E-02", "1.54E-05"});
  EXPECT_EQ(FormatValue(VoltageFeedbackIccMa(d.Vcc, d.Vce, r.RC), "0.00"), "5.56");
  struct Row {
    double hFE;
    const char* ma;
  };
  for (const Row& row : {Row{50, "4.533"}, Row{80, "5.000"}, Row{150, "5.436"}}) {
    SCOPED_TRACE(row.hFE);
    EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, row.hFE, d.Icbo, d.Vbe, r.RB1, r.RB2, r.RC).amperes,
                 "0.000"),
              row.ma);
  }
}

TEST(VoltageFeedback, StandardValueFactors) {
  const BjtDesignTargets d = Defaults();
  VoltageFeedbackDesign r = DesignVoltageFeedback(d, JunctionOf(d).IbTyp, 0.1);
  r.RB1 = 2200;
  r.RB2 = 1600;
  r.RC = 130;
  ExpectFactors(VoltageFeedbackStability(d, JunctionOf(d).IbTyp, r),
                {"1.96E+01", "-1.43E-02", "1.49E-05"});
  EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RB1, r.RB2, r.RC).amperes, "0.000"),
            "4.934");
  EXPECT_EQ(FormatValue(VoltageFeedbackIccMa(d.Vcc, d.Vce, r.RC), "0.00"), "5.38");
}

TEST(VoltageFeedback, LargeLeakageStillMeetsTheDesignCurrent) {
  BjtDesignTargets d = Defaults();
  d.Icbo = 10e-6;
  const BjtJunction j = JunctionOf(d);
  EXPECT_NEAR(j.IbTyp, 52.375e-6, 1e-12);
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d, j.IbTyp, 0.1);
  EXPECT_NEAR(r.RB1, 2208.64, 0.01);
  EXPECT_NEAR(r.RC, 126.07, 0.01);
  EXPECT_EQ(Ma(VoltageFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RB1, r.RB2, r.RC).amperes, "0.000"),
            "5.000");
}

TEST(VoltageFeedback, FactorsFormTheJunctionThemselves) {
  // rb is formed inside the factors, so a zero design base current fails
  // there (the design itself still succeeds).
  const BjtDesignTargets d = Defaults();
  const VoltageFeedbackDesign r = DesignVoltageFeedback(d, 0.0, 0.1);
  EXPECT_GT(r.RB1, 0);
  EXPECT_THROW(VoltageFeedbackStability(d, 0.0, r), RuntimeFailure);
  // No leakage: N' vanishes, SIcbo still defined.
  BjtDesignTargets z = Defaults();
  z.Icbo = 0;
  const StabilityFactors s = VoltageFeedbackStability(z, JunctionOf(z).IbTyp,
                                                         DesignVoltageFeedback(z, JunctionOf(z).IbTyp, 0.1));
  EXPECT_GT(s.SIcbo, 1);
  EXPECT_GT(s.SHfe, 0);
}

// ---------------------------------------------------------- emitter feedback

TEST(EmitterFeedback, DesignedResistorsAndFactors) {
  const BjtDesignTargets d = Defaults();
  const BjtJunction j = JunctionOf(d);
  const EmitterFeedbackDesign r = DesignEmitterFeedback(d, j.IbTyp, 0.1);
  EXPECT_NEAR(r.RE, 138.2744, 1e-4);
  EXPECT_NEAR(r.RB2, 2960, 1e-3);
  EXPECT_NEAR(r.RB1, 2169.279, 0.001);
  const auto named = EmitterFeedbackResistors(r);
  EXPECT_STREQ(named[0].name, "RE");
  EXPECT_STREQ(named[2].name, "RB2");
  ExpectFactors(EmitterFeedbackStability(d, j.IbTyp, r), {"1.13E+01", "-6.22E-03", "8.71E-06"});
  EXPECT_EQ(Ma(EmitterFeedbackIc(d.Ic, d.Vcc, 80, d.Icbo, d.Vbe, r.RE, r.RB1, r.RB2).amperes, "0.000"),
            "5.000");
  // 5.05 mA in the typical cell, plus IbTyp and the 0.5 mA divider current.
  EXPECT_EQ(FormatValue(EmitterFeedbackIccMa(5.05, j.IbTyp, r.IRB2), "0.00"), "5.61");
  EXPECT_EQ(FormatValue(r.IRB2 * 1000, "0.000"), "0.500");
}

TEST(EmitterFeedback, StandardValueFactors) {
  const BjtDesignTargets d = Defaults();
  EmitterFeedbackDesign r = DesignEmitterFeedback(d, JunctionOf(d).IbTyp, 0.1);
  r.RE = 130;
  r.RB1 = 2200;
  r.RB2 = 3000;
  ExpectFactors(EmitterFeedbackStability(d, JunctionOf(d).IbTyp, r),
                {"1.20E+01", "-6.56E-03", "9.71E-06"});
  EXPECT_EQ(FormatValue(EmitterFeedbackIccMa(5.32, JunctionOf(d).IbTyp, r.IRB2), "0.00"), "5.88");
}

TEST(EmitterFeedback, DesignEdges) {
  BjtDesignTargets d = Defaults();
  // RE takes the whole of Vcc - Vce whatever the divider rule.
  EXPECT_EQ(DesignEmitterFeedback(d, JunctionOf(d).IbTyp, 0.1).RE,
            DesignEmitterFeedback(d, JunctionOf(d).IbTyp, 7).RE);
  d.Vce = 0.5;
  EXPECT_LT(DesignEmitterFeedback(d, JunctionOf(d).IbTyp, 0.1).RB1, 0);
  // A zero design base current fails in the factors, not in the design.
  EXPECT_NO_THROW(DesignEmitterFeedback(Defaults(), 0.0, 0.1));
  EXPECT_THROW(EmitterFeedbackStability(Defaults(), 0.0, DesignEmitterFeedback(Defaults(), 0.0, 0.1)),
               RuntimeFailure);
}

}  // namespace
}  // namespace rafton::bias
