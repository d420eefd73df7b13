/*
 * Supplies the material list as rows of a name, an Er and a third value that is empty throughout.
 * Row 0 has no Er either, so code that walks the rows must test for a value before using it. TM
 * relies on the joining of adjacent string literals, and is undefined at the end so that so short
 * a macro name cannot reach other code.
 */
#include "lines/bulk_dielectric_table.h"

// The trade mark sign, joined between a trade name and its grade.
#define TM "\u2122"

namespace rafton::lines {

// Two materials are listed under two names each, fused silica (3.82) and PTFE (2.1); a change to
// one row's Er belongs in its twin too.
std::vector<DielectricRow> BasicDielectricTable() {
  // The f suffix rounds to single precision: 9.8f is about 9.8000002, so dropping it can alter the
  // last digits of results.
  return {
      {kCustomErRowName, std::nullopt, std::nullopt},
      {"Air", 1.001f, std::nullopt},
      {"Alumina (99.5% Al2O3)", 9.8f, std::nullopt},
      {"Bakelite", 4.75f, std::nullopt},
      {"Beryllia  (99.5 % BeO)", 6.6f, std::nullopt},
      {"Epoxy", 4.7f, std::nullopt},
      {"Free Space", 1.0f, std::nullopt},
      {"Fused Silica  (quartz)", 3.82f, std::nullopt},
      {"Gallium Arsenide", 12.6f, std::nullopt},
      {"Germanium", 16.0f, std::nullopt},
      {"Glass, borosilicate", 4.82f, std::nullopt},
      {"Glass, crown", 5.0f, std::nullopt},
      {"Glass, iron-sealing", 7.99f, std::nullopt},
      {"Glass, pyrex", 5.0f, std::nullopt},
      {"Irradiated polyolefin", 2.32f, std::nullopt},
      {"Kapton" TM, 3.5f, std::nullopt},
      {"Mica", 5.4f, std::nullopt},
      {"Mylar" TM, 3.0f, std::nullopt},
      {"Nylon" TM, 2.84f, std::nullopt},
      {"Paper", 2.7f, std::nullopt},
      {"Plexiglas" TM, 3.45f, std::nullopt},
      {"Polyethylene", 2.25f, std::nullopt},
      {"Polyimide", 3.4f, std::nullopt},
      {"Polystryene ", 2.55f, std::nullopt},
      {"Porcelain  (dry process)   ", 6.0f, std::nullopt},
      {"PPO", 2.55f, std::nullopt},
      {"PTFE  (Teflon" TM ")", 2.1f, std::nullopt},
      {"Quartz (fused silica)", 3.82f, std::nullopt},
      {"Rexolite" TM "  1422", 2.52f, std::nullopt},
      {"Rubber, silicone", 3.13f, std::nullopt},
      {"Sapphire (crystalline)", 11.5f, std::nullopt},
      {"Silicon (single crystal)", 11.8f, std::nullopt},
      {"Styrofoam", 1.03f, std::nullopt},
      {"Teflon" TM "  (PTFE)", 2.1f, std::nullopt},
      {"Water, distilled", 76.7f, std::nullopt},
      {"Water, sea", 20.0f, std::nullopt},
      {"Wood", 2.0f, std::nullopt},
  };
}

}  // namespace rafton::lines

#undef TM
