#pragma once

#include "measure/core/sweep_options.h"

namespace semitest::testing {

// The sweep options that add calls to every point (a read right after
// setting, repeated readings) and points to every curve (the way back), for
// the tables of runs that must end safe whatever happens in them.
inline SweepOptions EveryPointOptions() {
  SweepOptions options;
  options.powerLimitWatts = 0.05;
  options.stopCurrentAmps = 0.4;
  options.readingsPerPoint = 3;
  options.doubleSweep = true;
  return options;
}

}  // namespace semitest::testing
