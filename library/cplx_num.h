#pragma once

// The shared complex record. It also carries polar form (magnitude, angle in
// degrees) and mantissa/exponent pairs, as each routine documents.
namespace rafton {

struct CplxNum {
  double Re = 0.0;
  double Im = 0.0;
};

inline bool operator==(const CplxNum& a, const CplxNum& b) { return a.Re == b.Re && a.Im == b.Im; }

}  // namespace rafton
