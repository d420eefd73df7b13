#pragma once

#include <optional>
#include <string>
#include <utility>

// The checks a calculation runs on the texts of its input boxes before it uses
// them. Each check decides and words its verdict here; the window side
// (platform/flag_bad_input.h) marks the box and shows the verdict.
namespace rafton {

// The title of every bad-input box.
inline constexpr const char* kBadInputTitle = "Oops... Invalid input.";

// The verdict of one check: passed, or the rule that was broken in the words
// the user reads.
struct FieldCheck {
  bool passed = true;
  std::string message;  // empty when passed

  explicit operator bool() const { return passed; }
  static FieldCheck Pass() { return {}; }
  static FieldCheck Fail(std::string text) { return {false, std::move(text)}; }
};

// Empty, or nothing but plain blanks.
bool IsBlankText(const std::string& text);

// The one reader of box texts, used both by the checks and by the calculation
// that reads the same box afterwards, so that a text which passed the check
// always reads as the number the check saw. Accepts an optional sign, digits
// with at most one decimalSep, an optional exponent (E or e, optional sign,
// digits), with plain blanks around it; nothing else ("nan", "inf", hex,
// digit grouping, any other separator). A number beyond the double
// range is refused too.
bool ReadBoxNumber(const std::string& text, const std::string& decimalSep, double& value);

// The number of a box text that passed ValidateInput. A text that does not
// read throws RuntimeFailure 13 (type mismatch) to the caller's own handling.
double BoxValue(const std::string& text, const std::string& decimalSep);

// Present (unless a blank text is allowed) and numeric. A blank text that is
// allowed passes without the numeric test.
FieldCheck ValidateInput(const std::string& text, bool blankAllowed, const std::string& decimalSep);

// ValidateInput, giving the number the text holds when it passed and is not
// blank, so that a box is read once.
FieldCheck ValidateInput(const std::string& text, bool blankAllowed, const std::string& decimalSep,
                         std::optional<double>& value);

// The text reads as a number.
FieldCheck CheckNumeric(const std::string& text, const std::string& decimalSep);

// minimum <= value <= maximum; both bounds pass. A zero that is not allowed is
// refused whatever the bounds. Throws RuntimeFailure 13 for a text that does
// not read.
FieldCheck CheckRange(const std::string& text, double minimum, double maximum, bool zeroAllowed,
                      const std::string& decimalSep);

// CheckRange of a number already read.
FieldCheck CheckRange(double value, double minimum, double maximum, bool zeroAllowed);

// A count (a number of points, of stages) is a whole number; a value with a
// fraction, or one that is not finite, is refused rather than rounded.
FieldCheck CheckWholeNumber(double value);

// minRatio <= value1 / value2 <= maxRatio, and not exactly 1 unless unity is
// allowed. With both names the messages say "Ratio name1 / name2 ...", with
// one or none "Ratio of highlighted fields ...". A quotient that is not a
// finite number (x / 0, 0 / 0, an overflow) is refused as out of range.
FieldCheck CheckRatio(double value1, double value2, double minRatio, double maxRatio, bool unityAllowed,
                      const std::optional<std::string>& name1 = std::nullopt,
                      const std::optional<std::string>& name2 = std::nullopt);

// CheckRatio of two box texts. Throws RuntimeFailure 13 for a text that does
// not read.
FieldCheck CheckRatio(const std::string& text1, const std::string& text2, double minRatio, double maxRatio,
                      bool unityAllowed, const std::string& decimalSep,
                      const std::optional<std::string>& name1 = std::nullopt,
                      const std::optional<std::string>& name2 = std::nullopt);

// The sound and the box of a failed check: "ding.wav" (when sounds are on),
// then the message with the exclamation icon, OK and kBadInputTitle. The
// button pressed is not kept.
void ReportBadInput(const std::string& message);

}  // namespace rafton
