#pragma once

#include <complex>
#include <utility>
#include <vector>

#include "sparam/network.h"

// A lossless ladder network by its chain matrix (Z0 = 1), for the tests of
// two-port figures where rounding decides: each element a series reactance
// x (true) or a shunt susceptance b (false).
struct LadderChain {
  std::complex<double> a = 1.0, b = 0.0, c = 0.0, d = 1.0;
};

inline LadderChain ChainOfLadder(const std::vector<std::pair<bool, double>>& elements) {
  LadderChain m;
  for (const auto& [series, value] : elements) {
    const std::complex<double> j(0.0, value);
    if (series) {
      m.b += m.a * j;
      m.d += m.c * j;
    } else {
      m.a += m.b * j;
      m.c += m.d * j;
    }
  }
  return m;
}

// Its S: S12 as S21, since a ladder is reciprocal (AD - BC = 1; the products
// of large entries would lose every digit of that 1), or, with
// s12FromDeterminant, from AD - BC as it rounds.
inline rafton::sparam::SMatrix2 SOfLadder(const LadderChain& m, bool s12FromDeterminant = false) {
  const std::complex<double> den = m.a + m.b + m.c + m.d;
  const std::complex<double> s21 = 2.0 / den;
  const std::complex<double> s12 = s12FromDeterminant ? 2.0 * (m.a * m.d - m.b * m.c) / den : s21;
  return {(m.a + m.b - m.c - m.d) / den, s12, s21, (-m.a + m.b - m.c + m.d) / den};
}
