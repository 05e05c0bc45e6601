#include "cli/history_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace semitest {

std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

namespace {

// The columns after the first ones of a run table: start, kind, status,
// points, label. The kind column is as wide as the longest kind it shows,
// never narrower than the 14 characters the table always had.
constexpr const char* kRunColumnsFormat = "%-24s  %-*s  %-11s  %6s  %s\n";
constexpr int kNarrowestKindColumn = 14;

int KindColumnWidth(const std::vector<const RunRecord*>& runs) {
  std::size_t width = kNarrowestKindColumn;
  for (const RunRecord* run : runs) width = std::max(width, run->kind.size());
  return static_cast<int>(width);
}

void WriteRunColumns(const RunRecord& run, int kindWidth, std::ostream& out) {
  char line[200];
  std::snprintf(line, sizeof line, "%-24s  %-*s  %-11s  %6lld  ", run.startedAt.c_str(), kindWidth,
                run.kind.c_str(), RunStatusWord(run.status).c_str(),
                static_cast<long long>(run.pointCount));
  out << line << run.label << '\n';
}

void WriteRunColumnTitles(int kindWidth, std::ostream& out) {
  char line[200];
  std::snprintf(line, sizeof line, kRunColumnsFormat, "STARTED (UTC)", kindWidth, "KIND", "STATUS",
                "POINTS", "LABEL");
  out << line;
}

}  // namespace

void WriteRunTable(const std::vector<RunRecord>& runs, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "%6s  ", "ID");
  out << line;
  std::vector<const RunRecord*> shown;
  for (const RunRecord& run : runs) shown.push_back(&run);
  const int kindWidth = KindColumnWidth(shown);
  WriteRunColumnTitles(kindWidth, out);
  for (const RunRecord& run : runs) {
    std::snprintf(line, sizeof line, "%6lld  ", static_cast<long long>(run.id));
    out << line;
    WriteRunColumns(run, kindWidth, out);
  }
}

void WriteRankTable(const std::vector<RankedRun>& ranked, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "%6s  %-14s  %8s  ", "ID", "DISTANCE (A)", "COMPARED");
  out << line;
  std::vector<const RunRecord*> shown;
  for (const RankedRun& entry : ranked) shown.push_back(&entry.run);
  const int kindWidth = KindColumnWidth(shown);
  WriteRunColumnTitles(kindWidth, out);
  for (const RankedRun& entry : ranked) {
    if (entry.distance) {
      std::snprintf(line, sizeof line, "%6lld  %-14.4e  %8zu  ",
                    static_cast<long long>(entry.run.id), entry.distance->rmsAmps,
                    entry.distance->comparedPoints);
    } else {
      std::snprintf(line, sizeof line, "%6lld  %-14s  %8s  ", static_cast<long long>(entry.run.id),
                    "not comparable", "-");
    }
    out << line;
    WriteRunColumns(entry.run, kindWidth, out);
  }
}

namespace {

std::string JsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

}  // namespace

namespace {

// One run's JSON object without its closing brace.
void WriteRunJsonFields(const RunRecord& run, const std::vector<RunValue>* values,
                        std::ostream& out) {
  out << "{\"id\":" << run.id << ",\"kind\":" << JsonString(run.kind)
      << ",\"started_at\":" << JsonString(run.startedAt)
      << ",\"ended_at\":" << JsonString(run.endedAt)
      << ",\"status\":" << JsonString(RunStatusWord(run.status))
      << ",\"message\":" << JsonString(run.message)
      << ",\"instrument\":" << JsonString(run.instrument) << ",\"ch1_range\":" << run.ch1Range
      << ",\"ch2_range\":" << run.ch2Range << ",\"wait_time\":" << run.waitTime
      << ",\"program_version\":" << JsonString(run.programVersion)
      << ",\"label\":" << JsonString(run.label) << ",\"note\":" << JsonString(run.note)
      << ",\"lines\":" << run.lineCount << ",\"points\":" << run.pointCount;
  if (values == nullptr) return;
  out << ",\"values\":{";
  const char* comma = "";
  for (const RunValue& value : *values) {
    out << comma << JsonString(value.name) << ':' << JsonNumber(value.value);
    comma = ",";
  }
  out << '}';
}

// The objects of `count` runs as one JSON array, each written by `writeRun`.
template <typename WriteRun>
void WriteJsonArray(std::size_t count, std::ostream& out, WriteRun writeRun) {
  out << '[';
  const char* separator = "\n";
  for (std::size_t i = 0; i < count; ++i) {
    out << separator;
    writeRun(i);
    out << '}';
    separator = ",\n";
  }
  out << (count == 0 ? "]\n" : "\n]\n");
}

}  // namespace

void WriteRunsJson(const std::vector<RunRecord>& runs, std::ostream& out,
                   const std::vector<std::vector<RunValue>>& values) {
  WriteJsonArray(runs.size(), out, [&](std::size_t i) {
    WriteRunJsonFields(runs[i], i < values.size() ? &values[i] : nullptr, out);
  });
}

void WriteRankJson(const std::vector<RankedRun>& ranked, std::ostream& out,
                   const std::vector<std::vector<RunValue>>& values) {
  WriteJsonArray(ranked.size(), out, [&](std::size_t i) {
    const RankedRun& entry = ranked[i];
    WriteRunJsonFields(entry.run, i < values.size() ? &values[i] : nullptr, out);
    out << ",\"distance\":" << (entry.distance ? JsonNumber(entry.distance->rmsAmps) : "null")
        << ",\"compared_points\":" << (entry.distance ? entry.distance->comparedPoints : 0);
  });
}

void WriteRunDetails(const RunRecord& run, std::ostream& out) {
  out << "run: " << run.id << '\n'
      << "kind: " << run.kind << '\n'
      << "started: " << run.startedAt << '\n'
      << "ended: " << run.endedAt << '\n'
      << "status: " << RunStatusWord(run.status) << '\n';
  if (!run.message.empty()) out << "message: " << run.message << '\n';
  out << "instrument: " << run.instrument << '\n'
      << "CH1 range: " << run.ch1Range << '\n'
      << "CH2 range: " << run.ch2Range << '\n'
      << "wait time: " << run.waitTime << '\n'
      << "program version: " << run.programVersion << '\n'
      << "label: " << run.label << '\n'
      << "note: " << run.note << '\n'
      << "lines: " << run.lineCount << '\n'
      << "points: " << run.pointCount << '\n';
  for (const auto& [name, value] : run.settings) out << "setting " << name << ": " << value << '\n';
}

void WriteRunValues(const std::vector<RunValue>& values, std::ostream& out) {
  if (values.empty()) {
    out << "no extracted values (the run's kind is not analysed, or its sweep determined none)\n";
    return;
  }
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return std::string(text);
  };
  for (const RunValue& value : values) {
    out << value.name << " = " << number(value.value) << (value.unit.empty() ? "" : " ")
        << value.unit << "  95 % [" << number(value.low) << ", " << number(value.high) << "]  ("
        << value.method << ")\n";
  }
}

}  // namespace semitest
