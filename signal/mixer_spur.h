#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"

// The mixer spur finder: every pair of harmonic orders (m, n) whose product
// m fRF + n fLO can fall into the IF window while the RF lies in its range
// and the LO in its tuning range, with the band of RF frequencies that
// produces it. The RF giving an IF f for an LO g is f / m + k g with
// k = -n / m; the pair is a spur when that band reaches strictly into the RF
// range. Frequencies carry no unit and are held in single precision, each
// value rounded to a float where it is stored.
namespace rafton::signal {

// The most spurs a search keeps; one more ends it with a warning.
inline constexpr int kMaxSpurs = 400;
// The highest harmonic order the spinners and the checks take.
inline constexpr int kMaxHarmonicOrder = 100;

struct Spur {
  std::int16_t m = 0;
  std::int16_t n = 0;
  float rfLow = 0.0f;
  float rfHigh = 0.0f;
};

struct SpurRanges {
  float rfMin = 0, rfMax = 0, loMin = 0, loMax = 0, ifMin = 0, ifMax = 0;
};

struct SpurSearch {
  std::vector<Spur> spurs;  // in search order: m from -M to -1, then 1 to M; n ascending
  bool tooMany = false;     // a 401st spur was found; spurs holds the first 400
  bool failed = false;      // a step left the single-precision range
};

// The search over m = -M..-1, 1..M and n = -N..N, with the bands of the
// spurs found. Arithmetic that leaves the float range skips its order and
// marks the search failed.
SpurSearch SearchSpurs(int maxM, int maxN, const SpurRanges& ranges);

// ---------------------------------------------------------------- the window's run

enum class SpurBox { RFharmonicM, LOharmonicN, RFmin, RFmax, IFmin, IFmax, LOmin, LOmax };

struct SpurTexts {
  std::string m, n, rfMin, rfMax, ifMin, ifMax, loMin, loMax;
  std::string decimalSep = ".";  // the locale's, as the boxes are written and the bands shown
};

using SpurBadBox = BadInput<SpurBox>;

// The eight boxes in the order they are checked. A band's upper box is
// checked from its lower box's value up.
std::span<const BoxRow<SpurBox, SpurTexts>> SpurBoxes();

inline constexpr const char* kNoSpursFound = "No spurs found";
inline constexpr const char* kTooManySpurs = "Number of spurs exceeds 400. Revise input data.";
inline constexpr const char* kNegativeBands = "Negative frequencies are part of spur producing ranges.";

// Panel 1 "Normal" or the warning, panel 2 the caution, panel 3 the error.
struct SpurStatus {
  PanelShown panel1, panel2, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;
};

struct SpurRun {
  enum class Outcome { Refused, TooMany, NoSpurs, Listed };
  Outcome outcome = Outcome::Refused;
  std::optional<SpurBadBox> bad;
  // The order boxes rewritten as the whole orders searched ("2.7" gives "2").
  std::optional<std::string> mText, nText;
  // Listed: the count, the rows (low, high, m, n) and the list's size in twips.
  std::string countText;
  std::vector<std::array<std::string, 4>> rows;
  int listHeight = 0;
  int listWidth = 0;
  std::optional<SpurStatus> status;  // none after a refusal and for no spurs
};

// The search behind the Calculate command: checks the boxes in order (orders
// 0 to 100; frequencies within what a single holds; the maxima not below
// their minima; the LO maximum only with a variable LO), searches, and words
// the list with decimalPlaces decimals (0 to 6), the count and the status.
SpurRun RunFindSpurs(const SpurTexts& texts, bool fixedLO, int decimalPlaces);

// The list's size for a count of spurs: 16 rows or fewer fit without a scroll
// bar, more get a fixed height and room for the bar.
int SpurListHeight(int count);
int SpurListWidth(int count);

}  // namespace rafton::signal
