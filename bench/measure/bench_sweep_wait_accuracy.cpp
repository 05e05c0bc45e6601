// A real-time run of 20 points with 200 ms waits on the simulated instrument:
// the sweep's wall time against the sum of its waits.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_host.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/diode_sweeps.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

int main(int argc, char** argv) {
  using namespace semitest;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  constexpr int kPoints = 20;
  constexpr double kWaitsMs = kPoints * 200.0;

  SimulatedInstrument instrument;
  instrument.SetDevice(DeviceForDeviceType(0));
  InstrumentState state;
  state.PortHandle = instrument.RSPortOpen("COM1");
  state.PortOpened = true;
  state.WaitTime = 500;
  bench::ListingHost host;
  ParameterTextMap parameters = bench::DiodeRunParameters("20");
  SteadyClock clock;
  SweepContext ctx{instrument, state, host, clock, parameters};

  std::printf("real-time sweep, %d points x 200 ms waits (sum of waits %.0f ms), %d runs\n",
              kPoints, kWaitsMs, runs);
  std::vector<double> excess;
  for (int run = 0; run < runs; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    state.PortData = SmallDiodeSweep(ctx, state.PortHandle, state.PortData);
    const auto t1 = std::chrono::steady_clock::now();
    const double wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double percent = (wallMs - kWaitsMs) / kWaitsMs * 100.0;
    excess.push_back(percent);
    std::printf("  run %d: wall %.3f ms, over the waits by %.3f ms = %.4f %%\n", run + 1, wallMs,
                wallMs - kWaitsMs, percent);
  }
  std::sort(excess.begin(), excess.end());
  std::printf("  best %.4f %%  median %.4f %%  worst %.4f %%  (target within 0.3 %%)\n",
              excess.front(), excess[excess.size() / 2], excess.back());
  return 0;
}
