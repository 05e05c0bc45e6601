// Cost per point of the transfer-curve sweeps (FET transfer on either
// wiring, Gummel plot) in virtual time: on the simulated instrument with the
// matching device, and on a controller that answers at once (the sweep's own
// cost: codes, the wait loop of 20 passes, four read-backs, the listing line
// and the polarity follow-up).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_host.h"
#include "immediate_controller.h"
#include "link/core/instrument_state.h"
#include "link/core/range_application.h"
#include "measure/core/clock.h"
#include "measure/core/transfer_dialogs.h"
#include "measure/core/transfer_sweeps.h"
#include "sim/simulated_instrument.h"

namespace {

using namespace semitest;
using SweepFn = uint16_t (*)(SweepContext&, int32_t, uint16_t);

struct Kind {
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  const char* device;
  int ch2Range;
  double ch2Max;
  std::string pointsBox;
};

Kind KindOf(int index) {
  switch (index) {
    case 0:
      return {&PowerFetTransferSweep,
              &PowerFetTransferDialogDefinition,
              "nfet-power",
              0,
              12.5,
              std::string(transfer_box::kGatePoints)};
    case 1:
      return {&SmallFetTransferSweep,
              &SmallFetTransferDialogDefinition,
              "nfet-small",
              0,
              12.5,
              std::string(transfer_box::kGatePoints)};
    default:
      return {&GummelSweep, &GummelDialogDefinition,
              "npn",        4,
              125,          std::string(gummel_box::kBasePoints)};
  }
}

// range(0): 0 power FET transfer, 1 small FET transfer, 2 Gummel plot;
// range(1): 1 on the simulator, 0 on the immediate controller; range(2): points.
void BM_TransferSweep(benchmark::State& bench) {
  const int points = static_cast<int>(bench.range(2));
  const Kind kind = KindOf(static_cast<int>(bench.range(0)));
  SimulatedInstrument simulator;
  simulator.SetDevice(kind.device);
  bench::ImmediateController immediate;
  Controller& controller =
      bench.range(1) ? static_cast<Controller&>(simulator) : static_cast<Controller&>(immediate);

  InstrumentState state = bench::StateOnRanges(controller, kind.ch2Range, kind.ch2Max);
  ParameterTextMap parameters;
  for (const auto& box : kind.dialog().boxes) parameters[box.controlName] = box.defaultText;
  parameters[kind.pointsBox] = std::to_string(points);
  parameters["MeasTimeComboBox"] = "0.2";
  bench::ListingHost host;
  VirtualClock clock;
  SweepContext ctx{controller, state, host, clock, parameters};

  for (auto _ : bench) {
    state.PortData = kind.sweep(ctx, state.PortHandle, state.PortData);
    benchmark::DoNotOptimize(host.lines.data());
  }
  bench.counters["per_point"] = benchmark::Counter(
      points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Arguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"kind", "simulator", "points"});
  for (int kind = 0; kind < 3; ++kind)
    for (int simulator = 0; simulator < 2; ++simulator) b->Args({kind, simulator, 1000});
}

BENCHMARK(BM_TransferSweep)->Apply(Arguments)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
