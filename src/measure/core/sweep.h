#pragma once

#include <cstdint>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/sweep_host.h"

namespace semitest {

// What every sweep works with. A sweep takes PortHandle and PortData and
// returns the new PortData; it reads WaitTime, the maximum currents and the
// ranges sent from the state.
struct SweepContext {
  Controller& controller;
  InstrumentState& state;
  SweepHost& host;
  Clock& clock;
};

// Device types in the order of the Device Type menu.
enum class DeviceType { SmallDiode, DiodeAutoRange, PowerDiode, Transistor, PowerFet, SmallFet };

}  // namespace semitest
