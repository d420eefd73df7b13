/*
 * Finds the mixing products m·RF + n·LO that can land in an IF window and words the result for
 * display. RunFindSpurs checks the box texts, narrows the numbers to singles and hands them to
 * SearchSpurs, which first collects the order pairs whose ratio -n/m fits the bands and then works
 * out the RF band of each. A numeric failure there sets a flag and the search goes on with the
 * remaining pairs.
 */
#include "signal/mixer_spur.h"

#include <cmath>
#include <limits>
#include <utility>

#include "library/number_format.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"
#include "library/validation.h"

namespace rafton::signal {

namespace {

// Frequencies must fit a single with room for the search's sums; the LO
// minimum divides, so it must stay a normal single above zero.
constexpr double kMaxFrequency = 1e38;
constexpr double kMinLO = 1e-37;

constexpr int kRowTwips = 240;
constexpr int kListFrameTwips = 260;
constexpr int kRowsWithoutScrollBar = 16;

// A double value stored as a single; leaving the single range is an overflow.
float Store(double value) { return chk::ToSingle(chk::Finite(value)); }

// Two places give "0.00". Zero or fewer must return early, as a negative count cast to size_t
// would become huge.
std::string Decimals(int places) {
  if (places <= 0) return "0";
  return "0." + std::string(static_cast<std::size_t>(places), '0');
}

// Each band's upper box and the box whose value is the lowest it may hold.
constexpr std::pair<SpurBox, SpurBox> kBandBounds[] = {
    {SpurBox::RFmax, SpurBox::RFmin},
    {SpurBox::IFmax, SpurBox::IFmin},
    {SpurBox::LOmax, SpurBox::LOmin},
};

}  // namespace

// Solving m·RF + n·LO = IF gives RF = IF/m + k·LO with k = -n/m, so a pair counts when k lies
// between the extremes of (RF - IF/m)/LO. With RF 100..200, IF 10..20, LO 90..180 and m = 1 these
// are 80/180 = 0.44 and 190/90 = 2.11: n = -1 and n = -2 are kept, n = 0 is not.
SpurSearch SearchSpurs(int maxM, int maxN, const SpurRanges& r) {
  SpurSearch search;
  for (int m = -maxM; m <= maxM; ++m) {
    if (m == 0) continue;
    float kLow = 0.0f;
    float kHigh = 0.0f;
    try {
      const float a = Store(double(r.ifMax) / m);
      const float b = Store(double(r.ifMin) / m);
      // With limits of zero or more, IF/m is never positive here, so neither numerator goes
      // negative: the largest LO gives the lower bound, the smallest LO the upper.
      if (m < 0) {
        kHigh = Store(chk::Div(double(r.rfMax) - a, r.loMin));
        kLow = Store(chk::Div(double(r.rfMin) - b, r.loMax));
      } else {
        // Here a numerator can have either sign. Dividing by the smallest LO pushes a negative one
        // furthest down, while a positive one is lowest over the largest LO; the upper bound
        // mirrors this.
        kLow = Store(chk::Div(double(r.rfMin) - a, a > r.rfMin ? r.loMin : r.loMax));
        kHigh = Store(chk::Div(double(r.rfMax) - b, b > r.rfMax ? r.loMax : r.loMin));
      }
    } catch (const RuntimeFailure&) {
      search.failed = true;
      continue;
    }
    for (int n = -maxN; n <= maxN; ++n) {
      const float k = static_cast<float>(-double(n) / m);
      if (!(kLow < k && k < kHigh)) continue;
      // Tested before adding, so a list of exactly kMaxSpurs passes and one more pair ends the
      // search, with the RF limits still zero.
      if (static_cast<int>(search.spurs.size()) == kMaxSpurs) {
        search.tooMany = true;
        return search;
      }
      search.spurs.push_back({static_cast<std::int16_t>(m), static_cast<std::int16_t>(n), 0.0f, 0.0f});
    }
  }

  // The lowest and highest RF giving an IF inside the window for some LO in
  // its range, not clipped to the RF range.
  for (Spur& s : search.spurs) {
    try {
      const double k = static_cast<float>(-double(s.n) / s.m);
      const float a = Store(double(r.ifMax) / s.m);
      const float b = Store(double(r.ifMin) / s.m);
      // In the example above, n = -2 gives k = 2 and 10 + 2·90 = 190 to 20 + 2·180 = 380, beyond
      // the RF maximum of 200. A negative k swaps the LO ends. For negative m, IF/m is lowest at
      // ifMax, and k is positive because the first pass kept it above a bound of at least zero.
      if (s.m > 0 && k >= 0) {
        s.rfLow = Store(b + k * r.loMin);
        s.rfHigh = Store(a + k * r.loMax);
      } else if (s.m > 0) {
        s.rfLow = Store(b + k * r.loMax);
        s.rfHigh = Store(a + k * r.loMin);
      } else {
        s.rfLow = Store(a + k * r.loMin);
        s.rfHigh = Store(b + k * r.loMax);
      }
    } catch (const RuntimeFailure&) {
      // The pair stays listed; a limit not yet stored keeps its zero.
      search.failed = true;
    }
  }
  return search;
}

int SpurListHeight(int count) {
  return count <= kRowsWithoutScrollBar ? kRowTwips * count + kListFrameTwips : 3900;
}

int SpurListWidth(int count) { return count <= kRowsWithoutScrollBar ? 4860 : 5090; }

std::span<const BoxRow<SpurBox, SpurTexts>> SpurBoxes() {
  using In = SpurTexts;
  // The order matters: each lower box precedes its upper one, whose check needs its number, and
  // LOmax stays last so that a fixed LO can drop it.
  static constexpr BoxRow<SpurBox, In> rows[] = {
      {SpurBox::RFharmonicM, "txtRFharmonicM", {0.0, kMaxHarmonicOrder, true}, BoxField<&In::m>},
      {SpurBox::LOharmonicN, "txtLOharmonicN", {0.0, kMaxHarmonicOrder, true}, BoxField<&In::n>},
      {SpurBox::RFmin, "txtRFmin", {0.0, kMaxFrequency, true}, BoxField<&In::rfMin>},
      {SpurBox::RFmax, "txtRFmax", {0.0, kMaxFrequency, false}, BoxField<&In::rfMax>},
      {SpurBox::IFmin, "txtIFmin", {0.0, kMaxFrequency, true}, BoxField<&In::ifMin>},
      {SpurBox::IFmax, "txtIFmax", {0.0, kMaxFrequency, false}, BoxField<&In::ifMax>},
      {SpurBox::LOmin, "txtLOmin", {kMinLO, kMaxFrequency, false}, BoxField<&In::loMin>},
      {SpurBox::LOmax, "txtLOmax", {0.0, kMaxFrequency, false}, BoxField<&In::loMax>},
  };
  return rows;
}

SpurRun RunFindSpurs(const SpurTexts& texts, bool fixedLO, int decimalPlaces) {
  SpurRun run;

  BoxNumbers<SpurBox> numbers;
  auto value = [&numbers](SpurBox box) { return numbers[box]; };
  // A fixed LO leaves its upper box out.
  std::span<const BoxRow<SpurBox, SpurTexts>> rows = SpurBoxes();
  if (fixedLO) rows = rows.first(rows.size() - 1);
  auto range = [&](const BoxRow<SpurBox, SpurTexts>& row) {
    BoxCheck check = row.check;
    // An RFmin of 100 makes 100 the minimum for RFmax, replacing the table's 0.
    for (const auto& [upper, lower] : kBandBounds)
      if (row.box == upper) check.minimum = value(lower);
    return check;
  };
  run.bad = ReadBoxes(rows, texts, numbers, range, texts.decimalSep);
  if (run.bad) return run;

  // The checks hold the orders to 0..100, so the whole parts always fit.
  const int maxM = static_cast<int>(std::floor(std::fabs(value(SpurBox::RFharmonicM))));
  // Fractions are dropped, so 2.7 searches up to order 2 and "2" is the text returned.
  const int maxN = static_cast<int>(std::floor(std::fabs(value(SpurBox::LOharmonicN))));
  run.mText = std::to_string(maxM);
  run.nText = std::to_string(maxN);
  SpurRanges ranges;
  ranges.rfMin = static_cast<float>(value(SpurBox::RFmin));
  ranges.rfMax = static_cast<float>(value(SpurBox::RFmax));
  ranges.ifMin = static_cast<float>(value(SpurBox::IFmin));
  ranges.ifMax = static_cast<float>(value(SpurBox::IFmax));
  ranges.loMin = static_cast<float>(value(SpurBox::LOmin));
  ranges.loMax = fixedLO ? ranges.loMin : static_cast<float>(value(SpurBox::LOmax));

  const SpurSearch search = SearchSpurs(maxM, maxN, ranges);
  const std::string errorText = search.failed ? ErrorText("Error MS5/0-", kOverflow) : std::string();

  auto status = [&](bool warning, bool caution) {
    SpurStatus s;
    const bool error = search.failed;
    // A caution alone keeps "Normal" in panel 1 and hides just the banner.
    if (!error && !warning) {
      s.panel1 = {true, "Normal", "grn"};
      s.bannerVisible = true;
    }
    if (warning) {
      s.sounds.push_back("ding.wav");
      s.panel1 = {true, kTooManySpurs, "orn"};
      s.bannerVisible = false;
    }
    if (caution) {
      s.sounds.push_back("ding.wav");
      s.panel2 = {true, kNegativeBands, "yel"};
      s.bannerVisible = false;
    }
    if (error) {
      s.sounds.push_back("laser.wav");
      s.panel3 = {true, errorText, "red"};
      s.bannerVisible = false;
    }
    return s;
  };

  if (search.tooMany) {
    run.outcome = SpurRun::Outcome::TooMany;
    run.status = status(true, false);
    return run;
  }
  if (search.spurs.empty()) {
    run.outcome = SpurRun::Outcome::NoSpurs;
    run.countText = kNoSpursFound;
    return run;
  }

  run.outcome = SpurRun::Outcome::Listed;
  const int count = static_cast<int>(search.spurs.size());
  run.countText = std::to_string(count);
  run.listHeight = SpurListHeight(count);
  run.listWidth = SpurListWidth(count);
  const std::string pattern = Decimals(decimalPlaces);
  bool negative = false;
  for (const Spur& s : search.spurs) {
    run.rows.push_back({FormatValue(s.rfLow, pattern, texts.decimalSep),
                        FormatValue(s.rfHigh, pattern, texts.decimalSep), std::to_string(s.m), std::to_string(s.n)});
    // Tests the stored limit, not the formatted text, so -0.001 raises the caution even at two
    // decimals.
    if (s.rfLow < 0.0f) negative = true;
  }
  run.status = status(false, negative);
  return run;
}

}  // namespace rafton::signal
