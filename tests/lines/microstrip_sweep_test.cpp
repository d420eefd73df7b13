#include <gtest/gtest.h>

#include "lines/microstrip_sweep.h"
#include "support/library_fixture.h"

namespace {

class MicrostripSweepTest : public LibraryTest {};

// A coarse table of the sweep: Z0 never jumps by more than 2 % between
// neighbours except next to a cautioned point, and never exceeds 1000 ohms
// without a caution. The report program runs it finely.
TEST_F(MicrostripSweepTest, EveryJumpLiesNextToACaution) {
  const sweep::Report r = sweep::Sweep(5, 2000);
  EXPECT_EQ(r.points, 3L * 5 * 5 * 2000);
  EXPECT_GT(r.cautioned, 0);
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(r.uncoveredSteps, 0) << "worst " << r.worstStep << " " << r.worstAt;
  EXPECT_EQ(r.uncautionedAbove1000, 0) << "highest " << r.highestZ0;
  EXPECT_TRUE(ui.boxes().empty() && ui.waves().empty());
}

}  // namespace
