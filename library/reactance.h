#pragma once

// Reactance and insertion-loss formulas of lumped RF design, in SI units
// (hertz, henry, farad, ohm, siemens, decibel), with 2 pi = 2 x 3.14159265358979.
//
// A formula that cannot produce a value (a zero divisor, the root of a
// negative number, an overflow, a non-number) plays "ding.wav", shows the box
// "Sys Error #<number>  <description>" + two carriage returns + "Check input
// data." (exclamation icon, OK, title "Unexpected math error.") whether or not
// QuietMathErrors is set, records the failure in the shared error state
// (MathErrorFlag, LastErrorText = the first line of the box) so that the
// calling window shows the failure, and returns 0.
namespace rafton {

// XL = 2 pi f L, evaluated as f (L 2pi).
double ReactanceL(double f, double L);
// X / (2 pi first): with a frequency first the inductance whose reactance is
// X; with an inductance first the frequency at which it has the reactance X.
double InductanceFromFX(double first, double X);
// XC = 1 / (2 pi f C), evaluated as 1 / (f (C 2pi)).
double ReactanceC(double f, double C);
// L = X / (2 pi f).
double InductanceFromX(double X, double f);
// C = 1 / (2 pi f X), evaluated as 1 / (X (f 2pi)).
double CapacitanceFromX(double X, double f);
// L = 1 / (2 pi f B), evaluated as 1 / (B (f 2pi)).
double InductanceFromB(double B, double f);
// C = B / (2 pi f).
double CapacitanceFromB(double B, double f);
// IL = 10 log10(1 + (X / Z0)^2 / 4) in dB, a series reactance X in a Z0 line.
double SeriesXInsertionLoss(double X, double Z0);
// X = 2 Z0 sqrt(10^(IL/10) - 1), the series reactance with insertion loss IL dB.
double SeriesXForLoss(double IL, double Z0);
// X = Z0 / (2 sqrt(10^(IL/10) - 1)), the shunt reactance with insertion loss
// IL dB; IL = 0 has no such reactance and fails as a division by zero.
double ShuntXForLoss(double IL, double Z0);

}  // namespace rafton
