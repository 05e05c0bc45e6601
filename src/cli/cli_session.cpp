#include "cli/cli_session.h"

#include <filesystem>

#include "app/core/app_messages.h"
#include "app/core/command_line.h"
#include "app/core/port_operations.h"
#include "app/core/wait_time.h"
#include "link/core/number_text.h"
#include "sim/instrument_choice.h"

namespace semitest {
namespace {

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

}  // namespace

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
  return named;
}

void CheckOutputFiles(const CliOptions& options) {
  if (options.outputFile.empty()) return;
  if (!FolderOfFileExists(options.outputFile))
    throw UsageError("-o: the folder of " + options.outputFile + " does not exist");
  if (!options.traceFile.empty() && NameTheSameFile(options.outputFile, options.traceFile))
    throw UsageError("--trace and -o name the same file, " + options.outputFile);
}

CliSession::CliSession(const CliOptions& options, const std::string& defaultDevice)
    : options_(options) {
  deviceNamed_ = ChooseInstrument(options, defaultDevice, instrument_);
  CheckOutputFiles(options);
  const std::optional<InstrumentChoice> choice =
      ParseInstrumentChoice(options.instrument.empty() ? "sim" : options.instrument, nullptr);
  if (choice && !choice->library.empty()) {
    if (options.simErrors) throw UsageError("--sim-errors: only the simulator has them");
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
    err << "message: " << messages::kPortNotOpen << '\n';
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
