#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "history/core/history_store.h"

namespace semitest {

enum class HistoryAction { List, Show, Export, Delete, Edit, Rank };

struct HistoryOptions {
  HistoryAction action = HistoryAction::List;
  bool help = false;
  std::int64_t id = 0;   // show, export, delete, rank
  RunFilter filter;      // list; rank: its --where
  bool json = false;     // list, rank
  int limit = -1;        // rank: the number of runs listed, -1 all
  bool extract = false;  // show: the extracted values
  // edit: the new label and note; unset ones stay as they are.
  std::optional<std::string> label;
  std::optional<std::string> note;
  // export: -o, --csv, --plot, --plot-size, and --history-db.
  CliOptions files;
};

// The arguments after "history". Throws UsageError.
HistoryOptions ParseHistoryOptions(const std::vector<std::string>& args);

// An ISO 8601 date or date and time ("2026-03-01", "2026-03-01T10:00",
// "2026-03-01T10:00:00Z") in the form the history stores times; nullopt for
// another text.
std::optional<std::string> HistoryTimeFromIso(const std::string& text);

}  // namespace semitest
