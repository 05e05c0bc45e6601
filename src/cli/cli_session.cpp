#include "cli/cli_session.h"

#include "app/core/app_messages.h"
#include "app/core/command_line.h"
#include "app/core/port_operations.h"
#include "app/core/wait_time.h"
#include "cli/output_files.h"
#include "link/core/number_text.h"
#include "sim/instrument_choice.h"

namespace semitest {

bool ChooseInstrument(const CliOptions& options, const std::string& defaultDevice,
                      SimulatedInstrument& instrument) {
  std::string reason;
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, &reason);
  if (!choice) throw UsageError("--instrument: " + reason);
  const bool named = !choice->device.empty();
  const std::string device = named ? choice->device : defaultDevice;
  if (!device.empty() && !instrument.SetDevice(device))
    throw UsageError("--instrument: no simulated device '" + device + "'");
  instrument.SetOffsetsAndGainErrors(options.simErrors);
  instrument.SetReadingNoise(options.simNoise, options.simSeed);
  return named;
}

CliSession::CliSession(const CliOptions& options, const std::string& defaultDevice)
    : options_(options) {
  deviceNamed_ = ChooseInstrument(options, defaultDevice, instrument_);
  if (const std::optional<std::string> problem = OutputFilesProblem(options))
    throw UsageError(*problem);
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, nullptr);
  if (choice && !choice->library.empty()) {
    if (options.simErrors) throw UsageError("--sim-errors: only the simulator has them");
    if (options.simNoise > 0) throw UsageError("--sim-noise: only the simulator has it");
    std::string reason;
    library_ = PluginController::Load(choice->library, &reason);
    if (!library_) throw ControllerLibraryError(reason);
  }
  Controller& device =
      library_ ? static_cast<Controller&>(*library_) : static_cast<Controller&>(instrument_);
  if (!options.traceFile.empty()) {
    traceFile_.open(options.traceFile, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!traceFile_) throw UsageError("--trace: cannot write " + options.traceFile);
    tracing_.emplace(device, traceFile_);
  }
}

CliSession::~CliSession() {
  ClosePortIfOpen(Control(), state_);
}

Controller& CliSession::Control() {
  if (tracing_) return *tracing_;
  return library_ ? static_cast<Controller&>(*library_) : static_cast<Controller&>(instrument_);
}

Clock& CliSession::WaitClock() {
  return options_.virtualTime ? static_cast<Clock&>(virtualClock_)
                              : static_cast<Clock&>(steadyClock_);
}

bool CliSession::StopWanted(int waitsStarted, const CliHooks& hooks) const {
  if (hooks.interruptRequested && hooks.interruptRequested()) return true;
  return options_.stopAtWait != 0 && waitsStarted == options_.stopAtWait;
}

bool CliSession::Start(std::ostream& err) {
  // Program start.
  state_.WaitTime = Control().GetWaitTime(500);
  if (options_.waitTime) {
    try {
      state_.WaitTime = WaitTimeFromText(*options_.waitTime, state_.WaitTime);
    } catch (const ConversionError& e) {
      throw UsageError(std::string("--wait-time: ") + e.what());
    }
  }
  // Port Open.
  if (OpenPort(Control(), state_, options_.port) == PortOpenOutcome::Failed) {
    err << "message: " << Message(MessageId::PortNotOpen) << '\n';
    return false;
  }
  return true;
}

bool CliSession::Finish(std::ostream& err) {
  ClosePortIfOpen(Control(), state_);
  if (!traceFile_.is_open()) return true;
  traceFile_.flush();
  if (traceFile_) return true;
  err << "semitest-cli: could not write the trace to " << options_.traceFile << '\n';
  return false;
}

}  // namespace semitest
