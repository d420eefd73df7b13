/*
 * Checks a library complex number against a standard one by relative error, giving a gtest result
 * that prints both on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <complex>

#include "library/cplx_num.h"

using StdC = std::complex<double>;

// |got - want| <= rel |want|, the whole complex number at once.
inline ::testing::AssertionResult Near(const rafton::CplxNum& got, StdC want, double rel = 1e-13) {
  const double err = std::abs(StdC(got.Re, got.Im) - want);
  // A zero want passes only on an exact match, and a NaN in either number fails.
  if (err <= rel * std::abs(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << got.Re << ", " << got.Im << "} want " << want
                                       << " relative error " << err / std::abs(want);
}
