#include "cli/run_cli.h"

#include <unistd.h>

#include <map>
#include <optional>

#include "app/core/command_line.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/headless_host.h"
#include "cli/headless_range_view.h"
#include "cli/interrupt.h"
#include "cli/listing_output.h"
#include "cli/live_output.h"
#include "cli/measure_kinds.h"
#include "cli/plot_output.h"
#include "cli/selfcheck_command.h"
#include "link/core/comma_list.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "measure/core/generated_at.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "semitest_version.h"
#include "sim/device_catalog.h"

namespace semitest {
namespace {

// The periodic read-back does not exist without a main window.
class NoTimer : public MeasurementTimer {
 public:
  void SetEnabled(bool) override {}
};

// A measurement as the command line asks for it, checked before the
// instrument is touched.
struct RunRequest {
  DeviceType type{};
  ParameterTextMap texts;  // the dialog's start-up texts with the --set overrides
};

// Throws UsageError.
ParameterTextMap DialogTexts(const DialogDefinition& definition, const CliOptions& options) {
  ParameterTextMap texts;
  for (const ParameterBoxDefinition& box : definition.boxes)
    texts[box.controlName] = box.defaultText;
  for (const auto& [name, text] : options.sets) {
    if (definition.Box(name) == nullptr) {
      throw UsageError("the " + options.kind + " dialog has no box '" + name +
                       "'; valid names: " + CommaList(definition.BoxNames()));
    }
    texts[name] = text;
  }
  return texts;
}

// Parse: what to measure, with which texts. Throws UsageError.
RunRequest ParseRequest(const CliOptions& options) {
  RunRequest request;
  const std::optional<DeviceType> type = DeviceTypeOfKind(options.kind);
  if (!type) throw UsageError("unknown KIND '" + options.kind + "'; one of: " + KindList());
  request.type = *type;
  const DialogDefinition* dialog = DialogDefinitionFor(*type);
  if (dialog == nullptr)
    throw UsageError("the " + options.kind + " measurement is not available yet");
  request.texts = DialogTexts(*dialog, options);
  return request;
}

// What a run leaves for the report.
struct RunOutcome {
  int status = kCliFinished;  // finished, stopped, not a number or port not opened
  std::vector<std::string> listing;
  bool listingFailed = false;  // standard output stopped taking the lines
};

// Run: program start, Port Open, the ranges, START Measure. Exit is the
// session's.
RunOutcome RunMeasurement(const RunRequest& request, const CliOptions& options, CliSession& session,
                          std::ostream& out, std::ostream& err, const CliHooks& hooks) {
  RunOutcome outcome;
  if (!session.Start(err)) {
    outcome.status = kCliPortNotOpened;
    return outcome;
  }
  InstrumentState& state = session.State();

  LiveOutput live(options.outputFile.empty() ? &out : nullptr, err, hooks.progressLine);
  HeadlessHost host(state, err, hooks.generatedAt ? hooks.generatedAt : CurrentGeneratedAtText);
  host.SetLiveOutput(&live);
  host.SetEventHandler([&] {
    if (session.StopWanted(host.WaitsStarted(), hooks)) state.StopRequested = true;
    // Nobody reads the listing any more: no point measuring on.
    if (live.ListingFailed()) state.StopRequested = true;
  });

  host.SetRangeSelections(options.ch1Range, options.ch2Range);
  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  ParameterTextMap parameters = request.texts;  // a sweep may write a box back
  SweepContext context{session.Control(), state, host, session.WaitClock(), parameters};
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

int RunMeasureCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                      const CliHooks& hooks) {
  const RunRequest request = ParseRequest(options);
  if (const auto problem =
          PlotOptionsProblem(options.plotFile, options.csvFile,
                             {options.outputFile, options.traceFile}, bool(hooks.writePlot))) {
    throw UsageError(*problem);
  }
  CliSession session(options, MatchingSimulatedDevice(request.type, request.texts));
  const RunOutcome outcome = RunMeasurement(request, options, session, out, err, hooks);
  const bool traceKept = session.Finish(err);
  const int status = Report(options, outcome, traceKept, out, err);
  const bool measured = outcome.status == kCliFinished || outcome.status == kCliStopped;
  if (!measured) return status;
  const bool plotsKept =
      WritePlotOutputs(outcome.listing, ListingContext{options.ch1Range, options.ch2Range},
                       options.plotFile, options.csvFile, hooks.writePlot, err);
  return plotsKept ? status : kCliFailed;
}

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CliHooks& hooks) {
  const CliOptions options = ParseCliOptions(args);
  if (options.help) {
    out << CliHelpText();
    return kCliFinished;
  }
  if (options.version) {
    out << "semitest-cli " << kVersion << '\n';
    return kCliFinished;
  }
  if (options.command == CliCommand::SelfCheck)
    return RunSelfCheckCommand(options, out, err, hooks);
  return RunMeasureCommand(options, out, err, hooks);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliHooks& hooks) {
  try {
    return RunCliUnguarded(args, out, err, hooks);
  } catch (const UsageError& e) {
    err << "semitest-cli: " << e.what() << "\nsee semitest-cli --help\n";
    return kCliUsageError;
  } catch (const ControllerLibraryError& e) {
    err << "semitest-cli: " << e.what() << '\n';
    return kCliPortNotOpened;
  } catch (const std::exception& e) {
    // The port has been closed on the way out.
    err << "semitest-cli: " << e.what() << '\n';
    return kCliFailed;
  }
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err, PlotWriter writePlot) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  InstallInterruptHandler();
  IgnoreBrokenPipes();
  CliHooks hooks;
  hooks.interruptRequested = InterruptRequested;
  hooks.progressLine = isatty(STDERR_FILENO) == 1;
  hooks.writePlot = std::move(writePlot);
  return RunCli(args, out, err, hooks);
}

}  // namespace semitest
