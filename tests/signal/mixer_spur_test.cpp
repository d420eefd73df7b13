/*
 * Checks the mixer spur search from box texts through to the listed rows, count, list size and
 * status, with a few direct calls to the search and the size rule. Tests usually start from
 * SpurDefaults, change a text or two and pass the set to RunFindSpurs with a fixed-LO flag and a
 * number of decimals. The expected bands follow from IF = m*RF + n*LO solved for RF over the IF
 * and LO ranges, so they can be worked by hand. The fixture sets the shared decimal separator
 * before each test, since the expected texts are written with a point.
 */
#include "signal/mixer_spur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "library/shared_state.h"

using namespace rafton::signal;
using Row = std::array<std::string, 4>;

namespace {

// The order is m, n, then minimum and maximum of RF, IF and LO. SpurRanges is filled as RF, LO, IF
// instead, so values can't be copied across in place.
SpurTexts SpurDefaults() { return {"3", "3", "600", "1800", "200", "600", "900", "1300"}; }

class MixerSpurTest : public ::testing::Test {
 protected:
  // DecimalSep is shared by the whole program, so it is set again before each test rather than
  // left to whatever ran earlier.
  void SetUp() override { rafton::DecimalSep = std::string(1, '.'); }
};

// Columns 2 and 3 of a row hold m and n as text, after the two band ends, so the orders are passed
// as strings.
bool Lists(const SpurRun& run, const std::string& m, const std::string& n) {
  return std::any_of(run.rows.begin(), run.rows.end(), [&](const Row& r) { return r[2] == m && r[3] == n; });
}

}  // namespace

TEST_F(MixerSpurTest, DefaultsListThirteenSpursInSearchOrder) {
  const SpurRun run = RunFindSpurs(SpurDefaults(), false, 1);
  ASSERT_EQ(run.outcome, SpurRun::Outcome::Listed);
  // Rows run by rising m, then rising n. For m = -3, n = 2 the band is (2*LO - IF)/3: from (1800 -
  // 600)/3 = 400 to (2600 - 200)/3 = 800, which overlaps RF 600 to 1800.
  const std::vector<Row> expected = {
      {"400.0", "800.0", "-3", "2"},    {"700.0", "1233.3", "-3", "3"},  {"600.0", "1200.0", "-2", "2"},
      {"1050.0", "1850.0", "-2", "3"},  {"300.0", "1100.0", "-1", "1"},  {"1200.0", "2400.0", "-1", "2"},
      {"1100.0", "1900.0", "1", "-1"},  {"1450.0", "2250.0", "2", "-3"}, {"1000.0", "1600.0", "2", "-2"},
      {"550.0", "950.0", "2", "-1"},    {"966.7", "1500.0", "3", "-3"},  {"666.7", "1066.7", "3", "-2"},
      {"366.7", "633.3", "3", "-1"},
  };
  EXPECT_EQ(run.rows, expected);
  EXPECT_EQ(run.countText, "13");
  EXPECT_EQ(run.listHeight, 3380);
  EXPECT_EQ(run.listWidth, 4860);
  // A band that only touches the RF range is no spur: (1, 0) ends at 600.
  EXPECT_FALSE(Lists(run, "1", "0"));
  ASSERT_TRUE(run.status);
  EXPECT_EQ(run.status->panel1.text, "Normal");
  EXPECT_EQ(run.status->panel1.light, "grn");
  EXPECT_FALSE(run.status->panel2.visible);
  EXPECT_TRUE(run.status->bannerVisible);
  EXPECT_TRUE(run.status->sounds.empty());
  EXPECT_EQ(*run.mText, "3");
}

