// Cost per point of the transistor and FET sweeps in virtual time: on the
// simulated instrument with its matching device (sweep and device physics),
// and on a controller that answers at once (the sweep's own cost: codes, the
// wait loop of 20 passes, four read-backs, the listing line, the polarity
// follow-up, and its share of the re-arranged table).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_host.h"
#include "link/core/instrument_state.h"
#include "link/core/range_application.h"
#include "measure/core/clock.h"
#include "measure/core/fet_sweeps.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/transistor_sweep.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

namespace {

using namespace semitest;
using SweepFn = uint16_t (*)(SweepContext&, int32_t, uint16_t);
using bench::ImmediateController;

struct Kind {
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  int menuIndex;
  int ch2Range;
  double ch2Max;
  ParameterTextMap::Texts texts;
};

Kind KindOf(int index, const std::string& points) {
  namespace t = transistor_box;
  namespace f = fet_box;
  switch (index) {
    case 0:
      return {&TransistorSweep,
              &TransistorDialogDefinition,
              3,
              4,
              125,
              {{std::string(t::kCollectorStart), "0.0"},
               {std::string(t::kCollectorEnd), "3.0"},
               {std::string(t::kCollectorMaxCurrent), "20.0"},
               {std::string(t::kCollectorPoints), points},
               {std::string(t::kBaseStart), "10"},
               {std::string(t::kBaseEnd), "100"},
               {std::string(t::kBaseMaxVoltage), "1.0"},
               {std::string(t::kBasePoints), points},
               {std::string(t::kWait), "0.2"}}};
    case 1:
      return {&PowerFetSweep,
              &PowerFetDialogDefinition,
              4,
              0,
              12.5,
              {{std::string(f::kDrainPoints), points},
               {std::string(f::kGatePoints), points},
               {std::string(f::kWait), "0.2"}}};
    default:
      return {&SmallFetSweep,
              &SmallFetDialogDefinition,
              5,
              0,
              12.5,
              {{std::string(f::kDrainPoints), points},
               {std::string(f::kGatePoints), points},
               {std::string(f::kWait), "0.2"}}};
  }
}

// state.range(0): 0 transistor, 1 power FET, 2 small FET; range(1): 1 on the
// simulator, 0 on the immediate controller; range(2): points on either axis.
void BM_FamilySweep(benchmark::State& bench) {
  const int points = static_cast<int>(bench.range(2));
  const Kind kind = KindOf(static_cast<int>(bench.range(0)), std::to_string(points));
  SimulatedInstrument simulator;
  simulator.SetDevice(DeviceForDeviceType(kind.menuIndex));
  ImmediateController immediate;
  Controller& controller =
      bench.range(1) ? static_cast<Controller&>(simulator) : static_cast<Controller&>(immediate);

  InstrumentState state;
  state.PortHandle = controller.RSPortOpen("COM1");
  state.PortOpened = true;
  state.WaitTime = 500;
  state.CH1RangeSent = state.CH1RangeSel = 15;
  state.CH1MaxCurrent = 31.25;
  state.CH2RangeSent = state.CH2RangeSel = static_cast<uint8_t>(kind.ch2Range);
  state.CH2MaxCurrent = kind.ch2Max;
  state.PortData =
      RangeDataSet(controller, state, state.PortHandle, state.WaitTime, 0, 15, kind.ch2Range);
  ParameterTextMap parameters;
  for (const auto& box : kind.dialog().boxes) parameters[box.controlName] = box.defaultText;
  for (const auto& [box, text] : kind.texts) parameters[box] = text;
  bench::ListingHost host;
  VirtualClock clock;
  SweepContext ctx{controller, state, host, clock, parameters};

  for (auto _ : bench) {
    state.PortData = kind.sweep(ctx, state.PortHandle, state.PortData);
    benchmark::DoNotOptimize(host.lines.data());
  }
  const double perRun = static_cast<double>(points) * points;
  bench.counters["per_point"] = benchmark::Counter(
      perRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"kind", "simulator", "points"});
  for (int kind = 0; kind < 3; ++kind)
    for (int simulator = 0; simulator < 2; ++simulator) b->Args({kind, simulator, 100});
}

BENCHMARK(BM_FamilySweep)->Apply(Arguments)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
