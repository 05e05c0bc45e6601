#include "cli/run_cli.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/core/app_messages.h"
#include "app/core/command_line.h"
#include "app/core/port_operations.h"
#include "app/core/wait_time.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/headless_host.h"
#include "cli/headless_range_view.h"
#include "cli/interrupt.h"
#include "cli/listing_output.h"
#include "cli/live_output.h"
#include "cli/measure_kinds.h"
#include "cli/selfcheck_command.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/tracing_controller.h"
#include "measure/core/clock.h"
#include "measure/core/generated_at.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "semitest_version.h"
#include "sim/device_catalog.h"
#include "sim/instrument_choice.h"
#include "sim/simulated_instrument.h"

namespace semitest {
namespace {

// The periodic read-back does not exist without a main window.
class NoTimer : public MeasurementTimer {
 public:
  void SetEnabled(bool) override {}
};

// Exit: the port is closed on every way out of a run, errors included. This
// is the one place the runner closes it.
class ExitOnLeave {
 public:
  ExitOnLeave(Controller& controller, InstrumentState& state)
      : controller_(controller), state_(state) {}
  ~ExitOnLeave() { ClosePortIfOpen(controller_, state_); }
  ExitOnLeave(const ExitOnLeave&) = delete;
  ExitOnLeave& operator=(const ExitOnLeave&) = delete;

