// The diode auto-range sweep on the simulated junction with virtual time: its
// own cost per point over a long run, and the controller calls and times of a
// run with the dialog's defaults.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench_host.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/diode_autorange_sweep.h"
#include "measure/core/parameter_dialogs.h"
#include "sim/simulated_instrument.h"
#include "thread_cpu_time.h"

namespace {

using namespace semitest;

// Counts the calls that reach the instrument.
class CountingController : public Controller {
 public:
  explicit CountingController(Controller& inner) : inner_(inner) {}
  long calls = 0;

  int32_t RSPortOpen(const char* name) override {
    ++calls;
    return inner_.RSPortOpen(name);
  }
  void RSBuffClr(int32_t h) override {
    ++calls;
    inner_.RSBuffClr(h);
  }
  void RSPortClose(int32_t h) override {
    ++calls;
    inner_.RSPortClose(h);
  }
  int32_t GetWaitTime(int32_t v) override {
    ++calls;
    return inner_.GetWaitTime(v);
  }
  void PortDataSet(int32_t h, int32_t w, uint16_t word) override {
    ++calls;
    inner_.PortDataSet(h, w, word);
  }
  uint16_t DADataSet(int32_t h, int32_t w, uint16_t word, int32_t code, int32_t ch) override {
    ++calls;
    return inner_.DADataSet(h, w, word, code, ch);
  }
  uint32_t ADDataGet(int32_t h, int32_t w, uint16_t word, int32_t ch) override {
    ++calls;
    return inner_.ADDataGet(h, w, word, ch);
  }
  uint16_t SetCH1PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    ++calls;
    return inner_.SetCH1PSPol(p, h, w, word);
  }
  uint16_t SetCH2PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    ++calls;
    return inner_.SetCH2PSPol(p, h, w, word);
  }

 private:
  Controller& inner_;
};

// An instrument that answers at once with fixed readings: what is left is
// the sweep's own work (codes, waits, read-back conversion, listing lines).
class FixedController : public Controller {
 public:
  int32_t RSPortOpen(const char*) override { return 1; }
  void RSBuffClr(int32_t) override {}
  void RSPortClose(int32_t) override {}
  int32_t GetWaitTime(int32_t v) override { return v; }
  void PortDataSet(int32_t, int32_t, uint16_t) override {}
  uint16_t DADataSet(int32_t, int32_t, uint16_t word, int32_t, int32_t) override { return word; }
  uint32_t ADDataGet(int32_t, int32_t, uint16_t word, int32_t ch) override {
    // 0.357 V on every probe, so all eight ranges are measured.
    const uint16_t count = ch == channel::kCH2VoltageAdc ? 70 : 1234;
    return (uint32_t{word} << 16) | count;
  }
  uint16_t SetCH1PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
  uint16_t SetCH2PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
};

ParameterTextMap AutoRangeDefaults() {
  ParameterTextMap texts;
  for (const ParameterBoxDefinition& box : AutoRangeDialogDefinition().boxes)
    texts[box.controlName] = box.defaultText;
  return texts;
}

struct Rig {
  SimulatedInstrument simulated;
  FixedController fixed;
  CountingController counting;
  InstrumentState state;
  bench::ListingHost host;
  ParameterTextMap parameters = AutoRangeDefaults();
  VirtualClock clock;
  SweepContext ctx{counting, state, host, clock, parameters};

  explicit Rig(bool simulator) : counting(simulator ? static_cast<Controller&>(simulated) : fixed) {
    simulated.SetDevice("diode-ch2");
    state.PortHandle = counting.RSPortOpen("COM1");
    counting.calls = 0;
    state.PortOpened = true;
    state.WaitTime = 500;
  }
  void Run() { state.PortData = DiodeAutoRangeSweep(ctx, state.PortHandle, state.PortData); }
};

}  // namespace

int main() {
  {
    Rig rig(true);
    const auto t0 = std::chrono::steady_clock::now();
    rig.Run();
    const auto t1 = std::chrono::steady_clock::now();
    long dataLines = 0;
    for (const std::string& line : rig.host.lines)
      if (line.find("  Range") != std::string::npos && line[0] != '!') ++dataLines;
    std::printf("diode auto-range, dialog defaults (0-1 V, 12.5 mA, 20 points/range, 0.5 s):\n");
    std::printf("  %ld data lines, %ld controller calls, %.1f s of instrument time, %.3f ms wall\n",
                dataLines, rig.counting.calls,
                std::chrono::duration<double>(rig.clock.Now()).count(),
                std::chrono::duration<double, std::milli>(t1 - t0).count());
  }

  constexpr int kPointsPerRange = 2048;
  constexpr int kRuns = 15;
  std::printf("cost per point, %d points x 8 ranges x %d runs, probing included:\n",
              kPointsPerRange, kRuns);
  for (const bool simulator : {false, true}) {
    Rig rig(simulator);
    rig.parameters[autorange_box::kPoints] = std::to_string(kPointsPerRange);
    rig.parameters[autorange_box::kWait] = "0.2";
    std::vector<double> perPoint;
    std::vector<double> cpuPerPoint;
    for (int run = 0; run < kRuns; ++run) {
      const double c0 = bench::ThreadCpuMicros();
      const auto t0 = std::chrono::steady_clock::now();
      rig.Run();
      const auto t1 = std::chrono::steady_clock::now();
      const double c1 = bench::ThreadCpuMicros();
      const double points = static_cast<double>(rig.host.lines.size()) - 31;  // 8 ranges
      perPoint.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count() / points);
      cpuPerPoint.push_back((c1 - c0) / points);
    }
    std::sort(perPoint.begin(), perPoint.end());
    std::sort(cpuPerPoint.begin(), cpuPerPoint.end());
    std::printf("  %-36s wall best %.3f us, median %.3f us; CPU median %.3f us%s\n",
                simulator ? "on the simulated junction:" : "own (instrument answering at once):",
                perPoint.front(), perPoint[perPoint.size() / 2],
                cpuPerPoint[cpuPerPoint.size() / 2], simulator ? "" : "  (target < 2 us)");
  }
  return 0;
}
