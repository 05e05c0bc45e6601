// Cost of one measured point on the simulator: a DAC write that changes the
// operating point, then an ADC read that solves it.
#include <benchmark/benchmark.h>

#include <string>

#include "link/core/controller.h"
#include "sim/simulated_instrument.h"

namespace {

using semitest::SimulatedInstrument;

// CH1 31.25 mA range, CH2 125 uA range, both polarities positive; CH2 at 1 V
// behind a 50 uA limit, CH1 behind a 20 mA limit. Returns the port word.
uint16_t Prepare(SimulatedInstrument& sim, int32_t handle, const std::string& device) {
  sim.SetDevice(device);
  uint16_t word = 0x0BC0;
  word = sim.DADataSet(handle, 500, word, 409, 2);
  word = sim.DADataSet(handle, 500, word, 1638, 3);
  word = sim.DADataSet(handle, 500, word, 2621, 1);
  return word;
}

void BM_SetAndRead(benchmark::State& state, const std::string& device, int32_t adChannel) {
  SimulatedInstrument sim;
  const int32_t handle = sim.RSPortOpen("COM1");
  uint16_t word = Prepare(sim, handle, device);
  int32_t code = 0;
  for (auto _ : state) {
    code = (code + 37) % 4097;
    word = sim.DADataSet(handle, 500, word, code, 0);
    const uint32_t result = sim.ADDataGet(handle, 500, word, adChannel);
    benchmark::DoNotOptimize(result);
  }
}

void BM_ReadUnchanged(benchmark::State& state) {
  SimulatedInstrument sim;
  const int32_t handle = sim.RSPortOpen("COM1");
  const uint16_t word = Prepare(sim, handle, "npn");
  for (auto _ : state) {
    benchmark::DoNotOptimize(sim.ADDataGet(handle, 500, word, semitest::channel::kCH1CurrentAdc));
  }
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const std::string& device : SimulatedInstrument::DeviceNames()) {
    benchmark::RegisterBenchmark(("SetAndRead/" + device).c_str(), BM_SetAndRead, device,
                                 semitest::channel::kCH1CurrentAdc);
  }
  benchmark::RegisterBenchmark("ReadUnchanged/npn", BM_ReadUnchanged);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
