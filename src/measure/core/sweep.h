#pragma once

#include <cstdint>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/parameter_view.h"
#include "measure/core/sweep_host.h"
#include "measure/core/sweep_options.h"

namespace semitest {

// What every sweep works with. A sweep takes PortHandle and PortData and
// returns the new PortData; it reads WaitTime, the maximum currents and the
// ranges sent from the state, and its settings from `parameters`, the
// parameter dialog of this run, and its options from `options`.
struct SweepContext {
  Controller& controller;
  InstrumentState& state;
  SweepHost host;
  Clock& clock;
  ParameterView& parameters;
  // What the run adds to the plain sweep; all off unless the run asks.
  SweepOptions options = {};
};

// Device types in the order of the Device Type menu; the transfer curves
// (its "Transfer characteristics" submenu) after the six others.
enum class DeviceType {
  SmallDiode,
  DiodeAutoRange,
  PowerDiode,
  Transistor,
  PowerFet,
  SmallFet,
  PowerFetTransfer,
  SmallFetTransfer,
  Gummel,
};

}  // namespace semitest
