#include "library/failure_watch.h"

#include <optional>

#include "library/complex.h"
#include "library/math_error.h"
#include "library/math_real.h"
#include "library/reactance.h"
#include "library/runtime_failure.h"
#include "library/units.h"
#include "support/library_fixture.h"

using namespace rafton;

namespace {

class FailureWatchTest : public LibraryTest {};

// A failure travels back with the work's value, from either module, and does
// not depend on the shared flag: a flag already up from another window's work
// marks no new work as failed.
TEST_F(FailureWatchTest, WorkTellsItsOwnFailures) {
  MathErrorFlag = true;
  EXPECT_EQ(TryLibrary([] { return Log10(100.0); }), std::optional<double>(2.0));

  const std::optional<CplxNum> quotient = TryLibrary([] { return CplxDiv({1, 0}, {0, 0}); });
  EXPECT_FALSE(quotient);
  EXPECT_FALSE(TryLibrary([] { return ConvertUnit(1.0, "furlong", -1); }));
  EXPECT_TRUE(RanWithoutFailure([] { Alog10(2.0); }));
  EXPECT_FALSE(RanWithoutFailure([] { Sinh(1e4); }));
  // The routines still gave their boxes and sounds.
  EXPECT_FALSE(ui.boxes().empty());
}

// A failure inside nested work marks the enclosing work too; one before the
// inner work began, or after it ended, marks only the outer.
TEST_F(FailureWatchTest, NestedWorkSharesFailuresOutwardOnly) {
  bool innerClean = false;
  const bool outerClean = RanWithoutFailure([&] {
    Log10(-1.0);
    innerClean = RanWithoutFailure([] { Log10(10.0); });
  });
  EXPECT_TRUE(innerClean);
  EXPECT_FALSE(outerClean);

  EXPECT_FALSE(RanWithoutFailure([&] { innerClean = RanWithoutFailure([] { Log10(0.0); }); }));
  EXPECT_FALSE(innerClean);
  // The watches are gone with their work.
  EXPECT_TRUE(RanWithoutFailure([] {}));
}

// Work that throws leaves no watch behind to mark later work.
TEST_F(FailureWatchTest, ThrownWorkClosesItsWatch) {
  EXPECT_THROW(RanWithoutFailure([] { throw RuntimeFailure(kOverflow); }), RuntimeFailure);
  bool clean = false;
  EXPECT_FALSE(RanWithoutFailure([&] {
    try {
      (void)TryLibrary([]() -> int { throw RuntimeFailure(kOverflow); });
    } catch (const RuntimeFailure&) {
    }
    clean = RanWithoutFailure([] { Log10(10.0); });
    Log10(-1.0);
  }));
  EXPECT_TRUE(clean);
}

// A watch keeps the text of the last worded failure of its own work: not the
// shared text left from before, not a failure that reports no text (Log10
// outside developer mode), and an inner watch nothing from before it opened.
TEST_F(FailureWatchTest, WorkKeepsTheTextOfItsLastWordedFailure) {
  LastErrorText = "Sys Error M14-6  Overflow";
  const FailureWatch outer;
  EXPECT_EQ(outer.ErrorText(), "");

  ReactanceC(0, 1e-12);
  EXPECT_EQ(outer.ErrorText(), "Sys Error #11  Division by zero");
  {
    const FailureWatch inner;
    Log10(0.0);
    EXPECT_TRUE(inner.Failed());
    EXPECT_EQ(inner.ErrorText(), "");
    Sinh(1e4);
    EXPECT_FALSE(inner.ErrorText().empty());
    EXPECT_EQ(inner.ErrorText(), LastErrorText);
  }
  EXPECT_EQ(outer.ErrorText(), LastErrorText);
  Log10(-1.0);
  EXPECT_EQ(outer.ErrorText(), LastErrorText);

  // A window's next calculation starts with no shared text.
  BeginCalculation();
  EXPECT_EQ(LastErrorText, "");
}

}  // namespace
