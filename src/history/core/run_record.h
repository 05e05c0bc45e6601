#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semitest {

// How a recorded run ended; Running while its program still writes it (or
// until the next start finds that program gone).
enum class RunStatus { Running, Finished, Stopped, Failed, Interrupted };

// The word stored and shown for a status: "running", "finished"...
std::string RunStatusWord(RunStatus status);
std::optional<RunStatus> RunStatusFromWord(const std::string& word);

// One run as the history keeps it, without its listing lines. Times are
// ISO 8601 in UTC ("2026-12-13T07:52:57.123Z").
struct RunRecord {
  std::int64_t id = 0;
  std::string kind;  // the runner's KIND word, or "selfcheck"
  std::string startedAt;
  std::string endedAt;  // empty while running
  RunStatus status = RunStatus::Running;
  std::string message;     // why a failed run failed
  std::string instrument;  // the simulated device and its settings, or the library
  // Every dialog text as the sweep read it, in the dialog's order.
  std::vector<std::pair<std::string, std::string>> settings;
  int ch1Range = 0;
  int ch2Range = 0;
  int waitTime = 0;
  std::string programVersion;
  std::string label;
  std::string note;
  std::int64_t lineCount = 0;   // committed lines
  std::int64_t pointCount = 0;  // of which data lines (not comments)
};

// Whether a listing line holds a measured point: it starts with a number
// (comments start with "!", column titles with a letter).
bool IsDataLine(const std::string& line);

// The current time as stored.
std::string CurrentHistoryTime();

}  // namespace semitest
