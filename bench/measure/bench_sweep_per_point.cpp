// The sweep's own cost per point on the simulated instrument with virtual
// time: voltage code, the wait loop (20 passes of 10 ms), four read-backs,
// the listing line and the polarity follow-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench_host.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/diode_sweeps.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"
#include "thread_cpu_time.h"

namespace {

using namespace semitest;

struct Figure {
  double best;
  double median;
  double cpuMedian;
};

Figure Measure(uint16_t (*sweep)(SweepContext&, int32_t, uint16_t), int deviceMenuIndex,
               const char* start, const char* end, const char* limit) {
  constexpr int kPoints = 2048;
  constexpr int kRuns = 25;
  SimulatedInstrument instrument;
  instrument.SetDevice(DeviceForDeviceType(deviceMenuIndex));
  InstrumentState state;
  state.PortHandle = instrument.RSPortOpen("COM1");
  state.PortOpened = true;
  state.WaitTime = 500;
  bench::ListingHost host;
  ParameterTextMap parameters = bench::DiodeRunParameters(std::to_string(kPoints));
  parameters[diode_box::kStart] = start;
  parameters[diode_box::kEnd] = end;
  parameters[diode_box::kMaxCurrent] = limit;
  VirtualClock clock;
  SweepContext ctx{instrument, state, host, clock, parameters};

  std::vector<double> perPoint;
  std::vector<double> cpuPerPoint;
  for (int run = 0; run < kRuns; ++run) {
    const double c0 = bench::ThreadCpuMicros();
    const auto t0 = std::chrono::steady_clock::now();
    state.PortData = sweep(ctx, state.PortHandle, state.PortData);
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = bench::ThreadCpuMicros();
    if (host.lines.size() != 8u + kPoints) std::fprintf(stderr, "unexpected listing size\n");
    perPoint.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / kPoints);
    cpuPerPoint.push_back((c1 - c0) / kPoints);
  }
  std::sort(perPoint.begin(), perPoint.end());
  std::sort(cpuPerPoint.begin(), cpuPerPoint.end());
  return {perPoint.front(), perPoint[perPoint.size() / 2], cpuPerPoint[cpuPerPoint.size() / 2]};
}

}  // namespace

int main() {
  std::printf("sweep cost per point, simulated instrument, virtual time, 2048 points x 25 runs\n");
  const Figure small = Measure(&SmallDiodeSweep, 0, "-1", "1", "10");
  std::printf(
      "  SmallDiodeSweep (CH2, -1..1 V): wall best %.3f us, median %.3f us; CPU median %.3f us"
      "  (target < 2 us)\n",
      small.best, small.median, small.cpuMedian);
  const Figure power = Measure(&PowerDiodeSweep, 2, "-1", "2", "400");
  std::printf(
      "  PowerDiodeSweep (CH1, -1..2 V): wall best %.3f us, median %.3f us; CPU median %.3f us"
      "  (target < 2 us)\n",
      power.best, power.median, power.cpuMedian);
  return 0;
}