TEST_F(MixerSpurTest, FixedLONeverReadsTheLOMaximum) {
  SpurTexts t = SpurDefaults();
  t.loMax = "not a number";
  const SpurRun run = RunFindSpurs(t, true, 1);
  ASSERT_EQ(run.outcome, SpurRun::Outcome::Listed);
  EXPECT_EQ(run.rows.size(), 11u);
  // With LO held at 900 this band ends at (1800 - 200)/3 = 533.3, below the RF minimum of 600. The
  // pair (3, -1) drops out likewise, ending at (600 + 900)/3 = 500.
  EXPECT_FALSE(Lists(run, "-3", "2"));
  EXPECT_FALSE(Lists(run, "3", "-1"));
  const auto it = std::find_if(run.rows.begin(), run.rows.end(), [](const Row& r) { return r[2] == "1" && r[3] == "-1"; });
  ASSERT_NE(it, run.rows.end());
  EXPECT_EQ((*it)[0], "1100.0");
  EXPECT_EQ((*it)[1], "1500.0");
}

TEST_F(MixerSpurTest, NegativeBandEndsCautionBesideNormal) {
  SpurTexts t = SpurDefaults();
  t.ifMax = "1000";
  const SpurRun run = RunFindSpurs(t, false, 1);
  ASSERT_EQ(run.outcome, SpurRun::Outcome::Listed);
  const auto find = [&](const char* m, const char* n) {
    return *std::find_if(run.rows.begin(), run.rows.end(), [&](const Row& r) { return r[2] == m && r[3] == n; });
  };
  EXPECT_EQ(find("1", "0"), (Row{"200.0", "1000.0", "1", "0"}));
  // With n = 1 and m = -1, RF = LO - IF, so the low end is 900 - 1000 = -100 and the high end 1300
  // - 200 = 1100. The band still reaches into the RF range and is listed, with the caution on the
  // second panel.
  EXPECT_EQ(find("-1", "1"), (Row{"-100.0", "1100.0", "-1", "1"}));
  EXPECT_EQ(run.status->panel1.text, "Normal");
  EXPECT_TRUE(run.status->panel2.visible);
  EXPECT_EQ(run.status->panel2.text, kNegativeBands);
  EXPECT_EQ(run.status->panel2.light, "yel");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);
}

TEST_F(MixerSpurTest, OrdersAndDecimals) {
  SpurTexts t = SpurDefaults();
  t.m = "0";
  SpurRun run = RunFindSpurs(t, false, 1);
  EXPECT_EQ(run.outcome, SpurRun::Outcome::NoSpurs);
  EXPECT_EQ(run.countText, "No spurs found");
  EXPECT_FALSE(run.status);

  t = SpurDefaults();
  t.n = "0";  // only n = 0 is tried
  run = RunFindSpurs(t, false, 1);
  for (const Row& r : run.rows) EXPECT_EQ(r[3], "0");

  t = SpurDefaults();
  t.m = "2.7";
  run = RunFindSpurs(t, false, 0);
  // The order is cut to a whole number, not rounded: 2.7 becomes 2, and the text handed back shows
  // what was searched. Dropping the five rows with m of 3 or -3 leaves 8 of the 13.
  EXPECT_EQ(*run.mText, "2");
  EXPECT_EQ(run.rows.size(), 8u);
  EXPECT_EQ(run.rows[0], (Row{"600", "1200", "-2", "2"}));

  run = RunFindSpurs(SpurDefaults(), false, 6);
  EXPECT_EQ(run.rows[1][1], "1233.333374");  // the single nearest 3700/3, six decimals
}

