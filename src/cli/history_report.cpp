#include "cli/history_report.h"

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

void WriteRunTable(const std::vector<RunRecord>& runs, std::ostream& out) {
  char line[160];
  std::snprintf(line, sizeof line, "%6s  %-24s  %-14s  %-11s  %6s  %s\n", "ID", "STARTED (UTC)",
                "KIND", "STATUS", "POINTS", "LABEL");
  out << line;
  for (const RunRecord& run : runs) {
    std::snprintf(line, sizeof line, "%6lld  %-24s  %-14s  %-11s  %6lld  ",
                  static_cast<long long>(run.id), run.startedAt.c_str(), run.kind.c_str(),
                  RunStatusWord(run.status).c_str(), static_cast<long long>(run.pointCount));
    out << line << run.label << '\n';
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

void WriteRunsJson(const std::vector<RunRecord>& runs, std::ostream& out,
                   const std::vector<std::vector<RunValue>>& values) {
  out << '[';
  const char* separator = "\n";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const RunRecord& run = runs[i];
    out << separator << "{\"id\":" << run.id << ",\"kind\":" << JsonString(run.kind)
        << ",\"started_at\":" << JsonString(run.startedAt)
        << ",\"ended_at\":" << JsonString(run.endedAt)
        << ",\"status\":" << JsonString(RunStatusWord(run.status))
        << ",\"message\":" << JsonString(run.message)
        << ",\"instrument\":" << JsonString(run.instrument) << ",\"ch1_range\":" << run.ch1Range
        << ",\"ch2_range\":" << run.ch2Range << ",\"wait_time\":" << run.waitTime
        << ",\"program_version\":" << JsonString(run.programVersion)
        << ",\"label\":" << JsonString(run.label) << ",\"note\":" << JsonString(run.note)
        << ",\"lines\":" << run.lineCount << ",\"points\":" << run.pointCount;
    if (i < values.size()) {
      out << ",\"values\":{";
      const char* comma = "";
      for (const RunValue& value : values[i]) {
        out << comma << JsonString(value.name) << ':' << JsonNumber(value.value);
        comma = ",";
      }
      out << '}';
    }
    out << '}';
    separator = ",\n";
  }
  out << (runs.empty() ? "]\n" : "\n]\n");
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
