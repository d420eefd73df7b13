#include "library/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "library/math_real.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/seams.h"
#include "library/units_error.h"

namespace rafton {

namespace {

// ---------------------------------------------------------------------------
// Display patterns

struct Pattern {
  enum class Kind { Literal, IntDigit, Separator, FracDigit };
  struct Token {
    Kind kind;
    char ch;  // the literal character, or '0' / '#' for a digit position
  };
  std::vector<Token> mantissa;  // everything up to the exponent marker
  int intPositions = 0;
  std::string fracPositions;  // '0' / '#' of each decimal, in order
  int percents = 0;

  bool scientific = false;
  char expLetter = 'E';
  bool expAlwaysSigned = false;  // "E+" rather than "E-"
  int expMinDigits = 0;          // the "0" positions after the marker
  std::string expSuffix;         // literals after the exponent's positions
};

bool IsDigitPosition(char c) { return c == '0' || c == '#'; }

Pattern ParsePattern(std::string_view text) {
  Pattern p;
  bool afterSeparator = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == 'E' || c == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
      p.scientific = true;
      p.expLetter = c;
      p.expAlwaysSigned = text[i + 1] == '+';
      i += 2;
      break;
    }
    if (IsDigitPosition(c)) {
      if (afterSeparator) {
        p.mantissa.push_back({Pattern::Kind::FracDigit, c});
        p.fracPositions += c;
      } else {
        p.mantissa.push_back({Pattern::Kind::IntDigit, c});
        ++p.intPositions;
      }
    } else if (c == '.' && !afterSeparator) {
      p.mantissa.push_back({Pattern::Kind::Separator, c});
      afterSeparator = true;
    } else {
      if (c == '%') ++p.percents;
      p.mantissa.push_back({Pattern::Kind::Literal, c});
    }
  }
  for (; i < text.size(); ++i) {
    if (IsDigitPosition(text[i]) && p.expSuffix.empty()) {
      if (text[i] == '0') ++p.expMinDigits;
    } else {
      if (text[i] == '%') ++p.percents;
      p.expSuffix += text[i];
    }
  }
  return p;
}

