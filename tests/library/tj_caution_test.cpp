#include "library/tj_caution.h"

#include "library/shared_state.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class TjCautionTest : public LibraryTest {};

TEST_F(TjCautionTest, NamesTheLimitAsThePreferencesAcceptedIt) {
  EXPECT_EQ(TjCaution("150"), "Caution: Tj > 150 \u00B0C. ");

  struct Case {
    const char* accepted;
    double limit;
    const char* separator;
    const char* shown;
  };
  const Case cases[] = {
      {"", 150.0, ".", "150"},            // nothing accepted yet: the limit's own text
      {"162.50", 162.5, ".", "162.50"},   // the typed text, trailing zero and all
      {"1.5E2", 150.0, ".", "1.5E2"},     // exponent form as typed
      {"162.50", 150.0, ".", "150"},      // the limit moved on: never a stale text
      {"150,5", 150.5, ",", "150,5"},     // the comma locale reads its own text
      {"150.5", 150.5, ",", "150,5"},     // a text of the other locale is not the limit's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TjLimitText(c.limit, c.accepted, c.separator), c.shown) << c.accepted << " / " << c.limit;
  }
}

TEST_F(TjCautionTest, EveryStartForgetsTheAcceptedText) {
  TjMaxTripText = "170";
  InitSharedState("/opt/rafton", ".");
  EXPECT_EQ(TjLimitText(TjMaxTrip, TjMaxTripText, DecimalSep), "150");
}

}  // namespace
