#include "cli/cli_options.h"

#include <charconv>
#include <string_view>

#include "app/core/app_options.h"

namespace semitest {
namespace {

int ParseIndex(std::string_view option, const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < lowest || value > highest) {
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'");
  }
  return value;
}

void RequireWholeNumber(std::string_view option, const std::string& text) {
  long long value = 0;
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (digits.empty() || ec != std::errc() || ptr != end || value > 2147483647) {
    throw UsageError(std::string(option) + " needs a whole number, not '" + text + "'");
  }
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      const std::size_t equals = name.find('=');
      if (equals != std::string::npos) {
        inlineValue = name.substr(equals + 1);
        name.resize(equals);
      }
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      return args[++i];
    };
    auto noValue = [&] {
      if (inlineValue) throw UsageError(name + " takes no value");
    };

    if (name == "--help" || name == "-h") {
      noValue();
      options.help = true;
    } else if (name == "--set") {
      const std::string assignment = value();
      const std::size_t equals = assignment.find('=');
      if (equals == std::string::npos || equals == 0) {
        throw UsageError("--set needs NAME=TEXT, not '" + assignment + "'");
      }
      // A dialog box holds one line; a line break here (say a CR LF file read
      // into the TEXT) would also split the message line that reports it.
      if (assignment.find_first_of("\r\n") != std::string::npos) {
        throw UsageError("--set " + assignment.substr(0, equals) +
                         ": the TEXT holds a line break; a dialog box holds one line");
      }
      options.sets.emplace_back(assignment.substr(0, equals), assignment.substr(equals + 1));
    } else if (name == "--ch1-range") {
      options.ch1Range = ParseIndex(name, value(), 0, 15);
    } else if (name == "--ch2-range") {
      options.ch2Range = ParseIndex(name, value(), 0, 7);
    } else if (name == "--instrument") {
      options.instrument = value();
    } else if (name == "--port") {
      options.port = value();
      // The trace has one line per call.
      if (options.port.find_first_of("\r\n") != std::string::npos) {
        throw UsageError("--port: the name holds a line break");
      }
    } else if (name == "--wait-time") {
      options.waitTime = value();
      RequireWholeNumber(name, *options.waitTime);
    } else if (name == "--virtual-time") {
      noValue();
      options.virtualTime = true;
    } else if (name == "--stop-at-wait") {
      options.stopAtWait = ParseIndex(name, value(), 1, 2147483647);
    } else if (name == "--trace") {
      options.traceFile = value();
      if (options.traceFile.empty()) throw UsageError("--trace needs a file name");
    } else if (name == "-o") {
      options.outputFile = value();
      if (options.outputFile.empty()) throw UsageError("-o needs a file name");
    } else if (name == "--plot" || name == "--csv") {
      std::string& file = name == "--plot" ? options.plotFile : options.csvFile;
      file = value();
      if (file.empty()) throw UsageError(name + " needs a file name");
    } else if (name.size() > 1 && name.front() == '-') {
      throw UsageError("unknown option " + name);
    } else {
      positional.push_back(name);
    }
  }
  if (options.help) return options;
  if (positional.empty()) throw UsageError("no command given");
  if (positional[0] != "measure") throw UsageError("unknown command '" + positional[0] + "'");
  if (positional.size() < 2) throw UsageError("measure needs a KIND");
  if (positional.size() > 2) throw UsageError("unexpected argument '" + positional[2] + "'");
  options.kind = positional[1];
  return options;
}

}  // namespace semitest