// Adds one unit in the last place of a digit string; returns true when the
// carry ran out of its front ("999" became "1000").
bool Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The magnitude as it is shown: integer digits without leading zeros (empty
// for a zero integer part) and exactly as many decimals as the pattern has.
struct ShownDigits {
  std::string integer;
  std::string fraction;
  int exponent = 0;  // scientific form only
};

// Fixed point: the 15 significant digits laid on the places 10^max(e,0) down
// to 10^-decimals, then rounded half away from zero at the first place dropped.
ShownDigits FixedDigits(const Digits15& d, std::size_t decimals, bool zero) {
  ShownDigits shown;
  if (zero) {
    shown.fraction.assign(decimals, '0');
    return shown;
  }
  const int n = static_cast<int>(d.digits.size());
  const int places = static_cast<int>(decimals);
  std::string all;
  all.reserve(static_cast<std::size_t>(std::max(d.exponent, 0) + places + 2));
  for (int place = std::max(d.exponent, 0); place >= -places; --place) {
    const int i = d.exponent - place;
    all += (i >= 0 && i < n) ? d.digits[i] : '0';
  }
  const int firstDropped = d.exponent + places + 1;
  if (firstDropped >= 0 && firstDropped < n && d.digits[firstDropped] >= '5') Increment(all);
  const std::size_t integerLength = all.size() - decimals;
  std::size_t firstNonZero = 0;
  while (firstNonZero < integerLength && all[firstNonZero] == '0') ++firstNonZero;
  shown.integer.assign(all, firstNonZero, integerLength - firstNonZero);
  shown.fraction.assign(all, integerLength, decimals);
  return shown;
}

// Scientific form: intDigits + decimals significant digits, rounded half away
// from zero; a carry into a new digit moves the exponent up.
ShownDigits ScientificDigits(const Digits15& d, int intDigits, std::size_t decimals, bool zero) {
  ShownDigits shown;
  const std::size_t significant = static_cast<std::size_t>(intDigits) + decimals;
  if (zero) {
    shown.fraction.assign(decimals, '0');
    return shown;
  }
  std::string digits = d.digits;
  int exponent = d.exponent;
  if (digits.size() > significant) {
    const bool up = digits[significant] >= '5';
    digits.resize(significant);
    const std::string truncated = digits;
    if (up && Increment(digits)) {
      digits.pop_back();
      ++exponent;
    }
    // Rounded up past the largest double, the text could not be read back:
    // the value is cut toward zero there instead.
    if (up && BeyondDoubleRange(digits, exponent)) {
      digits = truncated;
      exponent = d.exponent;
    }
  }
  digits.resize(significant, '0');
  shown.integer = digits.substr(0, intDigits);
  shown.fraction = digits.substr(intDigits);
  shown.exponent = exponent - (intDigits - 1);
  return shown;
}

// A double carries 15 significant digits: beyond them a fixed pattern would
// print invented digits.
constexpr std::size_t kMostIntegerDigits = 15;

// The fixed pattern turned scientific for a value it cannot show: one integer
// position where the last one stood, the same decimals and literals, and an
// always-signed exponent ("  0.000" shows 1.18e304 as "  1.180E+304").
Pattern AsScientific(const Pattern& p) {
  Pattern s = p;
  s.mantissa.clear();
  int intLeft = p.intPositions;
  for (const Pattern::Token& t : p.mantissa) {
    if (t.kind == Pattern::Kind::IntDigit) {
      if (--intLeft == 0) s.mantissa.push_back({Pattern::Kind::IntDigit, '0'});
    } else {
      s.mantissa.push_back(t);
    }
  }
  s.intPositions = p.intPositions > 0 ? 1 : 0;
  s.scientific = true;
  s.expLetter = 'E';
  s.expAlwaysSigned = true;
  s.expMinDigits = 2;
  s.expSuffix.clear();
  return s;
}

// The digits of value as the pattern shows them.
ShownDigits PatternDigits(const Pattern& p, const Digits15& d, bool zero) {
  const std::size_t decimals = p.fracPositions.size();
  const int intDigits = std::max(p.intPositions, 1);
  return p.scientific ? ScientificDigits(d, intDigits, decimals, zero) : FixedDigits(d, decimals, zero);
}

Digits15 PatternValueDigits(const Pattern& p, double value) {
  Digits15 d = ToDigits15(value);
  // Percent scales the decimal digits exactly, so it can neither overflow nor
  // add a binary rounding of its own.
  if (value != 0.0) d.exponent += 2 * p.percents;
  return d;
}

std::string Render(const Pattern& p, double value, const std::string& decimalSep) {
  const bool zero = value == 0.0;
  const Digits15 d = PatternValueDigits(p, value);
  const std::size_t decimals = p.fracPositions.size();
  const ShownDigits shown = PatternDigits(p, d, zero);
  if (!p.scientific && shown.integer.size() > kMostIntegerDigits) {
    Pattern s = AsScientific(p);
    // The exponent's text follows the literals after the digits, which the
    // mantissa keeps; only the part before the last literal run stays in front.
    std::vector<Pattern::Token> tail;
    while (!s.mantissa.empty() && s.mantissa.back().kind == Pattern::Kind::Literal) {
      tail.insert(tail.begin(), s.mantissa.back());
      s.mantissa.pop_back();
    }
    for (const Pattern::Token& t : tail) s.expSuffix += t.ch;
    return Render(s, value, decimalSep);
  }

  // Trailing zeros in "#" decimals are not shown.
  std::size_t fracShown = decimals;
  while (fracShown > 0 && p.fracPositions[fracShown - 1] == '#' && shown.fraction[fracShown - 1] == '0')
    --fracShown;

  const bool showsDigit = shown.integer.find_first_not_of('0') != std::string::npos ||
                          shown.fraction.find_first_not_of('0') != std::string::npos;
  const bool minus = d.negative && showsDigit;

  // Integer digits beyond the pattern's positions go with the first one.
  const int excess = static_cast<int>(shown.integer.size()) - p.intPositions;
  std::string out;
  out.reserve(p.mantissa.size() + shown.integer.size() + decimalSep.size() + 8);
  bool numberStarted = false;
  int intIndex = 0;
  std::size_t fracIndex = 0;
  for (const Pattern::Token& t : p.mantissa) {
    if (t.kind != Pattern::Kind::Literal && !numberStarted) {
      numberStarted = true;
      if (minus) out += '-';
      if (excess > 0) out.append(shown.integer, 0, static_cast<std::size_t>(excess));
    }
    switch (t.kind) {
      case Pattern::Kind::Literal: out += t.ch; break;
      case Pattern::Kind::IntDigit: {
        const int at = excess + intIndex++;
        if (at >= 0) {
          out += shown.integer[at];
        } else if (t.ch == '0') {
          out += '0';
        }
        break;
      }
      case Pattern::Kind::Separator:
        // Without a separator 3.14 in "0.00" would read as 314.
        out += decimalSep.empty() ? std::string(".") : decimalSep;
        break;
      case Pattern::Kind::FracDigit:
        if (fracIndex < fracShown) out += shown.fraction[fracIndex];
        ++fracIndex;
        break;
    }
  }
  if (!numberStarted && minus) out.insert(out.begin(), '-');

  if (p.scientific) {
    out += p.expLetter;
    if (shown.exponent < 0) {
      out += '-';
    } else if (p.expAlwaysSigned) {
      out += '+';
    }
    std::string digits = shown.exponent == 0 ? std::string() : std::to_string(std::abs(shown.exponent));
    if (static_cast<int>(digits.size()) < p.expMinDigits)
      digits.insert(0, static_cast<std::size_t>(p.expMinDigits) - digits.size(), '0');
    out += digits;
    out += p.expSuffix;
  }
  return out;
}

// Whether text is the lower-case name, in any letter case.
bool IsNamed(std::string_view text, std::string_view lowerName) {
  if (text.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lowerName[i]) return false;
  }
  return true;
}

