#include "cli/selfcheck_command.h"

#include <string>

#include "app/core/app_messages.h"
#include "app/core/self_check.h"
#include "cli/cli_session.h"
#include "cli/headless_range_view.h"
#include "cli/headless_self_check_host.h"
#include "cli/listing_output.h"
#include "cli/run_history.h"
#include "link/core/range_application.h"

namespace semitest {

int RunSelfCheckCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                        const CliHooks& hooks) {
  // Without a device named the simulator is wired as the questions ask.
  CliSession session(options, "");
  SimulatedInstrument& instrument = session.Instrument();
  const bool followOperator = session.Simulated() && !session.DeviceNamed();
  const std::string startDevice = instrument.DeviceName();

  CliRunRecorder recorder(options, err);
  const bool started = session.Start(err);
  RunRecord record;
  record.kind = "selfcheck";
  record.instrument = InstrumentDescription(options, instrument);
  record.waitTime = session.State().WaitTime;
  record.settings = {{"phase1", options.phase1 ? "yes" : "no"},
                     {"phase2", options.phase2 ? "yes" : "no"}};
  recorder.Begin(std::move(record));
  if (!started) {
    recorder.Finish(RunStatus::Failed, messages::kPortNotOpen);
    session.Finish(err);
    return kCliPortNotOpened;
  }
  InstrumentState& state = session.State();

  // The Range Setting dialog's selection, applied as its SET Range applies it.
  HeadlessRangeView rangeView;
  ApplyRangeSelection(state, options.ch1Range, options.ch2Range, rangeView);

  HeadlessSelfCheckHost host({options.phase1, options.phase2}, err);
  host.SelectCH1Range(options.ch1Range);
  host.SelectCH2Range(options.ch2Range);
  host.SetRangeApplier([&](int ch1, int ch2) { ApplyRangeSelection(state, ch1, ch2, rangeView); });
  // A STOP ends the running phase only (as the STOP button does); a stop
  // signal ends the whole check.
  const auto signalled = [&] { return hooks.interruptRequested && hooks.interruptRequested(); };
  host.SetCheckEnded(signalled);
  host.SetEventHandler([&] {
    recorder.Tick();
    if (session.StopWanted(host.WaitsStarted(), hooks)) state.StopRequested = true;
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
  SelfCheckTables tables;
  SelfCheckContext context{session.Control(), state, host, session.WaitClock(), tables};
  SelfCheckOutcome outcome;
  state.PortData = SelfCal(context, state.PortHandle, state.WaitTime, state.PortData, &outcome);

  const bool stopped = outcome.AnyPhaseStopped() || signalled();
  // The check writes its listing at the end, in one piece.
  recorder.AppendLines(host.Listing());
  recorder.Finish(stopped ? RunStatus::Stopped : RunStatus::Finished);
  const bool traceKept = session.Finish(err);
  const int status = WriteListing(host.Listing(), options.outputFile, out, err,
                                  stopped ? kCliStopped : kCliFinished);
  return traceKept ? status : kCliFailed;
}

}  // namespace semitest
