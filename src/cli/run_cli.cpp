#include "cli/run_cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <map>
#include <new>
#include <optional>

#include "app/core/app_messages.h"
#include "app/core/command_line.h"
#include "cli/analyse_command.h"
#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_session.h"
#include "cli/extract_output.h"
#include "cli/headless_host.h"
#include "cli/headless_range_view.h"
#include "cli/history_command.h"
#include "cli/interrupt.h"
#include "cli/listing_file_output.h"
#include "cli/live_output.h"
#include "cli/measure_kinds.h"
#include "cli/measure_settings.h"
#include "cli/plot_output.h"
#include "cli/run_history.h"
#include "cli/selfcheck_command.h"
#include "link/core/comma_list.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "measure/core/generated_at.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "measure/core/sweep_option_checks.h"
#include "measure/core/sweep_option_settings.h"
#include "plot/core/listing_reader.h"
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

// Parse: what to measure, with which texts. Throws UsageError.
RunRequest ParseRequest(const MeasureSettings& settings) {
  RunRequest request;
  request.type = settings.type;
  request.texts = DialogTextsWithSettings(request.type, settings.options.kind, settings.boxTexts);
  const SweepOptions& options = settings.options.sweepOptions;
  if (const auto problem = SweepOptionsProblem(options, request.type)) throw UsageError(*problem);
  if (const auto boxes = LogStepsBoxes(request.type); options.LogStepsOn() && boxes) {
    // A text that is not a number is the sweep's to report.
    try {
      const double start = static_cast<double>(ParseFloatText(request.texts.Text(boxes->first)));
      const double end = static_cast<double>(ParseFloatText(request.texts.Text(boxes->second)));
      if (const auto problem = LogStepsProblem(start, end))
        throw UsageError("--log-steps: " + *problem);
    } catch (const ConversionError&) {
    }
  }
  return request;
}

// What the history keeps of a run's settings: every dialog text as the
// sweep reads it, in the dialog's order.
RunRecord MeasureRecord(const RunRequest& request, const CliOptions& options, CliSession& session) {
  RunRecord record;
  record.kind = options.kind;
  record.instrument = InstrumentDescription(options, session.Instrument());
  record.waitTime = session.State().WaitTime;
  for (const ParameterBoxDefinition& box : DialogDefinitionFor(request.type).boxes)
    record.settings.emplace_back(box.controlName, request.texts.Text(box.controlName));
  for (auto& setting : SweepOptionSettings(options.sweepOptions))
    record.settings.push_back(std::move(setting));
  return record;
}

// What a run leaves for the report. The lines themselves are not kept: they
// went out as they were measured.
struct RunOutcome {
  // finished, stopped, not a number, port not opened, or failed when memory
  // ran out
  int status = kCliFinished;
  // The listing's curves for --plot and --csv, read as the run measured.
  std::optional<ListingReader> curves;
  bool listingFailed = false;      // standard output stopped taking the lines
  int listingError = 0;            // why, when the system said
  bool listingFileFailed = false;  // -o could not be written: the lines went to standard output
  bool noRangeMeasured = false;    // an auto-range run whose probes left no range to measure

  bool Measured() const { return status == kCliFinished || status == kCliStopped; }
};

// Run: program start, Port Open, the ranges, START Measure. Exit is the
// session's. The listing goes out line by line: to standard output, or into
// the -o file's temporary file, which takes the file's place when the run
// measured (or ran out of memory: what it measured is kept).
RunOutcome RunMeasurement(const RunRequest& request, const CliOptions& options, CliSession& session,
                          CliRunRecorder& recorder, std::ostream& out, std::ostream& err,
                          const CliHooks& hooks) {
  RunOutcome outcome;
  const bool started = session.Start(err);
  recorder.Begin(MeasureRecord(request, options, session));
  if (!started) {
    recorder.Finish(RunStatus::Failed, messages::kPortNotOpen);
    outcome.status = kCliPortNotOpened;
    return outcome;
  }
  InstrumentState& state = session.State();

  LiveOutput live(options.outputFile.empty() ? &out : nullptr, err, hooks.progressLine);
  std::optional<ListingFileOutput> file;
  if (!options.outputFile.empty())
    file.emplace(options.outputFile, out, err, [&live] { live.MessageComing(); });
  if (WantsPlotOutputs(options))
    outcome.curves.emplace(ListingContext{options.ch1Range, options.ch2Range});
  HeadlessHost host(state, err, hooks.generatedAt ? hooks.generatedAt : CurrentGeneratedAtText);
  host.SetLiveOutput(&live);
  host.SetLineHandler([&](const std::string& line) {
    live.LineAppended(line);
    if (file) file->Append(line);
    if (outcome.curves) outcome.curves->Feed(line);
    recorder.LineAppended(line);
  });
  host.SetEventHandler([&] {
    recorder.Tick();
    if (session.StopWanted(host.WaitsStarted(), hooks)) {
      state.StopRequested = true;
    } else if (live.ListingFailed() && !state.StopRequested) {
      // Nobody reads the listing any more: no point measuring on.
      host.StopNotByUser();
      state.StopRequested = true;
    }
  });

  host.SetRangeSelections(options.ch1Range, options.ch2Range);
  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  ParameterTextMap parameters = request.texts;  // a sweep may write a box back
  SweepContext context{session.Control(),   state,      host,
                       session.WaitClock(), parameters, options.sweepOptions};
  NoTimer timer;
  bool outOfMemory = false;
  try {
    StartMeasure(context, request.type, options.ch1Range, options.ch2Range, timer);
    outcome.status = state.StopRequested ? kCliStopped : kCliFinished;
    // The sweep sets its progress maximum to the points of the ranges it measures.
    outcome.noRangeMeasured = outcome.status == kCliFinished &&
                              request.type == DeviceType::DiodeAutoRange &&
                              host.ProgressMaximum() == 0;
    if (outcome.noRangeMeasured)
      recorder.Finish(RunStatus::Failed, "no range to measure");
    else
      recorder.Finish(outcome.status == kCliStopped ? RunStatus::Stopped : RunStatus::Finished);
  } catch (const ConversionError& e) {
    host.ShowMessage(e.what());
    outcome.status = kCliNotANumber;
    recorder.Finish(RunStatus::Failed, e.what());
  } catch (const std::bad_alloc&) {
    // The sweep has set the outputs to 0 on its way out.
    outcome.status = kCliFailed;
    outOfMemory = true;
    recorder.Finish(RunStatus::Failed, "out of memory");
  }
  if (file && (outcome.Measured() || outOfMemory)) outcome.listingFileFailed = !file->Finish();
  live.Finish();
  if (outOfMemory) {
    err << "semitest-cli: out of memory; the measurement was ended with the outputs at 0, the "
           "lines measured so far are kept\n";
  }
  outcome.listingFailed = live.ListingFailed();
  outcome.listingError = live.ListingError();
  return outcome;
}