// The parsed form of a pattern text, the named patterns resolved. A sweep
// shows thousands of numbers in the same few patterns, and parsing the
// pattern was most of the work of each text, so parsed patterns are kept by
// their text. The program uses a few dozen patterns; should it ever use many
// more, the table starts again. Each thread keeps its own table. The
// reference is good until the next call.
const Pattern& ParsedPattern(const std::string& text) {
  struct Entry {
    std::string text;
    Pattern pattern;
  };
  constexpr std::size_t kMostKept = 64;
  thread_local std::vector<Entry> kept;
  for (const Entry& e : kept)
    if (e.text == text) return e.pattern;
  if (kept.size() >= kMostKept) kept.clear();
  std::string_view parsed = text;
  if (IsNamed(text, "scientific")) {
    parsed = "0.00E+00";
  } else if (IsNamed(text, "percent")) {
    parsed = "0.00%";
  }
  kept.push_back({text, ParsePattern(parsed)});
  return kept.back().pattern;
}

// Runs a routine's body: a run-time failure shows the routine's SV box and the
// failed step is abandoned.
template <class Body>
void UnitsStep(int routine, Body&& body) {
  try {
    body();
  } catch (const RuntimeFailure& failure) {
    ReportUnitsError(routine, failure.number());
  }
}

// ---------------------------------------------------------------------------
// SI prefixes and unit names

struct Prefix {
  int exponent;
  const char* letter;
  const char* name;
};

constexpr Prefix kPrefixes[] = {
    {-24, "y", "yocto"}, {-21, "z", "zepto"}, {-18, "a", "atto"}, {-15, "f", "femto"},
    {-12, "p", "pico"},  {-9, "n", "nano"},   {-6, "u", "micro"}, {-3, "m", "milli"},
    {-2, "c", "centi"},  {-1, "d", "deci"},   {0, "", ""},        {1, "D", "deka"},
    {2, "h", "hecto"},   {3, "k", "kilo"},    {6, "M", "mega"},   {9, "G", "giga"},
    {12, "T", "tera"},   {15, "P", "peta"},   {18, "E", "exa"},   {21, "Z", "zetta"},
    {24, "Y", "yotta"},
};

