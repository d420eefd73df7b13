/*
 * Stores S-parameter pairs in one flat vector and maps a point and two 1-based ports onto it. Both
 * table constructors fix the size that Index relies on, so its range check alone keeps element
 * access inside the vector.
 */
#include "sparam/snp_data_set.h"

#include <utility>

namespace rafton::sparam {

namespace {

// The port index 0 that readers may ask for: it holds no data.
const CplxNum kNoPair{};

}  // namespace

SParamTable::SParamTable(long points, int numPorts)
    : points_(points > 0 ? points : 0), ports_(numPorts > 0 ? numPorts : 0) {
  const std::size_t side = static_cast<std::size_t>(ports_);
  v_.assign(static_cast<std::size_t>(points_) * side * side, CplxNum{});
}

SParamTable::SParamTable(long points, int numPorts, std::vector<CplxNum> pairs)
    : points_(points > 0 ? points : 0), ports_(numPorts > 0 ? numPorts : 0), v_(std::move(pairs)) {
  const std::size_t side = static_cast<std::size_t>(ports_);
  // Negative counts have become 0 by now, so they match only an empty vector.
  if (v_.size() != static_cast<std::size_t>(points_) * side * side) {
    throw RuntimeFailure(kSubscriptOutOfRange);
  }
}

const CplxNum& SParamTable::operator()(long p, long i, long j) const {
  // The other indexes must still be in range; otherwise Index throws.
  if ((i == 0 || j == 0) && p >= 0 && p < points_ && i >= 0 && i <= ports_ && j >= 0 && j <= ports_) {
    return kNoPair;
  }
  return v_[Index(p, i, j)];
}

std::size_t SParamTable::Index(long p, long i, long j) const {
  if (p < 0 || p >= points_ || i < 1 || i > ports_ || j < 1 || j > ports_) {
    throw RuntimeFailure(kSubscriptOutOfRange);
  }
  const std::size_t side = static_cast<std::size_t>(ports_);
  // With two ports, S21 at point 3 is (3 * 2 + 1) * 2 + 0 = element 14.
  return (static_cast<std::size_t>(p) * side + static_cast<std::size_t>(i - 1)) * side +
         static_cast<std::size_t>(j - 1);
}

SnpSlots NewSnpSlots(const std::string& appPath) {
  SnpSlots slots;
  slots.DataFolder = appPath + "/Database";
  return slots;
}

bool IsUsable(const SnpSlots& slots, int k) {
  // Tested before indexing, so an out-of-range k gives false instead of a throw.
  if (k < 1 || k > NumDataSets) return false;
  const SnpDataSet& set = slots.DataSets[k];
  return set.Loaded == kFlagTrue && set.ReadDone == kFlagTrue;
}

}  // namespace rafton::sparam
