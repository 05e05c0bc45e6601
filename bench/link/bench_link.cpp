// Costs of the number formatting, list building and range application that
// run on every drop-down, every read-back and every listing line.
#include <benchmark/benchmark.h>

#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

void BM_FormatFloat(benchmark::State& state) {
  double value = 0.0625;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat("##0.000", value));
    value += 0.001;
  }
}
BENCHMARK(BM_FormatFloat);

// A value with more bits than a double (a parameter text read in extended
// precision) takes the slower long double conversion.
void BM_FormatFloat_ExtendedValue(benchmark::State& state) {
  long double value = 0.0625L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatFloat("##0.000", value));
    value += 0.001L;
  }
}
BENCHMARK(BM_FormatFloat_ExtendedValue);

void BM_ParseFloatText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ParseFloatText(" -0.50 "));
}
BENCHMARK(BM_ParseFloatText);

void BM_BuildRangeList_210Items(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildRangeList(0.02, 4.2));
}
BENCHMARK(BM_BuildRangeList_210Items);

class NullView : public RangeView {
 public:
  void ClearLists(const SupplyChannel&) override {}
  void SetLabels(const SupplyChannel&, const std::string&, const std::string&) override {}
  std::string CurrentText(const SupplyChannel&) override { return "1.0"; }
  void SetCurrentText(const SupplyChannel&, const std::string&) override {}
  void SetList(const SupplyChannel&, const std::vector<std::string>& items) override {
    benchmark::DoNotOptimize(items);
  }
};

// The common case: a drop-down with the selection already applied.
void BM_ApplyRangeSelection_Unchanged(benchmark::State& state) {
  InstrumentState instrument;
  NullView view;
  ApplyRangeSelection(instrument, 3, 1, view);
  for (auto _ : state) ApplyRangeSelection(instrument, 3, 1, view);
}
BENCHMARK(BM_ApplyRangeSelection_Unchanged);

// Both channels rebuilt every time (largest lists: CH1 index 0, CH2 index 1).
void BM_ApplyRangeSelection_BothChanged(benchmark::State& state) {
  InstrumentState instrument;
  NullView view;
  int flip = 0;
  for (auto _ : state) {
    flip ^= 1;
    ApplyRangeSelection(instrument, flip ? 0 : 13, flip ? 1 : 3, view);
  }
}
BENCHMARK(BM_ApplyRangeSelection_BothChanged);

}  // namespace
}  // namespace semitest
