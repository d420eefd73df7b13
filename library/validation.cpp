/*
 * Turns the texts of input boxes into numbers and judges them by blank, numeric, range,
 * whole-number and ratio rules, each verdict carrying its own message. Every text is read through
 * ReadBoxNumber, so the checks and BoxValue agree on what a number is. The text forms of
 * CheckRange and CheckRatio read through BoxValue, which throws, so a numeric check belongs before
 * them. No state is kept between calls, and only ReportBadInput touches the user interface.
 */
#include "library/validation.h"

#include <cmath>

#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/seams.h"

namespace rafton {

bool IsBlankText(const std::string& text) {
  // An empty text also gives npos; a tab is not a blank here.
  return text.find_first_not_of(' ') == std::string::npos;
}

bool ReadBoxNumber(const std::string& text, const std::string& decimalSep, double& value) {
  const auto first = text.find_first_not_of(' ');
  // Without this return, substr would be given npos as its start and throw.
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(' ');
  // For "  12 " first is 2 and last is 3, so two characters, "12", are read. Blanks between
  // characters are left in for ReadGeneralText to judge.
  return ReadGeneralText(text.substr(first, last - first + 1), decimalSep, value);
}

double BoxValue(const std::string& text, const std::string& decimalSep) {
  double value = 0.0;
  if (!ReadBoxNumber(text, decimalSep, value)) throw RuntimeFailure(kTypeMismatch);
  return value;
}

FieldCheck ValidateInput(const std::string& text, bool blankAllowed, const std::string& decimalSep) {
  std::optional<double> value;
  return ValidateInput(text, blankAllowed, decimalSep, value);
}

FieldCheck ValidateInput(const std::string& text, bool blankAllowed, const std::string& decimalSep,
                         std::optional<double>& value) {
  // Cleared first, so a blank or refused text cannot leave the caller with the number of an
  // earlier call.
  value.reset();
  if (IsBlankText(text)) {
    return blankAllowed ? FieldCheck::Pass() : FieldCheck::Fail("Input not optional");
  }
  double v = 0.0;
  if (!ReadBoxNumber(text, decimalSep, v)) return FieldCheck::Fail("Input must be numeric value");
  value = v;
  return FieldCheck::Pass();
}

FieldCheck CheckNumeric(const std::string& text, const std::string& decimalSep) {
  double value = 0.0;
  if (ReadBoxNumber(text, decimalSep, value)) return FieldCheck::Pass();
  return FieldCheck::Fail("Input must be numeric value");
}

FieldCheck CheckRange(const std::string& text, double minimum, double maximum, bool zeroAllowed,
                      const std::string& decimalSep) {
  return CheckRange(BoxValue(text, decimalSep), minimum, maximum, zeroAllowed);
}

FieldCheck CheckRange(double v, double minimum, double maximum, bool zeroAllowed) {
  // The order matters: a zero that is not allowed gets the zero message
  // whatever the bounds say.
  if (v == 0.0 && !zeroAllowed) return FieldCheck::Fail("Input cannot be zero");
  if (v < minimum) {
    // With minimum 0 and zero allowed, -1 gets the "> or =" wording; a minimum of 1 gets the plain
    // ">" one.
    const char* rule = (minimum == 0.0 && zeroAllowed) ? "Input value too low. Must be > or = "
                                                       : "Input value too low. Must be > ";
    return FieldCheck::Fail(rule + PlainNumberText(minimum));
  }
  if (v > maximum) return FieldCheck::Fail("Input value too high.  Must be < " + PlainNumberText(maximum));
  return FieldCheck::Pass();
}

FieldCheck CheckWholeNumber(double value) {
  // The finite test is needed because floor of infinity equals infinity. 2.5 floors to 2 and is
  // refused; -3 passes.
  if (std::isfinite(value) && std::floor(value) == value) return FieldCheck::Pass();
  return FieldCheck::Fail("Input must be a whole number");
}

FieldCheck CheckRatio(double value1, double value2, double minRatio, double maxRatio, bool unityAllowed,
                      const std::optional<std::string>& name1, const std::optional<std::string>& name2) {
  // A zero value2 does not throw: 5 / 0 gives infinity and ends in the upper test, 0 / 0 ends in
  // the lower one.
  const double r = value1 / value2;
  const std::string subject =
      (name1 && name2) ? "Ratio " + *name1 + " / " + *name2 : std::string("Ratio of highlighted fields");
  // A quotient that is not a number (0 / 0) compares false with every bound,
  // so it is refused explicitly; an infinite one falls out of range by itself.
  if (r < minRatio || std::isnan(r)) {
    return FieldCheck::Fail(subject + " must be > " + PlainNumberText(minRatio));
  }
  // The finite test decides when maxRatio is itself infinite, since infinity is not greater than
  // infinity.
  if (r > maxRatio || !std::isfinite(r)) {
    return FieldCheck::Fail(subject + " must be < " + PlainNumberText(maxRatio));
  }
  // An exact comparison: 1.001 passes even when unity is refused.
  if (!unityAllowed && r == 1.0) return FieldCheck::Fail(subject + " cannot be unity");
  return FieldCheck::Pass();
}

FieldCheck CheckRatio(const std::string& text1, const std::string& text2, double minRatio, double maxRatio,
                      bool unityAllowed, const std::string& decimalSep, const std::optional<std::string>& name1,
                      const std::optional<std::string>& name2) {
  const double v1 = BoxValue(text1, decimalSep);
  const double v2 = BoxValue(text2, decimalSep);
  return CheckRatio(v1, v2, minRatio, maxRatio, unityAllowed, name1, name2);
}

void ReportBadInput(const std::string& message) {
  PlayWave("ding.wav");
  MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, kBadInputTitle);
}

}  // namespace rafton
