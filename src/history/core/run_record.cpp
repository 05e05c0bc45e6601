#include "history/core/run_record.h"

#include <array>
#include <chrono>
#include <ctime>

namespace semitest {
namespace {

constexpr std::array<std::pair<RunStatus, const char*>, 5> kWords{{
    {RunStatus::Running, "running"},
    {RunStatus::Finished, "finished"},
    {RunStatus::Stopped, "stopped"},
    {RunStatus::Failed, "failed"},
    {RunStatus::Interrupted, "interrupted"},
}};

}  // namespace

std::string RunStatusWord(RunStatus status) {
  for (const auto& [value, word] : kWords)
    if (value == status) return word;
  return "";
}

std::optional<RunStatus> RunStatusFromWord(const std::string& word) {
  for (const auto& [value, text] : kWords)
    if (word == text) return value;
  return std::nullopt;
}

bool IsDataLine(const std::string& line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const char c = line[first];
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

std::string CurrentHistoryTime() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto milliseconds = duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
  std::array<char, 8> fraction{};
  std::snprintf(fraction.data(), fraction.size(), ".%03dZ", static_cast<int>(milliseconds.count()));
  return std::string(text.data(), length) + fraction.data();
}

}  // namespace semitest
