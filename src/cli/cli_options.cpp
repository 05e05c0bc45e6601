#include "cli/cli_options.h"

#include <charconv>
#include <string_view>

#include "app/core/box_quantities.h"
#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "cli/sweep_option_flags.h"

namespace semitest {
namespace {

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

// "WIDTHxHEIGHT".
void ParsePlotSize(const std::string& text, CliOptions& options) {
  const std::size_t x = text.find('x');
  const auto side = [&](std::string_view digits, int& value) {
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    return !digits.empty() && ec == std::errc() && ptr == end && value >= kPlotSideMinimum &&
           value <= kPlotSideMaximum;
  };
  const std::string_view whole = text;
  if (x == std::string::npos || !side(whole.substr(0, x), options.plotWidth) ||
      !side(whole.substr(x + 1), options.plotHeight)) {
    throw UsageError("--plot-size needs WIDTHxHEIGHT, each a whole number from " +
                     std::to_string(kPlotSideMinimum) + " to " + std::to_string(kPlotSideMaximum) +
                     ", not '" + text + "'");
  }
}

bool ParseAnswer(std::string_view option, const std::string& text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  throw UsageError(std::string(option) + " needs yes or no, not '" + text + "'");
}

CliCommand CommandNamed(const std::string& word) {
  if (word == "measure") return CliCommand::Measure;
  if (word == "selfcheck") return CliCommand::SelfCheck;
  return CliCommand::None;
}

std::string CommandWord(CliCommand command) {
  switch (command) {
    case CliCommand::Measure:
      return "measure";
    case CliCommand::SelfCheck:
      return "selfcheck";
    case CliCommand::None:
      break;
  }
  return "";
}

// The command an option belongs to; None for the options every command takes.
CliCommand CommandTaking(const std::string& option) {
  if (option == "--set" || option == "--plot" || option == "--csv" || option == "--plot-size" ||
      option == "--extract" || option == "--setup" || option == "--kind" ||
      IsBoxOptionName(option) || IsSweepOptionFlag(option))
    return CliCommand::Measure;
  if (option == "--phase1" || option == "--phase2") return CliCommand::SelfCheck;
  return CliCommand::None;
}

// An option of one command, read once the command word is known (it may come
// after the option).
struct CommandOption {
  std::string name;
  std::string value;
};

void ApplyCommandOption(const CommandOption& option, CliCommand command, CliOptions& options) {
  const CliCommand owner = CommandTaking(option.name);
  if (command != CliCommand::None && command != owner) {
    throw UsageError(option.name + " is an option of " + CommandWord(owner) + ", not " +
                     CommandWord(command));
  }
  if (option.name == "--set") {
    options.sets.push_back(ParseBoxSetting(option.value));
  } else if (IsBoxOptionName(option.name)) {
    options.boxValues.push_back({option.name, option.value, options.sets.size()});
  } else if (option.name == "--setup") {
    if (option.value.empty()) throw UsageError("--setup needs a file name");
    options.setupFile = option.value;
  } else if (option.name == "--kind") {
    if (option.value.empty()) throw UsageError("--kind needs a KIND");
    options.kind = option.value;
  } else if (option.name == "--plot" || option.name == "--csv") {
    if (option.value.empty()) throw UsageError(option.name + " needs a file name");
    (option.name == "--plot" ? options.plotFile : options.csvFile) = option.value;
  } else if (option.name == "--extract") {
    if (option.value.empty()) throw UsageError("--extract needs a file name");
    options.extractFile = option.value;
  } else if (IsSweepOptionFlag(option.name)) {
    ApplySweepOptionFlag(option.name, option.value, options.sweepOptions);
    options.sweepOptionFlags.emplace_back(option.name, option.value);
  } else if (option.name == "--plot-size") {
    ParsePlotSize(option.value, options);
  } else if (option.name == "--phase1") {
    options.phase1 = ParseAnswer(option.name, option.value);
  } else if (option.name == "--phase2") {
    options.phase2 = ParseAnswer(option.name, option.value);
  }
}

// The command word and what follows it. Throws UsageError.
void ApplyPositional(const std::vector<std::string>& positional, CliOptions& options) {
  if (positional.empty()) throw UsageError("no command given");
  options.command = CommandNamed(positional[0]);
  std::size_t taken = 1;
  switch (options.command) {
    case CliCommand::None:
      throw UsageError("unknown command '" + positional[0] + "'");
    case CliCommand::Measure:
      if (positional.size() < 2) {
        // The KIND may come from --kind or the setup file.
        if (options.kind.empty() && options.setupFile.empty())
          throw UsageError("measure needs a KIND");
        break;
      }
      if (!options.kind.empty() && options.kind != positional[1]) {
        throw UsageError("measure " + positional[1] + " and --kind " + options.kind +
                         " name two kinds");
      }
      options.kind = positional[1];
      taken = 2;
      break;
    case CliCommand::SelfCheck:
      break;
  }
  if (positional.size() > taken)
    throw UsageError("unexpected argument '" + positional[taken] + "'");
}

}  // namespace

CliOptions ParseCliOptions(const std::vector<std::string>& args) {
  CliOptions options;
  std::vector<std::string> positional;
  std::vector<CommandOption> commandOptions;
  ArgumentReader reader(args);
  while (reader.Next()) {
    const std::string name = reader.Name();
    auto value = [&] { return reader.Value(); };
    auto noValue = [&] { reader.NoValue(); };

    if (name == "--help" || name == "-h") {
      noValue();
      options.help = true;
    } else if (name == "--version") {
      noValue();
      options.version = true;
    } else if (IsSweepOptionFlag(name) && !SweepOptionFlagTakesValue(name)) {
      noValue();
      commandOptions.push_back({name, ""});
    } else if (CommandTaking(name) != CliCommand::None) {
      commandOptions.push_back({name, value()});
    } else if (name == "--ch1-range") {
      options.ch1Range = ParseCH1RangeOption(name, value());
      options.ch1RangeGiven = true;
    } else if (name == "--ch2-range") {
      options.ch2Range = ParseCH2RangeOption(name, value());
      options.ch2RangeGiven = true;
    } else if (name == "--instrument") {
      options.instrument = value();
    } else if (name == "--sim-errors") {
      noValue();
      options.simErrors = true;
    } else if (name == "--sim-noise") {
      options.simNoise = ParseSimNoise(name, value());
    } else if (name == "--sim-seed") {
      options.simSeed = ParseSimSeed(name, value());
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
      options.stopAtWait = ParseWholeNumberIn(name, value(), 1, 2147483647);
    } else if (name == "--trace") {
      options.traceFile = value();
      if (options.traceFile.empty()) throw UsageError("--trace needs a file name");
    } else if (name == "--no-history") {
      noValue();
      options.noHistory = true;
    } else if (name == "--history-db") {
      options.historyDb = value();
      if (options.historyDb.empty()) throw UsageError("--history-db needs a file name");
    } else if (name == "--label") {
      options.label = value();
    } else if (name == "--note") {
      options.note = value();
    } else if (name == "--language") {
      options.language = ParseLanguageOption(value());
    } else if (name == "-o") {
      options.outputFile = value();
      if (options.outputFile.empty()) throw UsageError("-o needs a file name");
    } else if (name.size() > 1 && name.front() == '-') {
      const bool selfCheck =
          !positional.empty() && CommandNamed(positional[0]) == CliCommand::SelfCheck;
      throw UsageError("unknown option " + name + (selfCheck ? " for selfcheck" : ""));
    } else {
      positional.push_back(name);
    }
  }
  const CliCommand command =
      positional.empty() ? CliCommand::None : CommandNamed(positional.front());
  for (const CommandOption& option : commandOptions) ApplyCommandOption(option, command, options);
  if (options.help || options.version) return options;
  ApplyPositional(positional, options);
  return options;
}

}  // namespace semitest
