#pragma once

#include <optional>
#include <string>

#include "app/core/setup_file.h"
#include "history/core/run_record.h"
#include "measure/core/sweep_options.h"

namespace semitest {

class Application;

// What the windows hold for the selected device type, as a setup: its
// dialog's texts and sweep options, both range selections and the wait time.
Setup CurrentSetup(Application& app);

// Opens `setup` in the windows: selects its device type, fills that
// dialog (a box the setup leaves out gets its start-up text), selects its
// ranges in the Range Setting dialog and applies them as SET Range does,
// sets its sweep options (those it leaves out off) and takes its wait time
// (when 1 or more). Nothing goes to the instrument.
void ApplySetup(Application& app, const Setup& setup);

// The sweep options of `setup`; nullopt, with the reason in *why, when they
// do not read or its kind's sweep cannot take them.
std::optional<SweepOptions> SweepOptionsOfSetup(const Setup& setup, std::string* why);

// The setup of a recorded measurement; nullopt, with the reason in *why,
// for a run that is none (an offset check, a restored listing).
std::optional<Setup> SetupOfRun(const RunRecord& run, std::string* why);

}  // namespace semitest
