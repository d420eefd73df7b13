#pragma once

#include <cstdint>
#include <string>

// Failures of the units module: a box made of "Error SV", the routine's
// number, "-", the failure number, two blanks and the description, with the OK
// button only, no icon and the application title.
namespace rafton {

// Routine numbers of the units module.
enum UnitsRoutine : int {
  kSvFormatValue = 0,
  kSvPrefixedValue = 2,
  kSvPrefixedUnit = 3,
  kSvUnitLongName = 4,
  kSvSIUnitName = 5,
  kSvNearestStdValue = 6,
  kSvStdPrefixedValue = 7,
  kSvStdPrefixedUnit = 8,
  kSvConvertUnit = 9,
};

// "Error SV9-6  Overflow" for (kSvConvertUnit, 6).
std::string UnitsErrorText(int routine, int failureNumber);
void ReportUnitsError(int routine, int failureNumber);
// A units-module failure whose whole text is fixed by the routine (the
// unknown-unit box), shown and counted the same way.
void ReportUnitsMessage(const std::string& text);

// How many units-module failures have been reported since the start (a caller
// that must know whether its own work failed uses TryLibrary).
std::uint64_t UnitsFailureCount();

}  // namespace rafton
