// What a call through a controller library costs over the same call to the
// simulator in the process: both are reached as a Controller, as the program
// reaches its instrument; the difference is the library's share.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "link/core/controller.h"
#include "link/plugin/plugin_controller.h"
#include "sim/simulated_instrument.h"

namespace {

using semitest::Controller;

std::unique_ptr<Controller> MakeController(bool library) {
  if (!library) return std::make_unique<semitest::SimulatedInstrument>();
  std::string error;
  std::unique_ptr<Controller> plugin = semitest::PluginController::Load(SIM_PLUGIN_PATH, &error);
  if (!plugin) throw std::runtime_error(error);
  return plugin;
}

// The cheapest operation: almost all of its time is the call itself.
void BM_GetWaitTime(benchmark::State& state) {
  const std::unique_ptr<Controller> controller = MakeController(state.range(0) != 0);
  Controller& instrument = *controller;
  int32_t value = 0;
  for (auto _ : state) {
    value = (value + 1) & 1023;
    benchmark::DoNotOptimize(instrument.GetWaitTime(value));
  }
}

// A read of an unchanged operating point (no solving): the per-point call
// that matters most.
void BM_ADDataGetUnchanged(benchmark::State& state) {
  const std::unique_ptr<Controller> controller = MakeController(state.range(0) != 0);
  Controller& instrument = *controller;
  const int32_t handle = instrument.RSPortOpen("COM1");
  uint16_t word = instrument.SetCH2PSPol(1, handle, 500, 0xFE00);
  word = instrument.DADataSet(handle, 500, word, 4096, 3);
  word = instrument.DADataSet(handle, 500, word, 300, 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(instrument.ADDataGet(handle, 500, word, 6));
  }
  instrument.RSPortClose(handle);
}

}  // namespace

// Argument 0: the simulator in the process; 1: the simulator library.
BENCHMARK(BM_GetWaitTime)->Arg(0)->Arg(1);
BENCHMARK(BM_ADDataGetUnchanged)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
