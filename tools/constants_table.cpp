#include "tools/constants_table.h"

#include <array>

#include "library/constants.h"
#include "library/number_text.h"
#include "library/validation.h"

namespace rafton::tools {

namespace {

// Values as the 2018 adjustment of the fundamental constants gives them; the
// exact ones are marked. A derived exact constant with endless digits is
// written to 15 significant digits, the most the display shows.
constexpr std::array<EngineeringConstant, kLastConstantIndex + 1> kConstants{{
    {"Atomic mass constant", 1.6605390666E-27, "kg", "", "ma"},
    {"Avogadro constant", 6.02214076E+23, "1/mol", "", "Na"},  // exact
    {"Bohr magneton", 9.2740100783E-24, "J/T", "", ""},
    {"Boltzmann's constant", kBoltzmannExact, "J/K", "", ""},
    {"Electron charge", kElectronChargeExact, "C", "", ""},
    {"e", kE, "", "", ""},
    {"Electron specific charge", -175882001076.0, "C/kg", "", "-e/me"},
    {"Electron mass rest", 9.1093837015E-31, "kg", "", "me"},
    {"Faraday constant", 96485.33212331, "C/mol", "", "F"},  // exact, Na e
    {"Gravitational constant (Newtonian)", 6.6743E-11, "m^3/kg/s^2", "", ""},
    {"Josephson frequency to voltage ratio", 483597848416984.0, "Hz/V", "", ""},  // exact, 2e/h
    {"Magnetic flux quantum", 2.06783384846193E-15, "Wb", "", ""},                // exact, h/2e
    {"Molar gas constant", 8.31446261815324, "J/mol/deg K", "", ""},              // exact, Na k
    // Measured since the SI of 2019 fixed e and h in its place.
    {"Permability of free space", 1.25663706212E-06, "H/m", "4 * Pi * 10-7 until 2019, now measured", ""},
    {"Permittivity of free space", 8.8541878128E-12, "F/m", "", ""},
    {"Pi", kPi, "", "", ""},
    {"Planck constant", 6.62607015E-34, "J * s", "", "h"},  // exact
    {"Rydberg constant", 10973731.56816, "1/m", "", "Rinf"},
    {"Standard Pressure", 101.325, "kPa", "", ""},          // exact, one atmosphere
    {"Standard Temperature", 273.15, "\u00B0K", "", ""},    // exact
    {"Standard volume of ideal gas", 0.0224139695450141, "m^3/mol", "", ""},  // exact, R T / p
    {"Stefan-Boltzmann constant", 5.67037441918443E-08, "W * (K^-4) * m^-2", "", "u"},  // exact
    {"Velocity of light in free space", 299792458.0, "m/s", "", ""},                  // exact
}};

}  // namespace

std::span<const EngineeringConstant> EngineeringConstants() { return kConstants; }

ShownConstant ShowSelectedConstant(int index, const std::string& decimalSep) {
  ShownConstant shown;
  if (index < 0 || index > kLastConstantIndex) return shown;
  const EngineeringConstant& c = kConstants[static_cast<std::size_t>(index)];
  shown.value = GeneralText(c.value, decimalSep);
  shown.name = c.name;
  shown.units = c.units;
  shown.comment = c.comment;
  shown.equalSignVisible = true;
  return shown;
}

bool CanCopyConstant(bool constantShown, const std::string& boxText) {
  return constantShown && !IsBlankText(boxText);
}

}  // namespace rafton::tools
