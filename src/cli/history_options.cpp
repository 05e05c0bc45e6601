#include "cli/history_options.h"

#include <cctype>
#include <charconv>

#include "app/core/command_line.h"

namespace semitest {
namespace {

std::optional<HistoryAction> ActionNamed(const std::string& word) {
  if (word == "list") return HistoryAction::List;
  if (word == "show") return HistoryAction::Show;
  if (word == "export") return HistoryAction::Export;
  if (word == "delete") return HistoryAction::Delete;
  if (word == "edit") return HistoryAction::Edit;
  if (word == "rank") return HistoryAction::Rank;
  return std::nullopt;
}

std::int64_t ParseRunId(const std::string& text) {
  std::int64_t id = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, id);
  if (text.empty() || ec != std::errc() || ptr != end || id < 1)
    throw UsageError("a run ID is a whole number from 1, not '" + text + "'");
  return id;
}

// Options only one action takes.
void RequireAction(const std::string& option, HistoryAction wanted,
                   const std::optional<HistoryAction>& action, const char* actionWord) {
  if (action && *action != wanted)
    throw UsageError(option + " is an option of history " + actionWord);
}

// --where and --json: list and rank take them.
void RequireListOrRank(const std::string& option, const std::optional<HistoryAction>& action) {
  if (action != HistoryAction::Rank) RequireAction(option, HistoryAction::List, action, "list");
}

int ParseLimit(const std::string& text) {
  int limit = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, limit);
  if (text.empty() || ec != std::errc() || ptr != end || limit < 1)
    throw UsageError("--limit needs a whole number from 1, not '" + text + "'");
  return limit;
}

}  // namespace

std::optional<std::string> HistoryTimeFromIso(const std::string& text) {
  // Digits where the pattern has '9', the other characters as they are.
  static constexpr const char* kPatterns[] = {"9999-99-99", "9999-99-99T99:99",
                                              "9999-99-99T99:99:99"};
  std::string time = text;
  if (!time.empty() && time.back() == 'Z') time.pop_back();
  for (const std::string pattern : kPatterns) {
    if (time.size() != pattern.size()) continue;
    bool matches = true;
    for (std::size_t i = 0; i < pattern.size() && matches; ++i) {
      matches = pattern[i] == '9' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0
                                  : time[i] == pattern[i];
    }
    if (matches) return time;
  }
  return std::nullopt;
}

HistoryOptions ParseHistoryOptions(const std::vector<std::string>& args) {
  HistoryOptions options;
  std::vector<std::string> positional;
  std::optional<HistoryAction> action;
  // The export's files, checked as a measurement's are.
  std::vector<std::string> fileOptions{"measure", "export"};
  if (!args.empty()) action = ActionNamed(args.front());
  ArgumentReader reader(args);
  while (reader.Next()) {
    const std::string name = reader.Name();
    const auto date = [&] {
      const std::string text = reader.Value();
      const std::optional<std::string> time = HistoryTimeFromIso(text);
      if (!time)
        throw UsageError(name + " needs an ISO 8601 date (2026-03-01 or 2026-03-01T14:30), not '" +
                         text + "'");
      return *time;
    };
    if (name == "--help" || name == "-h") {
      reader.NoValue();
      options.help = true;
    } else if (name == "--history-db") {
      options.files.historyDb = reader.Value();
      if (options.files.historyDb.empty()) throw UsageError("--history-db needs a file name");
    } else if ((name == "--label" || name == "--note") && action == HistoryAction::Edit) {
      (name == "--label" ? options.label : options.note) = reader.Value();
    } else if (name == "--extract") {
      RequireAction(name, HistoryAction::Show, action, "show");
      reader.NoValue();
      options.extract = true;
    } else if (name == "--limit") {
      RequireAction(name, HistoryAction::Rank, action, "rank");
      options.limit = ParseLimit(reader.Value());
    } else if (name == "--kind" || name == "--label" || name == "--status" || name == "--json" ||
               name == "--since" || name == "--until" || name == "--where" || name == "--sort") {
      if (name == "--json" || name == "--where")
        RequireListOrRank(name, action);
      else
        RequireAction(name, HistoryAction::List, action, "list");
      if (name == "--kind") {
        options.filter.kind = reader.Value();
      } else if (name == "--label") {
        options.filter.labelContains = reader.Value();
      } else if (name == "--status") {
        const std::string word = reader.Value();
        options.filter.status = RunStatusFromWord(word);
        if (!options.filter.status)
          throw UsageError(
              "--status needs finished, stopped, failed, interrupted or running, not '" + word +
              "'");
      } else if (name == "--json") {
        reader.NoValue();
        options.json = true;
      } else if (name == "--where") {
        try {
          const std::vector<ValueCondition> conditions = ParseValueConditions(reader.Value());
          options.filter.values.insert(options.filter.values.end(), conditions.begin(),
                                       conditions.end());
        } catch (const ValueFilterError& e) {
          throw UsageError(std::string("--where: ") + e.what());
        }
      } else if (name == "--sort") {
        std::string value = reader.Value();
        const bool descending = value.starts_with('-');
        if (descending) value.erase(0, 1);
        if (!IsValueName(value))
          throw UsageError(
              "--sort needs the name of an extracted value (-NAME for descending), "
              "not '" +
              std::string(descending ? "-" : "") + value + "'");
        options.filter.sortValue = value;
        options.filter.descending = descending;
      } else {
        (name == "--since" ? options.filter.since : options.filter.until) = date();
      }
    } else if (name == "-o" || name == "--csv" || name == "--plot" || name == "--plot-size") {
      RequireAction(name, HistoryAction::Export, action, "export");
      fileOptions.push_back(name);
      fileOptions.push_back(reader.Value());
    } else if (name.size() > 1 && name.front() == '-') {
      throw UsageError("unknown option " + name + " for history");
    } else {
      positional.push_back(name);
    }
  }
  if (options.help) return options;
  const std::string historyDb = options.files.historyDb;
  options.files = ParseCliOptions(fileOptions);
  options.files.historyDb = historyDb;
  if (positional.empty())
    throw UsageError("history needs list, show, export, edit or delete (or rank ID)");
  if (!action) throw UsageError("unknown history command '" + positional.front() + "'");
  options.action = *action;
  const bool takesId = *action != HistoryAction::List;
  if (takesId && positional.size() < 2)
    throw UsageError("history " + positional.front() + " needs a run ID");
  if (takesId) options.id = ParseRunId(positional[1]);
  if (*action == HistoryAction::Edit && !options.label && !options.note)
    throw UsageError("history edit needs --label TEXT or --note TEXT");
  const std::size_t taken = takesId ? 2 : 1;
  if (positional.size() > taken)
    throw UsageError("unexpected argument '" + positional[taken] + "'");
  return options;
}

}  // namespace semitest
