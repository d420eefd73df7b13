#pragma once

#include <vector>

// What every planar line model (microstrip, stripline, coplanar waveguide)
// gives for one geometry.
namespace rafton::lines {

struct PlanarZ0Result {
  double z0 = 0.0;        // ohms at the frequency; the static Z0 when staticFallback
  double keff = 0.0;      // effective dielectric constant at the frequency
  double z0Static = 0.0;  // the static Z0 (z0 itself for a line without dispersion)
  bool z0Valid = false;   // every step z0 rests on succeeded
  bool keffValid = false; // every step keff rests on succeeded
  // The Z0 dispersion was outside its domain and z0 is the static value.
  bool staticFallback = false;
  // The geometry lies outside the model: no value, and no failed step either.
  bool outOfRange = false;
  // The numbers of the model's steps that failed, in order; each is one
  // failure report.
  std::vector<int> failedSteps;
};

}  // namespace rafton::lines
