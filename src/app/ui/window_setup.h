#pragma once

#include <optional>
#include <string>

#include "app/core/setup_file.h"
#include "history/core/run_record.h"

namespace semitest {

class Application;

// What the windows hold for the selected device type, as a setup: its
// dialog's texts, both range selections and the wait time.
Setup CurrentSetup(Application& app);

// Opens `setup` in the windows: selects its device type, fills that
// dialog (a box the setup leaves out gets its start-up text), selects its
// ranges in the Range Setting dialog and applies them as SET Range does,
// and takes its wait time (when 1 or more). Nothing goes to the instrument.
void ApplySetup(Application& app, const Setup& setup);

// The setup of a recorded measurement; nullopt, with the reason in *why,
// for a run that is none (an offset check, a restored listing).
std::optional<Setup> SetupOfRun(const RunRecord& run, std::string* why);

}  // namespace semitest