const Prefix* PrefixOfExponent(int exponent) {
  for (const Prefix& p : kPrefixes)
    if (p.exponent == exponent) return &p;
  return nullptr;
}

const Prefix* PrefixOfLetter(char letter) {
  for (const Prefix& p : kPrefixes)
    if (p.letter[0] != '\0' && p.letter[0] == letter) return &p;
  return nullptr;
}

struct UnitName {
  const char* unit;
  const char* name;
};

constexpr UnitName kUnitNames[] = {
    {"nodim", ""},    {"", ""},      {"rad/s", "radian per second"}, {"Hz", "hertz"},
    {"Ohm", "ohm"},   {"S", "siemens"}, {"A", "ampere"},             {"V", "volt"},
    {"H", "henry"},   {"F", "farad"},   {"m", "meter"},              {"degK", "degree kelvin"},
    {"rad", "radian"}, {"s", "second"}, {"W", "watt"},               {"J", "joule"},
    {"kg", "kilogram"},
};

bool EndsWith(std::string_view text, char c) { return !text.empty() && text.back() == c; }

}  // namespace

std::string FormatValue(double value, const std::string& pattern, const std::string& decimalSep) {
  std::string text;
  UnitsStep(kSvFormatValue, [&] {
    chk::Arg(value);
    if (pattern.empty()) {
      text = GeneralText(value, decimalSep);
      return;
    }
    text = Render(ParsedPattern(pattern), value, decimalSep);
  });
  return text;
}

std::string ShownText(const std::optional<double>& value, const std::string& pattern, const std::string& decimalSep) {
  return value ? FormatValue(*value, pattern, decimalSep) : std::string();
}

namespace detail {

double PrefixedValueAs(int routine, double value, const std::string& unit) {
  if (!std::isfinite(value)) return value;
  const CplxNum split = SplitEng(value);
  const int e = static_cast<int>(split.Im);
  double result = split.Re;
  UnitsStep(routine, [&] {
    if (PrefixOfExponent(e) == nullptr) {
      // No prefix can carry this exponent: the base unit and the value itself.
      result = value;
    } else if (e == -3 && unit == "F") {
      result = chk::Mul(split.Re, 1000.0);
    }
  });
  return result;
}

std::string PrefixedUnitAs(int routine, double value, const std::string& unit, bool dBmFlag) {
  std::string prefix;
  if (std::isfinite(value)) {
    const int e = static_cast<int>(SplitEng(value).Im);
    if (const Prefix* p = PrefixOfExponent(e)) {
      prefix = p->letter;
    } else {
      MsgBox("Error 201: Internal math over/underflow on Units", MsgButtons::OK, MsgIcon::Exclamation,
             "Math error");
    }
  }
  std::string result;
  UnitsStep(routine, [&] {
    if (dBmFlag && unit == "W") {
      result = "dBm";
    } else if (prefix == "m" && unit == "F") {
      result = "uF";
    } else {
      result = prefix + unit;
    }
  });
  return result;
}

}  // namespace detail

double PrefixedValue(double value, const std::string& unit, bool /*dBmFlag*/) {
  return detail::PrefixedValueAs(kSvPrefixedValue, value, unit);
}

std::string PrefixedUnit(double value, const std::string& unit, bool dBmFlag) {
  return detail::PrefixedUnitAs(kSvPrefixedUnit, value, unit, dBmFlag);
}

namespace {

// The engineering exponent a prefixed display of value uses once the mantissa
// is rounded to the pattern: 999.9996e-12 s in "0.000" rounds to 1000.000 and
// so shows as 1.000 ns. nullopt when no prefix can carry the value.
std::optional<int> DisplayExponent(double value, const std::string& unit, const std::string& pattern) {
  int e = static_cast<int>(SplitEng(value).Im);
  if (PrefixOfExponent(e) == nullptr) return std::nullopt;
  if (pattern.empty() || IsNamed(pattern, "scientific") || IsNamed(pattern, "percent")) return e;
  {
    const Pattern& p = ParsedPattern(pattern);
    if (p.scientific || p.percents > 0) return e;
  }
  const double mantissa = PrefixedValue(value, unit, false);
  if (!std::isfinite(mantissa) || mantissa == 0.0) return e;
  // Taken again: the conversion may have shown a box, and a box may format.
  const Pattern& p = ParsedPattern(pattern);
  const ShownDigits shown = PatternDigits(p, PatternValueDigits(p, mantissa), false);
  // Millifarads show as thousands of microfarads, so their mantissa reaches
  // six integer digits before the next prefix.
  const bool milliFarad = e == -3 && unit == "F";
  const std::size_t most = milliFarad ? 6 : 3;
  if (shown.integer.size() <= most) return e;
  e += 3;
  if (PrefixOfExponent(e) == nullptr) return std::nullopt;
  return e;
}

}  // namespace