// What the report leaves: the exit status, and whether the listing took
// standard output from an output meant for "-".
struct Report {
  int status = kCliFinished;
  bool listingOnStandardOutput = false;
};

std::string ListingFailure(const RunOutcome& outcome) {
  std::string text = "semitest-cli: could not write the listing to standard output";
  if (outcome.listingError != 0) text += std::string(": ") + std::strerror(outcome.listingError);
  if (outcome.status == kCliStopped) text += "; the measurement was stopped";
  return text + "\n";
}

// Report: the listing file of a run that measured, and the exit status.
Report ReportRun(const RunOutcome& outcome, bool traceKept, std::ostream& err) {
  Report report{outcome.status};
  if (outcome.noRangeMeasured) {
    err << "semitest-cli: no range to measure: every probe stayed at or below the start "
           "voltage (SDStartComboBox), so the listing holds its header only\n";
    report.status = kCliFailed;
  }
  if (outcome.listingFailed) {
    err << ListingFailure(outcome);
    // A stop signal that ended a write blocked on a reader that stopped
    // reading is the user's stop.
    if (outcome.listingError != EINTR || outcome.status != kCliStopped) report.status = kCliFailed;
  } else if (outcome.listingFileFailed) {
    // The listing went to standard output instead.
    report.listingOnStandardOutput = true;
    report.status = kCliFailed;
  }
  // A run that measured needs its trace in full; one that never measured
  // keeps the status that says why.
  if (!traceKept && outcome.Measured()) report.status = kCliFailed;
  return report;
}

}  // namespace

PlotDrawer PlotDrawerFor(const std::string& plotFile, const CliHooks& hooks) {
  if (plotFile.empty() || hooks.drawPlot || !hooks.loadPlotDrawer) return hooks.drawPlot;
  std::string reason;
  PlotDrawer draw = hooks.loadPlotDrawer(&reason);
  if (!draw) throw UsageError("--plot: " + reason);
  return draw;
}

namespace {

int RunMeasureCommand(const CliOptions& given, std::ostream& out, std::ostream& err,
                      const CliHooks& hooks) {
  const MeasureSettings settings = ResolveMeasureSettings(given);
  const CliOptions& options = settings.options;
  const RunRequest request = ParseRequest(settings);
  if (const auto problem = PlotOptionsProblem(options, hooks.drawPlot || hooks.loadPlotDrawer))
    throw UsageError(*problem);
  if (const auto problem =
          ExtractOptionProblem(options, static_cast<ListingKind>(static_cast<int>(request.type))))
    throw UsageError(*problem);
  const PlotDrawer draw = PlotDrawerFor(options.plotFile, hooks);
  CliSession session(options, MatchingSimulatedDevice(request.type, request.texts));
  CliRunRecorder recorder(options, err);
  const RunOutcome outcome = RunMeasurement(request, options, session, recorder, out, err, hooks);
  const bool traceKept = session.Finish(err);
  const Report report = ReportRun(outcome, traceKept, err);
  if (!outcome.Measured() || !outcome.curves) return report.status;
  const bool plotsKept =
      WritePlotOutputs(*outcome.curves, options, draw, out, report.listingOnStandardOutput, err);
  const bool extractionKept =
      WriteExtraction(*outcome.curves, options, out, report.listingOnStandardOutput, err);
  return plotsKept && extractionKept ? report.status : kCliFailed;
}

int RunCliUnguarded(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const CliHooks& hooks) {
  if (IsHistoryCommand(args)) return RunHistoryCommand(args, out, err, hooks);
  if (IsAnalyseCommand(args)) return RunAnalyseCommand(args, out, err);
  const CliOptions options = ParseCliOptions(args);
  SetLanguage(options.language);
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

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err,
           PlotDrawerLoader loadPlotDrawer) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  InstallInterruptHandler();
  IgnoreWriteFailureSignals();
  CliHooks hooks;
  hooks.interruptRequested = InterruptRequested;
  hooks.progressLine = isatty(STDERR_FILENO) == 1;
  hooks.loadPlotDrawer = std::move(loadPlotDrawer);
  return RunCli(args, out, err, hooks);
}

}  // namespace semitest
