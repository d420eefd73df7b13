#pragma once

#include <string>

// Run-time failures the way the program reports them. In C++ x/0 is inf and
// log(-1) is nan, silently; the checked operations below turn those cases into
// a RuntimeFailure with the program's failure number and wording, which each
// routine or calculation catches where it reports ("Sys Error M03-6  Overflow").
namespace rafton {

enum FailureNumber : int {
  kInvalidArgument = 5,
  kOverflow = 6,  // also 0 / 0
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  // A tree's node collection: a key it lacks, a key it holds already.
  kElementNotFound = 35601,
  kKeyNotUnique = 35602,
};

// The platform's wording of a failure number.
std::string FailureDescription(int number);

class RuntimeFailure {
 public:
  explicit RuntimeFailure(int number) : number_(number) {}
  int number() const { return number_; }
  std::string description() const { return FailureDescription(number_); }

 private:
  int number_;
};

// prefix, the failure number in digits, two blanks, the description:
// ErrorText("Sys Error M14-", 6) is "Sys Error M14-6  Overflow".
std::string ErrorText(const std::string& prefix, int number);

// Checked arithmetic: each returns the finite result or throws RuntimeFailure.
namespace chk {

// An argument that is not a number is a type mismatch; an infinite one an overflow.
double Arg(double x);
// A result that left the range of doubles is an overflow.
double Finite(double x);

double Add(double a, double b);
double Sub(double a, double b);
double Mul(double a, double b);
// b = 0: division by zero, or overflow when a is 0 as well.
double Div(double a, double b);
double Exp(double x);
// Natural logarithm; x <= 0 is an invalid argument.
double Ln(double x);
double Sqrt(double x);
// a^b: 0 to a negative power is a division by zero; a negative base with a
// fractional exponent an invalid argument.
double Pow(double a, double b);
double Atn(double x);
double Cos(double x);
double Sin(double x);
// Narrowing to single precision: a value beyond the float range overflows.
float ToSingle(double x);

}  // namespace chk

// Narrowing to single precision where the caller takes the limit instead of
// failing: a value beyond the float range is the infinity of its sign, a
// value that is not a number stays one.
float ToSingleOrInfinite(double x);

}  // namespace rafton
