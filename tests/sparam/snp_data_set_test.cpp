#include "sparam/snp_data_set.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace rafton;
using namespace rafton::sparam;

TEST(SnpDataSetTest, NewSlotsAreEmptyAndNeverRead) {
  const SnpSlots slots = NewSnpSlots("/opt/rafton");
  EXPECT_EQ(slots.DataSets.size(), NumDataSets + 1);
  EXPECT_EQ(slots.RawS.size(), NumDataSets + 1);
  EXPECT_EQ(slots.RawNoise.size(), NumDataSets + 1);
  for (int k = 0; k <= NumDataSets; ++k) {
    EXPECT_EQ(slots.DataSets[k].Loaded, kFlagFalse);
    EXPECT_EQ(slots.DataSets[k].ReadDone, kFlagFalse);
    EXPECT_TRUE(slots.DataSets[k].SFreq.empty());
    EXPECT_TRUE(slots.RawS[k].empty());
    EXPECT_FALSE(IsUsable(slots, k));
  }
  EXPECT_EQ(slots.DataFolder, "/opt/rafton/Database");
  EXPECT_EQ(slots.NeedInterpolation, kFlagFalse);
  EXPECT_EQ(slots.FilePoints, 0.0f);
}

// An index outside an array is a run-time failure the caller can catch, never
// undefined behaviour.
TEST(SnpDataSetTest, EveryIndexIsChecked) {
  SParamTable raw(3, 2);
  raw(2, 2, 2) = CplxNum{1, 2};
  EXPECT_EQ(raw(2, 2, 2), (CplxNum{1, 2}));
  // Port index 0 holds no data: it reads as zero and cannot be written.
  const SParamTable& read = raw;
  EXPECT_EQ(read(0, 0, 0), (CplxNum{0, 0}));
  EXPECT_EQ(read(2, 0, 2), (CplxNum{0, 0}));
  EXPECT_THROW(raw(0, 0, 1), RuntimeFailure);
  const long bad[][3] = {{3, 1, 1}, {-1, 1, 1}, {0, 3, 1}, {0, 1, 3}, {0, -1, 0}};
  for (const auto& b : bad) {
    try {
      raw(b[0], b[1], b[2]);
      ADD_FAILURE() << b[0] << " " << b[1] << " " << b[2];
    } catch (const RuntimeFailure& f) {
      EXPECT_EQ(f.number(), kSubscriptOutOfRange);
      EXPECT_EQ(f.description(), "Subscript out of range");
    }
  }
  EXPECT_THROW(SParamTable()(0, 0, 0), RuntimeFailure);
  EXPECT_THROW(std::as_const(read)(3, 0, 0), RuntimeFailure);

  // A table handed its pairs takes exactly points x ports x ports of them.
  const SParamTable given(2, 2, std::vector<CplxNum>(8, CplxNum{1, 0}));
  EXPECT_EQ(given(1, 2, 1), (CplxNum{1, 0}));
  EXPECT_THROW(SParamTable(2, 2, std::vector<CplxNum>(7)), RuntimeFailure);

  CheckedArray<float> a(2);
  a[1] = 3.5f;
  EXPECT_EQ(a[1], 3.5f);
  EXPECT_EQ(a.last(), 1);
  EXPECT_THROW(a[2], RuntimeFailure);
  EXPECT_THROW(a[-1], RuntimeFailure);
  EXPECT_THROW(CheckedArray<double>()[0], RuntimeFailure);
}

}  // namespace
