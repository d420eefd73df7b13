#include "library/number_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace rafton {

Digits15 ToDigits15(double x) {
  Digits15 d;
  if (x == 0.0 || !std::isfinite(x)) {
    d.digits = "0";
    return d;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", x);  // "-1.23450000000000e+03"
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  std::string digits;
  for (; *p && *p != 'e'; ++p)
    if (std::isdigit(static_cast<unsigned char>(*p))) digits += *p;
  d.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  d.digits = digits;
  return d;
}

namespace {

std::string ExponentText(int e) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
  return buf;
}

// Shared by the general and the plain text: they differ in the separator, the
// zero before it and the blank before a non-negative number.
std::string NumberText(double x, const std::string& sep, bool leadingZero) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
  const Digits15 d = ToDigits15(x);
  std::string body;
  const int n = static_cast<int>(d.digits.size());
  if (x == 0.0) {
    body = "0";
  } else if (d.exponent < -4 || d.exponent >= 15) {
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
  value = std::strtod(s.c_str(), nullptr);
  return std::isfinite(value);
}

}  // namespace rafton
