#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/core/plot_model.h"

namespace semitest {

class SqliteConnection;

// One parameter extracted from a run's listing, as the history keeps it:
// only determined values are stored.
struct RunValue {
  std::string name;  // "Is", "n", "Rs", "Vf", "hFE"...
  double value = 0;
  std::string unit;
  double low = 0;  // the 95 % interval
  double high = 0;
  std::string method;

  friend bool operator==(const RunValue&, const RunValue&) = default;
};

// The values the analysis finds in a run's listing lines; empty for a kind
// it does not analyse or a listing it cannot read. Never throws for what the
// lines hold.
std::vector<RunValue> ExtractRunValues(const std::vector<std::string>& lines, int ch1Range,
                                       int ch2Range);
// The same for a listing whose ranges may not be known (a restored one).
std::vector<RunValue> ExtractRunValues(const std::vector<std::string>& lines,
                                       const ListingContext& context);

// Replaces run `id`'s values, inside the caller's transaction.
void ReplaceRunValues(SqliteConnection& db, std::int64_t id, const std::vector<RunValue>& values);

// Run `id`'s values in the order the analysis gave them.
std::vector<RunValue> ReadRunValues(SqliteConnection& db, std::int64_t id);

}  // namespace semitest
