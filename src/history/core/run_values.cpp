#include "history/core/run_values.h"

#include <exception>

#include "analysis/core/extraction.h"
#include "history/core/sqlite_connection.h"
#include "plot/core/listing_reader.h"

namespace semitest {

std::vector<RunValue> ExtractRunValues(const std::vector<std::string>& lines, int ch1Range,
                                       int ch2Range) {
  return ExtractRunValues(lines, ListingContext{ch1Range, ch2Range});
}

std::vector<RunValue> ExtractRunValues(const std::vector<std::string>& lines,
                                       const ListingContext& context) {
  std::vector<RunValue> values;
  try {
    const std::optional<PlotModel> model = ReadListing(lines, context);
    if (!model) return values;
    const std::optional<analysis::Extraction> extraction = analysis::Extract(*model);
    if (!extraction) return values;
    for (const analysis::ExtractedValue& found : extraction->values) {
      if (!found.value) continue;
      values.push_back({found.name, *found.value, found.unit, found.low, found.high, found.method});
    }
  } catch (const std::exception&) {
    // A listing the analysis cannot make sense of simply has no values.
    values.clear();
  }
  return values;
}

void ReplaceRunValues(SqliteConnection& db, std::int64_t id, const std::vector<RunValue>& values) {
  SqliteStatement remove(db, "DELETE FROM run_values WHERE run_id = ?");
  remove.Bind(1, id).Run();
  SqliteStatement insert(
      db,
      "INSERT OR REPLACE INTO run_values(run_id, name, position, value, unit, low, "
      "high, method) VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  std::int64_t position = 0;
  for (const RunValue& value : values) {
    insert.Bind(1, id)
        .Bind(2, value.name)
        .Bind(3, position++)
        .BindReal(4, value.value)
        .Bind(5, value.unit)
        .BindReal(6, value.low)
        .BindReal(7, value.high)
        .Bind(8, value.method)
        .Run();
  }
}

std::vector<RunValue> ReadRunValues(SqliteConnection& db, std::int64_t id) {
  SqliteStatement query(db,
                        "SELECT name, value, unit, low, high, method FROM run_values "
                        "WHERE run_id = ? ORDER BY position");
  query.Bind(1, id);
  std::vector<RunValue> values;
  while (query.Step()) {
    values.push_back(
        {query.Text(0), query.Real(1), query.Text(2), query.Real(3), query.Real(4), query.Text(5)});
  }
  return values;
}

}  // namespace semitest
