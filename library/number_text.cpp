#include "library/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <stdlib.h>

namespace rafton {

namespace {

// The C library's strtod follows the process locale, which the Qt application
// sets from the user's environment: a "," locale would read "1.5" as 1.
double ReadInCLocale(const std::string& text) {
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(text.c_str(), nullptr, cLocale);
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
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  text += "e" + std::to_string(exponent);
  return std::isinf(ReadInCLocale(text));
}

namespace {

// x rounded to the given number of significant digits (at most 17).
Digits15 ToSignificant(double x, int significant) {
  Digits15 d;
  if (x == 0.0 || !std::isfinite(x)) {
    d.digits = "0";
    return d;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*e", significant - 1, x);  // "-1.23450000000000e+03"
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  d.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  // Rounded up past the largest double (1.797693134862316e308 to 15 digits):
  // the digit below keeps the text readable. Rounding only ever adds one unit
  // in the last place, so taking it off is rounding toward zero.
  if (BeyondDoubleRange(digits, d.exponent)) Decrement(digits);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  d.digits = digits;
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
  value = ReadInCLocale(s);
  return std::isfinite(value);
}

}  // namespace rafton