 private:
  Controller& controller_;
  InstrumentState& state_;
};

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// A measurement as the command line asks for it, checked before the
// instrument is touched.
struct RunRequest {
  DeviceType type{};
  ParameterTextMap texts;  // the dialog's start-up texts with the --set overrides
  std::string device;      // the simulated device at the terminals
};

// Whether two file names lead to the same file, existing or about to be made.
bool NameTheSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path canonicalA = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return false;
  const fs::path canonicalB = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && canonicalA == canonicalB;
}

bool FolderOfFileExists(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

// Throws UsageError.
ParameterTextMap DialogTexts(const DialogDefinition& definition, const CliOptions& options) {
  ParameterTextMap texts;
  for (const ParameterBoxDefinition& box : definition.boxes)
    texts[box.controlName] = box.defaultText;
  for (const auto& [name, text] : options.sets) {
    if (definition.Box(name) == nullptr) {
      throw UsageError("the " + options.kind + " dialog has no box '" + name +
                       "'; valid names: " + JoinNames(definition.BoxNames()));
    }
    texts[name] = text;
  }
  return texts;
}

// Parse: what to measure, with which texts, on which device. Throws UsageError.
RunRequest ParseRequest(const CliOptions& options) {
  RunRequest request;
  const std::optional<DeviceType> type = DeviceTypeOfKind(options.kind);
  if (!type) throw UsageError("unknown KIND '" + options.kind + "'; one of: " + KindList());
  request.type = *type;
  const DialogDefinition* dialog = DialogDefinitionFor(*type);
  if (dialog == nullptr || !SweepExists(*type))
    throw UsageError("the " + options.kind + " measurement is not available yet");
  request.texts = DialogTexts(*dialog, options);

  std::string reason;
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, &reason);
  if (!choice) throw UsageError("--instrument: " + reason);
  request.device = choice->device.empty() ? DeviceForDeviceType(MenuIndex(*type)) : choice->device;

  if (!options.outputFile.empty() && !FolderOfFileExists(options.outputFile))
    throw UsageError("-o: the folder of " + options.outputFile + " does not exist");
  if (!options.outputFile.empty() && !options.traceFile.empty() &&
      NameTheSameFile(options.outputFile, options.traceFile))
    throw UsageError("--trace and -o name the same file, " + options.outputFile);
  return request;
}

// What a run leaves for the report.
struct RunOutcome {
  int status = kCliFinished;  // finished, stopped, not a number or port not opened
  std::vector<std::string> listing;
  bool listingFailed = false;  // standard output stopped taking the lines
};

// Run: program start, Port Open, the ranges, START Measure, Exit.
RunOutcome RunMeasurement(const RunRequest& request, const CliOptions& options,
                          Controller& controller, std::ostream& out, std::ostream& err,
                          const CliHooks& hooks) {
  RunOutcome outcome;

  // Program start.
  InstrumentState state;
  state.WaitTime = controller.GetWaitTime(500);
  if (options.waitTime) {
    try {
      state.WaitTime = WaitTimeFromText(*options.waitTime, state.WaitTime);
    } catch (const ConversionError& e) {
      throw UsageError(std::string("--wait-time: ") + e.what());
    }
  }

  // Port Open.
  if (OpenPort(controller, state, options.port) == PortOpenOutcome::Failed) {
    err << "message: " << messages::kPortNotOpen << '\n';
    outcome.status = kCliPortNotOpened;
    return outcome;
  }
  const ExitOnLeave exit(controller, state);

  LiveOutput live(options.outputFile.empty() ? &out : nullptr, err, hooks.progressLine);
  HeadlessHost host(state, err, hooks.generatedAt ? hooks.generatedAt : CurrentGeneratedAtText);
  host.SetLiveOutput(&live);
  host.SetEventHandler([&] {
    if (hooks.interruptRequested && hooks.interruptRequested()) state.StopRequested = true;
    if (options.stopAtWait != 0 && host.WaitsStarted() == options.stopAtWait)
      state.StopRequested = true;
    // Nobody reads the listing any more: no point measuring on.
    if (live.ListingFailed()) state.StopRequested = true;
  });

  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  SteadyClock steadyClock;
  VirtualClock virtualClock;
  Clock& clock =
      options.virtualTime ? static_cast<Clock&>(virtualClock) : static_cast<Clock&>(steadyClock);
  ParameterTextMap parameters = request.texts;  // a sweep may write a box back
  SweepContext context{controller, state, host, clock, parameters};
  NoTimer timer;
  try {
    StartMeasure(context, request.type, options.ch1Range, options.ch2Range, timer);
    outcome.status = state.StopRequested ? kCliStopped : kCliFinished;
  } catch (const ConversionError& e) {
    host.ShowMessage(e.what());
    outcome.status = kCliNotANumber;
  }
  live.Finish();
  outcome.listing = host.Listing();
  outcome.listingFailed = live.ListingFailed();
  return outcome;
}

// The trace is read by tools outside the program: one that could not be
// written in full is a failure, not a finished run.
bool TraceKept(std::ofstream& traceFile, const std::string& path, std::ostream& err) {
  if (!traceFile.is_open()) return true;
  traceFile.flush();
  if (traceFile) return true;
  err << "semitest-cli: could not write the trace to " << path << '\n';
  return false;
}

// Report: the listing file of a run that measured, and the exit status.
int Report(const CliOptions& options, const RunOutcome& outcome, bool traceKept, std::ostream& out,
           std::ostream& err) {
  int status = outcome.status;
  if (outcome.listingFailed) {
    err << "semitest-cli: could not write the listing to standard output\n";
    status = kCliFailed;
  } else if (!options.outputFile.empty() && (status == kCliFinished || status == kCliStopped)) {
    status = WriteListing(outcome.listing, options.outputFile, out, err, status);
  }
  // A run that measured needs its trace in full; one that never measured
  // keeps the status that says why.
  const bool measured = outcome.status == kCliFinished || outcome.status == kCliStopped;
  return traceKept || !measured ? status : kCliFailed;
}

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CliHooks& hooks) {
  if (IsSelfCheckCommand(args)) return RunSelfCheckCommand(args, out, err, hooks);
  const CliOptions options = ParseCliOptions(args);
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }
  if (options.version) {
    out << "semitest-cli " << kVersion << '\n';
    return kCliFinished;
  }
  const RunRequest request = ParseRequest(options);

  SimulatedInstrument instrument;
  instrument.SetOffsetsAndGainErrors(options.simErrors);
  if (!instrument.SetDevice(request.device))
    throw UsageError("--instrument: no simulated device '" + request.device + "'");
  std::ofstream traceFile;
  std::optional<TracingController> tracing;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!traceFile) throw UsageError("--trace: cannot write " + options.traceFile);
    tracing.emplace(instrument, traceFile);
  }
  Controller& controller =
      tracing ? static_cast<Controller&>(*tracing) : static_cast<Controller&>(instrument);

  const RunOutcome outcome = RunMeasurement(request, options, controller, out, err, hooks);
  const bool traceKept = TraceKept(traceFile, options.traceFile, err);
  return Report(options, outcome, traceKept, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliHooks& hooks) {
  try {
    return RunCliUnguarded(args, out, err, hooks);
  } catch (const UsageError& e) {
    err << "semitest-cli: " << e.what() << "\nsee semitest-cli --help\n";
    return kCliUsageError;
  } catch (const std::exception& e) {
    // The port has been closed on the way out.
    err << "semitest-cli: " << e.what() << '\n';
    return kCliFailed;
  }
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  InstallInterruptHandler();
  IgnoreBrokenPipes();
  CliHooks hooks;
  hooks.interruptRequested = InterruptRequested;
  hooks.progressLine = isatty(STDERR_FILENO) == 1;
  return RunCli(args, out, err, hooks);
}

}  // namespace semitest
