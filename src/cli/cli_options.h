#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace semitest {

struct CliOptions {
  bool help = false;
  bool version = false;
  std::string kind;
  std::vector<std::pair<std::string, std::string>> sets;  // in command-line order
  int ch1Range = 0;
  int ch2Range = 0;
  std::string instrument;  // empty: the simulator with the kind's device
  bool simErrors = false;  // the simulator's fixed offsets and gain errors
  std::string port = "COM1";
  std::optional<std::string> waitTime;  // an integer text
  bool virtualTime = false;
  int stopAtWait = 0;  // 0: no STOP request
  std::string traceFile;
  std::string outputFile;
};

// The arguments after the program name. "--name value" and "--name=value" are
// both accepted. Throws UsageError (app/core/command_line.h).
CliOptions ParseCliOptions(const std::vector<std::string>& args);

}  // namespace semitest
