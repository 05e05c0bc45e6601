#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_options.h"
#include "cli/run_cli.h"
#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/tracing_controller.h"
#include "link/plugin/plugin_controller.h"
#include "measure/core/clock.h"
#include "sim/simulated_instrument.h"

namespace semitest {

// Sets `instrument` up as the options choose: the device --instrument names,
// else `defaultDevice` (empty: the one it has), with --sim-errors. Returns
// whether --instrument named the device. Throws UsageError.
bool ChooseInstrument(const CliOptions& options, const std::string& defaultDevice,
                      SimulatedInstrument& instrument);

// A controller library (--instrument lib:PATH) that will not load or lacks
// an operation: what() names what is wrong.
class ControllerLibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The instrument side of a run, the same for every command: the simulated
// instrument or the controller library the options choose, the trace of its
// calls, program start, Port Open, and Exit on every way out, errors included.
class CliSession {
 public:
  // Chooses the instrument, checks the output files, loads the library and
  // opens the trace, in that order. Throws UsageError, or
  // ControllerLibraryError before anything is written.
  CliSession(const CliOptions& options, const std::string& defaultDevice);
  ~CliSession();  // Exit, when Finish has not run
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  SimulatedInstrument& Instrument() { return instrument_; }
  // Whether --instrument named the simulated device.
  bool DeviceNamed() const { return deviceNamed_; }
  // Whether the simulator is the instrument (not a controller library).
  bool Simulated() const { return library_ == nullptr; }
  // The instrument, through the trace when there is one.
  Controller& Control();
  InstrumentState& State() { return state_; }
  // What the waits run on: a simulated clock with --virtual-time.
  Clock& WaitClock();

  // Asked on every event-processing pass of a wait, `waitsStarted` counting
  // every wait of the run from 1: whether a STOP is requested, by Ctrl-C or
  // by --stop-at-wait.
  bool StopWanted(int waitsStarted, const CliHooks& hooks) const;

  // Program start and Port Open. False when the port would not open, its
  // message then on `err`. Throws UsageError for a --wait-time out of range.
  bool Start(std::ostream& err);

  // Exit, then whether the trace was written in full: it is read by tools
  // outside the program, so the reason goes to `err` when not.
  bool Finish(std::ostream& err);

 private:
  const CliOptions& options_;
  SimulatedInstrument instrument_;
  std::unique_ptr<PluginController> library_;
  bool deviceNamed_ = false;
  std::ofstream traceFile_;
  std::optional<TracingController> tracing_;
  InstrumentState state_;
  SteadyClock steadyClock_;
  VirtualClock virtualClock_;
};

}  // namespace semitest
