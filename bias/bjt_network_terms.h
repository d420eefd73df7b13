#pragma once

#include <string>

// The quantities a bipolar bias network's own formulas exchange with the
// analysis around them: the design targets, the junction linearised at the
// design point, the three stability factors and one cell's collector current.
// Every network file (collector feedback, the two voltage feedback forms,
// emitter feedback) speaks in these terms.
namespace rafton::bias {

// The design targets in SI units (volts, amperes), hFEtyp the typical gain.
struct BjtDesignTargets {
  double Vcc = 0;
  double Vce = 0;
  double Ic = 0;
  double Icbo = 0;
  double Vbe = 0;
  double hFEtyp = 0;
};

// The base-emitter junction at the design point as a source V0 behind rb:
// IbTyp = (Ic - (hFEtyp + 1) Icbo) / hFEtyp, RbDyn = 1 / (40 IbTyp) (a 25 mV
// thermal voltage), V0 = Vbe - IbTyp RbDyn.
struct BjtJunction {
  double IbTyp = 0;
  double RbDyn = 0;
  double V0 = 0;
};

// dIc/dIcbo (A/A), dIc/dV0 (A/V) and dIc/dhFE (A) at the typical gain.
struct StabilityFactors {
  double SIcbo = 0;
  double SVbe = 0;
  double SHfe = 0;
};

// One cell's collector current from a network's closed form, and the number
// of the last run-time failure its own trap caught (0 when none did). After a
// failure the current is what the network's remaining statements left.
struct NetworkIcResult {
  double amperes = 0;
  int failure = 0;
};

// One extra input box of a network, checked after the maximum case
// temperature: ValidateInput, then CheckRange with these bounds.
struct BjtExtraCheck {
  const char* box;
  double minimum;
  double maximum;
  bool zeroAllowed;
};

// A designed resistor by its name, for the check that refuses one <= 0.
struct NamedResistor {
  const char* name;
  float ohms;
};

}  // namespace rafton::bias
