#pragma once

#include <optional>
#include <string>

#include "lines/line_values.h"
#include "lines/planar_z0.h"

// Coplanar waveguide: a centre strip of width W with a gap G on each side to
// the coplanar grounds, metal thickness T, on a substrate of height H and
// relative dielectric constant Er, without (CpwZ0) or with (CpwGndZ0) a
// ground plane under the substrate. Conformal mapping with Hilberg's
// approximation of the elliptic-integral ratios and a correction for the metal
// thickness. Analysis only.
namespace rafton::lines {

// The range box of a geometry outside the model: one text, a title per line.
inline constexpr const char* kCpwRangeText = "Width, Gap, Height, Thickness, or Er out of range.";
inline constexpr const char* kCpwRangeTitle = "Inputs out of range";         // no ground plane
inline constexpr const char* kCpwGndRangeTitle = "Input data out of range";  // with ground plane
// The status text of a formula that left the range of numbers.
inline constexpr const char* kCpwMathErrorText =
    "Unexpected math error (B01). Combination of W, G, H, T, or Er out of range.";

// Hilberg's switch between the two forms of the ratio, on the modulus itself.
inline constexpr double kEllipticSwitch = 0.707;

enum class CpwOutcome {
  Ok,
  OutOfRange,   // a modulus or complementary modulus outside (0, 1)
  MathFailure,  // a step gave no finite value
};

// The planar result (z0 = z0Static and the thickness-corrected keff, valid
// when Ok; outOfRange; step 1 failed on a MathFailure) with the outcome named
// and the effective modulus.
struct CpwZ0Result : PlanarZ0Result {
  CpwOutcome outcome = CpwOutcome::MathFailure;
  double effectiveModulus = 0.0;  // ke of the thickness-corrected geometry, once computed
};

// K(k) / K'(k), Hilberg: k > 0.707 gives ln(2 (1 + sqrt k) / (1 - sqrt k)) / pi,
// otherwise pi / ln(2 (1 + sqrt k') / (1 - sqrt k')) with k' = sqrt(1 - k^2).
// For 0 < k < 1; a step without a finite value throws RuntimeFailure.
double EllipticRatio(double k);

// Z0 of the line without a ground plane. With k0 = W / (W + 2G),
// k1 = sinh(pi W / 4H) / sinh(pi (W + 2G) / 4H), delta = (1.25 T / pi)(1 + ln(4 pi W / T)),
// ke = (W + delta) / (W + 2G - delta) and r = EllipticRatio:
//   es = 1 + ((Er - 1) / 2) r(k1) / r(k0),
//   eeff = es - (es - 1) / (1 + W r(k0) / (0.7 T)),
//   Z0 = (30 pi / sqrt(eeff)) / r(ke).
// Lengths in metres. The hyperbolic sines are the library's, which report
// their own overflow (beyond about 709.78).
CpwZ0Result CpwZ0(double WidthCpwSI, double GapCpwSI, double ThicknessCpwSI, double HeightCpwSI,
                  double Krel);

// Z0 of the line with a ground plane: tanh in place of sinh in k1, and
//   es = (r(ke) + Er r(k1)) / (r(ke) + r(k1)),
//   Z0 = (60 pi / sqrt(eeff)) / (r(ke) + r(k1)).
CpwZ0Result CpwGndZ0(double WidthCpwSI, double GapCpwSI, double ThicknessCpwSI,
                     double HeightCpwSI, double Krel);

// What the coplanar-waveguide window reads: numbers in the user's units, the
// ground-plane choice and the unit codes in force.
struct CpwInputs {
  double WidthValue = 0.0;      // W, the centre strip
  double GapValue = 0.0;        // G, each side
  double ThicknessValue = 0.0;  // T, the metal
  double HeightValue = 0.0;     // H, the substrate
  double LengthValue = 0.0;
  double FreqValue = 0.0;
  double ErValue = 1.0;
  bool WithGroundplane = true;
  std::string FreqUnitCode = "GHz";
  std::string LengthUnitCode = "mil";
  std::string AngleUnitCode = "deg";
};

// What the analysis computes. A value that cannot be computed is empty and is
// not shown.
struct CpwAnalysis {
  std::optional<double> FreqHz, LengthSI, WidthSI, GapSI, ThicknessSI, HeightSI;
  std::optional<double> ShapeFactor;  // W / (W + 2G)
  std::optional<double> Z0;           // ohms
  std::optional<double> EffectiveEr;
  std::optional<double> VelocityFactor;  // Vp = 1 / sqrt(EffectiveEr), fraction of c
  LineValues Line;                       // with the air line and the delay
  CpwZ0Result Model;                     // the model's own outcome
  bool ModelRan = false;                 // the model's inputs were all there
  bool StepFailed = false;               // a conversion or a step outside the model failed
};

// Z0's display pattern: whole ohms above 1000, else one decimal.
inline std::string CpwZ0Format(double z0) { return z0 > 1000.0 ? "0." : "  0.0"; }

// CpwGndZ0 with a ground plane, CpwZ0 without, and the line values.
CpwAnalysis AnalyseCpw(const CpwInputs& in);

}  // namespace rafton::lines