TEST_F(MixerSpurTest, ChecksRefuseWhatTheSearchCannotHold) {
  struct Case {
    SpurBox box;
    // A pointer to member lets each case spoil one text of the defaults, so the refusal can be
    // traced to that box.
    std::string SpurTexts::*field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {SpurBox::RFharmonicM, &SpurTexts::m, "101", "Input value too high.  Must be <  100"},
      {SpurBox::LOharmonicN, &SpurTexts::n, "40000", "Input value too high.  Must be <  100"},
      {SpurBox::RFharmonicM, &SpurTexts::m, "", "Input not optional"},
      {SpurBox::RFmin, &SpurTexts::rfMin, "x", "Input must be numeric value"},
      {SpurBox::RFmax, &SpurTexts::rfMax, "500", "Input value too low. Must be >  600"},
      {SpurBox::IFmax, &SpurTexts::ifMax, "1e39", "Input value too high.  Must be <  1E+38"},
      {SpurBox::LOmin, &SpurTexts::loMin, "0", "Input cannot be zero"},
      {SpurBox::LOmin, &SpurTexts::loMin, "1e-40", "Input value too low. Must be >  1E-37"},
      {SpurBox::LOmax, &SpurTexts::loMax, "800", "Input value too low. Must be >  900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SpurTexts t = SpurDefaults();
    t.*c.field = c.text;
    const SpurRun run = RunFindSpurs(t, false, 1);
    EXPECT_EQ(run.outcome, SpurRun::Outcome::Refused);
    ASSERT_TRUE(run.bad);
    EXPECT_EQ(run.bad->box, c.box);
    EXPECT_EQ(run.bad->message, c.message);
    // A refusal comes before the orders are written back and before a status is set, so both stay
    // unset.
    EXPECT_FALSE(run.mText);
    EXPECT_FALSE(run.status);
  }
  // Equal minimum and maximum pass and are searched.
  SpurTexts t = SpurDefaults();
  t.rfMax = "600";
  t.ifMax = "200";
  t.loMax = "900";
  EXPECT_NE(RunFindSpurs(t, false, 1).outcome, SpurRun::Outcome::Refused);
}

TEST_F(MixerSpurTest, FourHundredAndFirstSpurWarns) {
  const SpurTexts t{"20", "20", "1", "100000", "1", "100000", "1", "100000"};
  const SpurRun run = RunFindSpurs(t, false, 1);
  EXPECT_EQ(run.outcome, SpurRun::Outcome::TooMany);
  EXPECT_TRUE(run.rows.empty());
  ASSERT_TRUE(run.status);
  EXPECT_EQ(run.status->panel1.text, "Number of spurs exceeds 400. Revise input data.");
  EXPECT_EQ(run.status->panel1.light, "orn");
  EXPECT_EQ(run.status->sounds, std::vector<std::string>{"ding.wav"});
  EXPECT_FALSE(run.status->bannerVisible);

  const SpurSearch search = SearchSpurs(20, 20, {1, 100000, 1, 100000, 1, 100000});
  EXPECT_TRUE(search.tooMany);
  // The search itself keeps the first 400 spurs and raises tooMany, while the run above hands back
  // no rows at all.
  EXPECT_EQ(search.spurs.size(), 400u);
}

TEST_F(MixerSpurTest, ListSizeRule) {
  // Up to 16 rows the height is 260 + 240 per row: 500 for one, 4100 for sixteen. At 17 the height
  // stops at 3900 and the list becomes 230 wider.
  EXPECT_EQ(SpurListHeight(1), 500);
  EXPECT_EQ(SpurListHeight(16), 4100);
  EXPECT_EQ(SpurListWidth(16), 4860);
  EXPECT_EQ(SpurListHeight(17), 3900);
  EXPECT_EQ(SpurListWidth(17), 5090);
}

TEST_F(MixerSpurTest, RangesBeyondTheSingleRangeFailTheSearch) {
  // An RF range near the top of the single range over a tiny LO leaves it:
  // those orders are skipped and the search is marked failed, not crashed.
  const SpurSearch search = SearchSpurs(1, 1, {0.0f, 1e38f, 1e-37f, 1.0f, 0.0f, 1.0f});
  EXPECT_TRUE(search.failed);
  EXPECT_TRUE(search.spurs.empty());
  // The checks let such a plan through, and it ends without spurs.
  const SpurRun run = RunFindSpurs({"1", "1", "0", "1e38", "0", "1", "1e-37", "1"}, false, 1);
  EXPECT_EQ(run.outcome, SpurRun::Outcome::NoSpurs);
}
