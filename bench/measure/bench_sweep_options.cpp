// The sweep options' own cost per point: the power diode sweep on a
// controller that answers at once, in virtual time, with each option on by
// itself (a power limit and a stop current that never trip, so every point is
// measured) and with none, to compare. Averaging's figure includes its extra
// read-backs (three more of four channels each).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_host.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/diode_sweeps.h"

namespace {

using namespace semitest;

// range(0): 0 none, 1 power limit, 2 stop current, 3 average 4, 4 log steps
// (1000 per decade, 2.5 mV to 10 V: every DAC code once), 5 double sweep.
void BM_DiodeSweepOption(benchmark::State& bench) {
  bench::ImmediateController controller;
  InstrumentState state;
  state.PortHandle = 1;
  state.PortOpened = true;
  state.WaitTime = 500;
  state.CH1MaxCurrent = 500;
  bench::ListingHost host;
  ParameterTextMap parameters = bench::DiodeRunParameters("2048");
  parameters[diode_box::kStart] = "0.0025";
  parameters[diode_box::kEnd] = "10";
  VirtualClock clock;
  SweepContext ctx{controller, state,      host,
                   clock,      parameters, bench::SweepOptionOf(int(bench.range(0)))};

  std::size_t points = 0;
  for (auto _ : bench) {
    state.PortData = PowerDiodeSweep(ctx, state.PortHandle, state.PortData);
    benchmark::DoNotOptimize(host.lines.data());
    points = 0;
    for (const std::string& line : host.lines) points += line.front() != '!';
    --points;  // the column titles
  }
  bench.counters["points"] = static_cast<double>(points);
  bench.counters["per_point"] = benchmark::Counter(
      static_cast<double>(points),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DiodeSweepOption)->ArgName("option")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
