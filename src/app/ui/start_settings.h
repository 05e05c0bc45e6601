#pragma once

namespace semitest {

class Application;
struct AppOptions;

// Puts the windows in the state the command line asks for, before any run:
// the Device Type menu's item, the boxes of its parameter dialog, and the
// ranges, selected in the Range Setting dialog and applied as SET Range does
// (nothing goes to the instrument). The options were checked when read.
// Over remembered settings (`onlyGiven`), what the command line did not give
// stays as the windows hold it; else the defaults of the options apply too.
void ApplyStartSettings(Application& app, const AppOptions& options, bool onlyGiven = false);

}  // namespace semitest