std::string PrefixedValueText(double value, const std::string& unit, const std::string& pattern,
                              const std::string& decimalSep) {
  if (!std::isfinite(value)) return FormatValue(value, pattern, decimalSep);
  const std::optional<int> e = DisplayExponent(value, unit, pattern);
  if (!e) return FormatValue(value, "Scientific", decimalSep);
  if (*e == static_cast<int>(SplitEng(value).Im))
    return FormatValue(PrefixedValue(value, unit, false), pattern, decimalSep);
  // The rounding carried into the next prefix: the mantissa a thousand times
  // smaller, except where millifarads and microfarads share "uF".
  const int from = static_cast<int>(SplitEng(value).Im);
  double divisor = 1000.0;
  if (unit == "F" && *e == -3) divisor = 1.0;
  if (unit == "F" && from == -3) divisor = 1e6;
  return FormatValue(PrefixedValue(value, unit, false) / divisor, pattern, decimalSep);
}

std::string PrefixedUnitText(double value, const std::string& unit, const std::string& pattern, bool dBmFlag) {
  if (!std::isfinite(value)) return PrefixedUnit(value, unit, dBmFlag);
  const std::optional<int> e = DisplayExponent(value, unit, pattern);
  if (!e) {
    // Rounded past the largest prefix, the text is the value itself beside the
    // base unit.
    if (PrefixOfExponent(static_cast<int>(SplitEng(value).Im)) != nullptr) return unit;
    return PrefixedUnit(value, unit, dBmFlag);
  }
  if (*e == static_cast<int>(SplitEng(value).Im)) return PrefixedUnit(value, unit, dBmFlag);
  // A value in the middle of the carried-to decade names its prefix.
  return PrefixedUnit(std::copysign(5.0 * std::pow(10.0, *e), value), unit, dBmFlag);
}

std::string SIUnitName(const std::string& baseUnit, bool /*nameFlag*/) {
  std::string result;
  UnitsStep(kSvSIUnitName, [&] {
    for (const UnitName& row : kUnitNames) {
      if (baseUnit == row.unit) {
        result = row.name;
        return;
      }
    }
    MsgBox("Error 201b: No match for SI Units", MsgButtons::OK, MsgIcon::Exclamation, "Conversion error");
  });
  return result;
}

std::string UnitLongName(const std::string& prefixedUnit, const std::string& baseUnit, bool nameFlag) {
  if (prefixedUnit == baseUnit) return SIUnitName(baseUnit, nameFlag);
  std::string result;
  UnitsStep(kSvUnitLongName, [&] {
    const Prefix* p = prefixedUnit.empty() ? nullptr : PrefixOfLetter(prefixedUnit[0]);
    std::string longPrefix;
    if (p != nullptr) {
      longPrefix = p->name;
    } else {
      MsgBox("Error 201a: No match for Units", MsgButtons::OK, MsgIcon::Exclamation, "Conversion error");
    }
    result = longPrefix + SIUnitName(baseUnit, nameFlag);
    // The spoken contractions: kilohm, megohm, megampere.
    if (EndsWith(longPrefix, 'o') && baseUnit == "Ohm") result = longPrefix + "hm";
    if (longPrefix == "mega" && baseUnit == "Ohm") result = "megohm";
    if (EndsWith(longPrefix, 'a') && baseUnit == "A") result = longPrefix + "mpere";
  });
  return result;
}

}  // namespace rafton
