// Time to extract a junction's parameters from its points, and, before the
// timings, the accuracy of the extraction over 20 seeds of reading noise
// against the simulated device's own parameters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/core/extraction.h"
#include "cli/run_cli.h"
#include "plot/core/listing_reader.h"
#include "sim/device_catalog.h"

namespace {

using semitest::analysis::ExtractedValue;
using semitest::analysis::Extraction;

semitest::PlotModel Simulated(std::vector<std::string> args, semitest::ListingContext ranges = {}) {
  args.insert(args.end(), {"--virtual-time", "--no-history"});
  std::ostringstream out, err;
  semitest::RunCli(args, out, err);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return semitest::ReadListing(lines, ranges).value_or(semitest::PlotModel{});
}

// The silicon diode on CH2 swept in 160 points up to 1 V, behind a 12 mA limit.
const std::vector<std::string> kJunction160 = {
    "measure", "diode-ch2",        "--set", "SDEndComboBox=1.0",
    "--set",   "MptsComboBox=160", "--set", "MaxIComboBox=12.0"};

void BM_ExtractJunction(benchmark::State& state) {
  const semitest::PlotModel model = Simulated(kJunction160);
  state.counters["points"] = static_cast<double>(model.pointCount);
  for (auto _ : state) benchmark::DoNotOptimize(semitest::analysis::Extract(model));
}
BENCHMARK(BM_ExtractJunction)->Unit(benchmark::kMillisecond);

void BM_ExtractAutoRangeJunction(benchmark::State& state) {
  const semitest::PlotModel model = Simulated({"measure", "diode-autorange"});
  state.counters["points"] = static_cast<double>(model.pointCount);
  for (auto _ : state) benchmark::DoNotOptimize(semitest::analysis::Extract(model));
}
BENCHMARK(BM_ExtractAutoRangeJunction)->Unit(benchmark::kMillisecond);

// The NPN preset's family in 20 base currents of 30 collector points.
void BM_ExtractTransistorFamily(benchmark::State& state) {
  const semitest::PlotModel model = Simulated({"measure",     "transistor",
                                               "--set",       "CStartComboBox=0.5",
                                               "--set",       "CEndComboBox=3.0",
                                               "--set",       "CMptsComboBox=30",
                                               "--set",       "MaxIComboBox=20.0",
                                               "--set",       "BStartComboBox=5",
                                               "--set",       "BEndComboBox=100",
                                               "--set",       "MaxVComboBox=1.0",
                                               "--set",       "BMptsComboBox=20",
                                               "--ch1-range", "15",
                                               "--ch2-range", "4"},
                                              {15, 4});
  state.counters["points"] = static_cast<double>(model.pointCount);
  for (auto _ : state) benchmark::DoNotOptimize(semitest::analysis::Extract(model));
}
BENCHMARK(BM_ExtractTransistorFamily)->Unit(benchmark::kMillisecond);

// The power FET's N-ch preset in 20 gate voltages of 2048 drain points.
void BM_ExtractFetFamily(benchmark::State& state) {
  const semitest::PlotModel model = Simulated(
      {"measure", "power-fet", "--set", "GStartComboBox=-2.5", "--set", "GEndComboBox=-0.0",
       "--set", "GMptsComboBox=20", "--set", "DStartComboBox=0.5", "--set", "DEndComboBox=3.0",
       "--set", "DMptsComboBox=2048", "--ch1-range", "15", "--ch2-range", "0"},
      {15, 0});
  state.counters["points"] = static_cast<double>(model.pointCount);
  for (auto _ : state) benchmark::DoNotOptimize(semitest::analysis::Extract(model));
}
BENCHMARK(BM_ExtractFetFamily)->Unit(benchmark::kMillisecond);

const ExtractedValue& Named(const Extraction& extraction, const std::string& name) {
  for (const ExtractedValue& value : extraction.values)
    if (value.name == name) return value;
  return extraction.values.front();
}

// Worst relative error, coverage of the truth by the 95 % intervals and the
// mean relative half-width of the intervals, per value, over 20 seeds.
void PrintNoiseAccuracy() {
  const semitest::sim::DiodeParameters truth = *semitest::sim::DiodeParametersOf("diode-ch2");
  const struct {
    const char* name;
    double value;
  } values[] = {{"n", truth.emission}, {"Is", truth.saturationAmps}, {"Rs", truth.seriesOhms}};
  constexpr int kSeeds = 20;
  double worst[3] = {}, halfWidth[3] = {};
  int covered[3] = {};
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const std::optional<Extraction> extraction = semitest::analysis::Extract(Simulated(
        {"measure", "diode-autorange", "--sim-noise", "0.6", "--sim-seed", std::to_string(seed)}));
    for (int i = 0; i < 3; ++i) {
      const ExtractedValue& value = Named(*extraction, values[i].name);
      if (!value.value) continue;
      worst[i] = std::max(worst[i], std::fabs(*value.value / values[i].value - 1));
      covered[i] += value.low <= values[i].value && values[i].value <= value.high;
      halfWidth[i] += (value.high - value.low) / 2 / std::fabs(*value.value) / kSeeds;
    }
  }
  std::printf("diode-autorange, --sim-noise 0.6, %d seeds:\n", kSeeds);
  for (int i = 0; i < 3; ++i)
    std::printf(
        "  %-2s worst error %.3f %%, interval holds the truth %d/%d, mean half-width %.3f %%\n",
        values[i].name, 100 * worst[i], covered[i], kSeeds, 100 * halfWidth[i]);
}

}  // namespace

int main(int argc, char** argv) {
  PrintNoiseAccuracy();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
