#include "cli/run_cli.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/core/app_messages.h"
#include "app/core/app_options.h"
#include "app/core/port_operations.h"
#include "app/core/wait_time.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/headless_host.h"
#include "cli/headless_range_view.h"
#include "cli/interrupt.h"
#include "cli/listing_output.h"
#include "cli/local_time_text.h"
#include "cli/measure_kinds.h"
#include "link/core/comma_list.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/tracing_controller.h"
#include "measure/core/clock.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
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

// Exit: the port is closed on every way out of a run, errors included.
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

int UsageFailure(std::ostream& err, const std::string& reason) {
  err << "semitest-cli: " << reason << '\n';
  return kCliUsageError;
}

// The dialog's start-up texts with the --set overrides; nullopt (after the
// message) for a name the dialog does not have.
std::optional<ParameterTextMap> DialogTexts(const DialogDefinition& definition,
                                            const CliOptions& options, std::ostream& err) {
  ParameterTextMap texts;
  for (const ParameterBoxDefinition& box : definition.boxes)
    texts[box.controlName] = box.defaultText;
  for (const auto& [name, text] : options.sets) {
    if (definition.Box(name) == nullptr) {
      UsageFailure(err, "the " + options.kind + " dialog has no box '" + name +
                            "'; valid names: " + CommaList(definition.BoxNames()));
      return std::nullopt;
    }
    texts[name] = text;
  }
  return texts;
}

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

// The trace is read by tools outside the program: one that could not be
// written in full is a failure, not a finished run.
bool TraceKept(std::ofstream& traceFile, const std::string& path, std::ostream& err) {
  if (!traceFile.is_open()) return true;
  traceFile.flush();
  if (traceFile) return true;
  err << "semitest-cli: could not write the trace to " << path << '\n';
  return false;
}

bool FolderOfFileExists(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CliHooks& hooks) {
  CliOptions options;
  try {
    options = ParseCliOptions(args);
  } catch (const UsageError& e) {
    err << "semitest-cli: " << e.what() << '\n' << kCliUsage;
    return kCliUsageError;
  }
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }

  const std::optional<DeviceType> type = DeviceTypeOfKind(options.kind);
  if (!type) {
    return UsageFailure(err, "unknown KIND '" + options.kind + "'; one of: " + KindList());
  }
  const DialogDefinition* dialog = DialogDefinitionFor(*type);
  if (dialog == nullptr || !SweepExists(*type)) {
    return UsageFailure(err, "the " + options.kind + " measurement is not available yet");
  }
  std::optional<ParameterTextMap> texts = DialogTexts(*dialog, options, err);
  if (!texts) return kCliUsageError;

  std::string reason;
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, &reason);
  if (!choice) return UsageFailure(err, "--instrument: " + reason);
  SimulatedInstrument instrument;
  const std::string device =
      choice->device.empty() ? DeviceForDeviceType(MenuIndex(*type)) : choice->device;
  if (!instrument.SetDevice(device)) {
    return UsageFailure(err, "--instrument: no simulated device '" + device + "'");
  }

  if (!options.outputFile.empty() && !FolderOfFileExists(options.outputFile)) {
    return UsageFailure(err, "-o: the folder of " + options.outputFile + " does not exist");
  }
  if (!options.outputFile.empty() && !options.traceFile.empty() &&
      NameTheSameFile(options.outputFile, options.traceFile)) {
    return UsageFailure(err, "--trace and -o name the same file, " + options.outputFile);
  }
  std::ofstream traceFile;
  std::optional<TracingController> tracing;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!traceFile) return UsageFailure(err, "--trace: cannot write " + options.traceFile);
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
      return UsageFailure(err, std::string("--wait-time: ") + e.what());
    }
  }

  // Port Open.
  if (OpenPort(controller, state, options.port) == PortOpenOutcome::Failed) {
    err << "message: " << messages::kPortNotOpen << '\n';
    TraceKept(traceFile, options.traceFile, err);
    return kCliPortNotOpened;
  }
  ExitOnLeave exit(controller, state);

  HeadlessHost host(state, err, hooks.generatedAt ? hooks.generatedAt : LocalGeneratedAtText);
  host.SetEventHandler([&] {
    if (hooks.interruptRequested && hooks.interruptRequested()) state.StopRequested = true;
    if (options.stopAtWait != 0 && host.WaitsStarted() == options.stopAtWait)
      state.StopRequested = true;
  });

  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  SteadyClock steadyClock;
  VirtualClock virtualClock;
  Clock& clock =
      options.virtualTime ? static_cast<Clock&>(virtualClock) : static_cast<Clock&>(steadyClock);
  SweepContext context{controller, state, host, clock, *texts};
  NoTimer timer;
  try {
    StartMeasure(context, *type, options.ch1Range, options.ch2Range, timer);
  } catch (const ConversionError& e) {
    host.ShowMessage(e.what());
    ClosePortIfOpen(controller, state);
    TraceKept(traceFile, options.traceFile, err);
    return kCliNotANumber;
  }
  const bool stopped = state.StopRequested;

  ClosePortIfOpen(controller, state);
  const bool traceKept = TraceKept(traceFile, options.traceFile, err);
  const int status = WriteListing(host.Listing(), options.outputFile, out, err,
                                  stopped ? kCliStopped : kCliFinished);
  return traceKept ? status : kCliFailed;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliHooks& hooks) {
  try {
    return RunCliUnguarded(args, out, err, hooks);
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
  return RunCli(args, out, err, hooks);
}

}  // namespace semitest
