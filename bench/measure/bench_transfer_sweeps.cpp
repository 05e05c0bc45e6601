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
  std::string startBox, endBox;  // of the swept voltage
};

Kind KindOf(int index) {
  switch (index) {
    case 0:
      return {&PowerFetTransferSweep,
              &PowerFetTransferDialogDefinition,
              "nfet-power",
              0,
              12.5,
              std::string(transfer_box::kGatePoints),
              std::string(transfer_box::kGateStart),
              std::string(transfer_box::kGateEnd)};
    case 1:
      return {&SmallFetTransferSweep,
              &SmallFetTransferDialogDefinition,
              "nfet-small",
              0,
              12.5,
              std::string(transfer_box::kGatePoints),
              std::string(transfer_box::kGateStart),
              std::string(transfer_box::kGateEnd)};
    default:
      return {&GummelSweep,
              &GummelDialogDefinition,
              "npn",
              4,
              125,
              std::string(gummel_box::kBasePoints),
              std::string(gummel_box::kBaseStart),
              std::string(gummel_box::kBaseEnd)};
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

// The sweep options' cost per point on the transfer curves, on the immediate
// controller: range(0) the kind as above, range(1) the option as
// bench::SweepOptionOf. The swept voltage goes from 2.5 mV to 10 V, 1000
// points (log steps 1000 a decade: the 1409 codes they reach, each once).
void BM_TransferSweepOption(benchmark::State& bench) {
  const Kind kind = KindOf(static_cast<int>(bench.range(0)));
  bench::ImmediateController controller;
  InstrumentState state = bench::StateOnRanges(controller, kind.ch2Range, kind.ch2Max);
  ParameterTextMap parameters;
  for (const auto& box : kind.dialog().boxes) parameters[box.controlName] = box.defaultText;
  parameters[kind.pointsBox] = "1000";
  parameters[kind.startBox] = "0.0025";
  parameters[kind.endBox] = "10";
  parameters["MeasTimeComboBox"] = "0.2";
  bench::ListingHost host;
  VirtualClock clock;
  SweepContext ctx{controller, state,      host,
                   clock,      parameters, bench::SweepOptionOf(int(bench.range(1)))};

  std::size_t points = 0;
  for (auto _ : bench) {
    state.PortData = kind.sweep(ctx, state.PortHandle, state.PortData);
    benchmark::DoNotOptimize(host.lines.data());
    points = bench::DataLineCount(host.lines);
  }
  bench.counters["points"] = static_cast<double>(points);
  bench.counters["per_point"] = benchmark::Counter(
      static_cast<double>(points),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TransferSweepOption)
    ->ArgNames({"kind", "option"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
