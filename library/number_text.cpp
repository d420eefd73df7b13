#include "library/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace rafton {

namespace {

// Whether a decimal number (digits with an optional "." and an optional
// exponent after "e", no sign) lies at or beyond 1: its first significant
// digit stands at a power of ten of 0 or more. Only asked of a number too
// large or too small for a double, so its sign tells which.
bool AtLeastOne(const char* p, const char* end) {
  long long before = 0;      // significant digits before the point
  long long zerosAfter = 0;  // zeros after the point ahead of the first significant digit
  bool point = false, found = false;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      point = true;
    } else if (found || *p != '0') {
      found = true;
      if (!point) ++before;
    } else if (point) {
      ++zerosAfter;
    }
  }
  if (!found) return false;
  // Power of ten of the first significant digit.
  const long long place = before > 0 ? before - 1 : -(zerosAfter + 1);
  long long exponent = 0;
  if (p < end) {
    ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    // Exponent digits far past any double's range count as that far.
    for (; p < end && std::isdigit(static_cast<unsigned char>(*p)); ++p)
      if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  return place + exponent >= 0;
}

// Reads "[sign]digits[.digits][e[sign]digits]" with "." as the decimal point
// whatever the process locale (the C library's strtod follows the locale that
// the Qt application sets from the user's environment, so a "," locale would
// read "1.5" as 1). A number too large for a double reads as an infinity and
// one too small as zero, as strtod would give them.
double ReadPlainDecimal(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  double value = 0.0;
  const auto [stop, ec] = std::from_chars(p, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range)
    value = AtLeastOne(p, end) ? std::numeric_limits<double>::infinity() : 0.0;
  else if (ec != std::errc() || stop != end)
    return std::numeric_limits<double>::quiet_NaN();
  return negative ? -value : value;
}

// Takes one unit off the last place of a digit string that is not all zeros.
void Decrement(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '0') {
      --*it;
      return;
    }
    *it = '9';
  }
}

}  // namespace

bool BeyondDoubleRange(const std::string& digits, int exponent) {
  if (digits.empty() || exponent < 308) return false;
  std::string text(1, digits[0]);
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += 'e';
  text += std::to_string(exponent);
  return std::isinf(ReadPlainDecimal(text));
}

namespace {

// x rounded to the given number of significant digits (at most 17).
Digits15 ToSignificant(double x, int significant) {
  Digits15 d;
  if (x == 0.0 || !std::isfinite(x)) {
    d.digits.assign(1, '0');
    return d;
  }
  // The correctly rounded decimal form, "-1.23450000000000e+03": the same
  // digits printf's "%.*e" gives, without its locale and format parsing.
  char buf[40];
  const char* const end =
      std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, significant - 1).ptr;
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  char digits[sizeof buf];
  std::size_t n = 0;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits[n++] = *p;
  d.exponent = 0;
  if (p < end) {
    const char* from = p + 1;
    if (from < end && *from == '+') ++from;  // from_chars takes a minus sign only
    std::from_chars(from, end, d.exponent);
  }
  d.digits.assign(digits, n);
  // Rounded up past the largest double (1.797693134862316e308 to 15 digits):
  // the digit below keeps the text readable. Rounding only ever adds one unit
  // in the last place, so taking it off is rounding toward zero.
  if (BeyondDoubleRange(d.digits, d.exponent)) Decrement(d.digits);
  std::size_t kept = d.digits.size();
  while (kept > 1 && d.digits[kept - 1] == '0') --kept;
  d.digits.resize(kept);
  return d;
}

}  // namespace

Digits15 ToDigits15(double x) { return ToSignificant(x, 15); }

namespace {

std::string ExponentText(int e) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return buf;
}

// Shared by the general, the plain and the single-precision text: they differ
// in the separator, the zero before it, the blank before a non-negative number
// and the number of significant digits, from which on exponent form is used.
std::string NumberText(double x, const std::string& sep, bool leadingZero, int significant = 15) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  const Digits15 d = ToSignificant(x, significant);
  std::string body;
  const int n = static_cast<int>(d.digits.size());
  if (x == 0.0) {
    body = "0";
  } else if (d.exponent < -4 || d.exponent >= significant) {
    body = d.digits.substr(0, 1);
    if (n > 1) body += sep + d.digits.substr(1);
    body += ExponentText(d.exponent);
  } else if (d.exponent < 0) {
    body = (leadingZero ? "0" : "") + sep + std::string(-d.exponent - 1, '0') + d.digits;
  } else if (n <= d.exponent + 1) {
    body = d.digits + std::string(d.exponent + 1 - n, '0');
  } else {
    body = d.digits.substr(0, d.exponent + 1) + sep + d.digits.substr(d.exponent + 1);
  }
  return (d.negative ? "-" : "") + body;
}

}  // namespace

std::string GeneralText(double x, const std::string& decimalSep) {
  return NumberText(x, decimalSep, true);
}

std::string SingleText(float x, const std::string& decimalSep) {
  return NumberText(static_cast<double>(x), decimalSep, true, 7);
}

std::string PlainNumberText(double x) {
  const std::string text = NumberText(x, ".", false);
  return (x >= 0.0 || std::isnan(x)) ? " " + text : text;
}

std::string LocaleNumberText(const std::string& plain, const std::string& decimalSep) {
  const std::string::size_type point = plain.find('.');
  if (point == std::string::npos) return plain;
  return plain.substr(0, point) + decimalSep + plain.substr(point + 1);
}

bool ReadGeneralText(const std::string& text, const std::string& decimalSep, double& value) {
  std::string s;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) s += text[i++];
  bool digits = false, sep = false;
  while (i < text.size()) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      s += text[i++];
      digits = true;
    } else if (!sep && !decimalSep.empty() && text.compare(i, decimalSep.size(), decimalSep) == 0) {
      s += '.';
      i += decimalSep.size();
      sep = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    s += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) s += text[i++];
    bool expDigits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      s += text[i++];
      expDigits = true;
    }
    if (!expDigits) return false;
  }
  if (i != text.size()) return false;
  value = ReadPlainDecimal(s);
  return std::isfinite(value);
}

}  // namespace rafton
