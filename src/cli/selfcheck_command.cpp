#include "cli/selfcheck_command.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "app/core/app_messages.h"
#include "app/core/app_options.h"
#include "app/core/port_operations.h"
#include "app/core/self_check.h"
#include "app/core/wait_time.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/headless_range_view.h"
#include "cli/headless_self_check_host.h"
#include "cli/listing_output.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/tracing_controller.h"
#include "measure/core/clock.h"
#include "sim/instrument_choice.h"
#include "sim/simulated_instrument.h"

namespace semitest {
namespace {

constexpr const char kCommand[] = "selfcheck";

bool TakesValue(std::string_view option) {
  for (const char* name :
       {"--set", "--ch1-range", "--ch2-range", "--instrument", "--port", "--wait-time",
        "--stop-at-wait", "--trace", "-o", "--phase1", "--phase2"}) {
    if (option == name) return true;
  }
  return false;
}

int ParseNumber(std::string_view option, const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < lowest || value > highest) {
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'");
  }
  return value;
}

bool ParseAnswer(std::string_view option, const std::string& text) {
  if (text == "yes") return true;
  if (text == "no") return false;
  throw UsageError(std::string(option) + " needs yes or no, not '" + text + "'");
}

int Usage(std::ostream& err, const std::string& reason) {
  err << "semitest-cli: " << reason << "\nsee semitest-cli --help\n";
  return kCliUsageError;
}

bool FolderOfFileExists(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path first = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return false;
  const fs::path second = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && first == second;
}

bool TraceWritten(std::ofstream& trace, const std::string& path, std::ostream& err) {
  if (!trace.is_open()) return true;
  trace.flush();
  if (trace) return true;
  err << "semitest-cli: could not write the trace to " << path << '\n';
  return false;
}

// Exit closes the port on every way out.
struct CloseOnLeave {
  Controller& controller;
  InstrumentState& state;
  ~CloseOnLeave() { ClosePortIfOpen(controller, state); }
};

}  // namespace

bool IsSelfCheckCommand(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() > 1 && arg.front() == '-') {
      if (arg.find('=') == std::string::npos && TakesValue(arg)) ++i;
      continue;
    }
    return arg == kCommand;
  }
  return false;
}

SelfCheckOptions ParseSelfCheckOptions(const std::vector<std::string>& args) {
  SelfCheckOptions options;
  bool commandSeen = false;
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
    } else if (name == "--phase1") {
      options.phase1 = ParseAnswer(name, value());
    } else if (name == "--phase2") {
      options.phase2 = ParseAnswer(name, value());
    } else if (name == "--ch1-range") {
      options.ch1Range = ParseNumber(name, value(), 0, 15);
    } else if (name == "--ch2-range") {
      options.ch2Range = ParseNumber(name, value(), 0, 7);
    } else if (name == "--instrument") {
      options.instrument = value();
    } else if (name == "--sim-errors") {
      noValue();
      options.simErrors = true;
    } else if (name == "--port") {
      options.port = value();
      if (options.port.find_first_of("\r\n") != std::string::npos)
        throw UsageError("--port: the name holds a line break");
    } else if (name == "--wait-time") {
      options.waitTime = value();
    } else if (name == "--virtual-time") {
      noValue();
      options.virtualTime = true;
    } else if (name == "--stop-at-wait") {
      options.stopAtWait = ParseNumber(name, value(), 1, 2147483647);
    } else if (name == "--trace") {
      options.traceFile = value();
      if (options.traceFile.empty()) throw UsageError("--trace needs a file name");
    } else if (name == "-o") {
      options.outputFile = value();
      if (options.outputFile.empty()) throw UsageError("-o needs a file name");
    } else if (name.size() > 1 && name.front() == '-') {
      throw UsageError("unknown option " + name + " for selfcheck");
    } else if (name == kCommand && !commandSeen) {
      commandSeen = true;
    } else {
      throw UsageError("unexpected argument '" + name + "'");
    }
  }
  if (!commandSeen && !options.help) throw UsageError("no command given");
  return options;
}

int RunSelfCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                        const CliHooks& hooks) {
  SelfCheckOptions options;
  try {
    options = ParseSelfCheckOptions(args);
  } catch (const UsageError& e) {
    return Usage(err, e.what());
  }
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }

  std::string reason;
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, &reason);
  if (!choice) return Usage(err, "--instrument: " + reason);
  SimulatedInstrument instrument;
  // Without a device the simulator is wired as the questions ask.
  const bool followOperator = choice->device.empty();
  const std::string startDevice = followOperator ? instrument.DeviceName() : choice->device;
  if (!instrument.SetDevice(startDevice))
    return Usage(err, "--instrument: no simulated device '" + startDevice + "'");
  instrument.SetOffsetsAndGainErrors(options.simErrors);

  if (!options.outputFile.empty() && !FolderOfFileExists(options.outputFile))
    return Usage(err, "-o: the folder of " + options.outputFile + " does not exist");
  if (!options.outputFile.empty() && !options.traceFile.empty() &&
      SameFile(options.outputFile, options.traceFile))
    return Usage(err, "--trace and -o name the same file, " + options.outputFile);
  std::ofstream traceFile;
  std::optional<TracingController> tracing;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!traceFile) return Usage(err, "--trace: cannot write " + options.traceFile);
    tracing.emplace(instrument, traceFile);
  }
  Controller& controller =
      tracing ? static_cast<Controller&>(*tracing) : static_cast<Controller&>(instrument);

  // Program start.
  InstrumentState state;
  state.WaitTime = controller.GetWaitTime(500);
  if (options.waitTime) {
    try {
      state.WaitTime = WaitTimeFromText(*options.waitTime, state.WaitTime);
    } catch (const ConversionError& e) {
      return Usage(err, std::string("--wait-time: ") + e.what());
    }
  }

  // Port Open.
  if (OpenPort(controller, state, options.port) == PortOpenOutcome::Failed) {
    err << "message: " << messages::kPortNotOpen << '\n';
    TraceWritten(traceFile, options.traceFile, err);
    return kCliPortNotOpened;
  }
  CloseOnLeave exit{controller, state};

  // The Range Setting dialog's selection, applied as its SET Range applies it.
  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  HeadlessSelfCheckHost host({options.phase1, options.phase2}, err);
  host.SelectCH1Range(options.ch1Range);
  host.SelectCH2Range(options.ch2Range);
  host.SetRangeApplier([&](int ch1, int ch2) { ApplyRangeSelection(state, ch1, ch2, rangeView); });
  host.SetEventHandler([&] {
    if (hooks.interruptRequested && hooks.interruptRequested()) state.StopRequested = true;
    if (options.stopAtWait != 0 && host.WaitsStarted() == options.stopAtWait)
      state.StopRequested = true;
  });
  if (followOperator) {
    host.SetPhaseHandler([&](SelfCheckPhase phase) {
      switch (phase) {
        case SelfCheckPhase::OpenOutputs:
          instrument.SetDevice("open");
          break;
        case SelfCheckPhase::ShortedOutputs:
          instrument.SetDevice("short");
          break;
        case SelfCheckPhase::None:
          instrument.SetDevice(startDevice);
          break;
      }
    });
  }

  // Check Offset.
  SteadyClock steadyClock;
  VirtualClock virtualClock;
  Clock& clock =
      options.virtualTime ? static_cast<Clock&>(virtualClock) : static_cast<Clock&>(steadyClock);
  SelfCheckTables tables;
  SelfCheckContext context{controller, state, host, clock, tables};
  SelfCheckOutcome outcome;
  state.PortData = SelfCal(context, state.PortHandle, state.WaitTime, state.PortData, &outcome);

  ClosePortIfOpen(controller, state);
  const bool traceWritten = TraceWritten(traceFile, options.traceFile, err);
  const int status = WriteListing(host.Listing(), options.outputFile, out, err,
                                  outcome.AnyPhaseStopped() ? kCliStopped : kCliFinished);
  return traceWritten ? status : kCliFailed;
}

}  // namespace semitest
