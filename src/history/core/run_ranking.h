#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "history/core/curve_distance.h"
#include "history/core/history_store.h"

namespace semitest {

// One run of a ranking by likeness; `distance` is empty when the run's
// curves cannot be compared with the reference's.
struct RankedRun {
  RunRecord run;
  std::optional<CurveDistance> distance;
};

// Why a run cannot be a reference, for the operator.
class RankingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The runs of the reference's kind that `filter` admits (its kind, order,
// limit and offset are the ranking's own), the reference itself left out:
// nearest first, then the runs that are not comparable, newest first.
// Throws RankingError when the reference's listing holds no curves, and
// SqliteError when the store fails.
std::vector<RankedRun> RankByLikeness(HistoryStore& store, const RunRecord& reference,
                                      RunFilter filter);

}  // namespace semitest
