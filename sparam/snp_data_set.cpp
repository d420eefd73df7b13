#include "sparam/snp_data_set.h"

namespace rafton::sparam {

SParamTable::SParamTable(long points, int numPorts)
    : points_(points > 0 ? points : 0), ports_(numPorts > 0 ? numPorts : 0) {
  const std::size_t side = static_cast<std::size_t>(ports_) + 1;
  v_.assign(static_cast<std::size_t>(points_) * side * side, CplxNum{});
}

std::size_t SParamTable::Index(long p, long i, long j) const {
  if (p < 0 || p >= points_ || i < 0 || i > ports_ || j < 0 || j > ports_) {
    throw RuntimeFailure(kSubscriptOutOfRange);
  }
  const std::size_t side = static_cast<std::size_t>(ports_) + 1;
  return (static_cast<std::size_t>(p) * side + static_cast<std::size_t>(i)) * side +
         static_cast<std::size_t>(j);
}

SnpSlots NewSnpSlots(const std::string& appPath) {
  SnpSlots slots;
  slots.DataFolder = appPath + "/Database";
  return slots;
}

bool IsUsable(const SnpSlots& slots, int k) {
  if (k < 1 || k > NumDataSets) return false;
  const SnpDataSet& set = slots.DataSets[k];
  return set.Loaded == kFlagTrue && set.ReadDone == kFlagTrue;
}

}  // namespace rafton::sparam
