// A 200 x 200 transistor run through the program's windows on the simulated
// instrument in virtual time: the wall time of the run, the longest stretch
// the window went without processing its events between two event passes of
// the waits, and the stretch from the last wait to the end of the listing
// (the re-arranged table). cpu_us_per_point is the GUI thread's CPU time per
// measured point, to set beside the headless runner's on the same family.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "measure/core/clock.h"
#include "quiet_dialogs.h"
#include "sim/simulated_instrument.h"
#include "thread_cpu_time.h"
#include "widgets/ui/ui_dialogs.h"

namespace {

using namespace semitest;
using WallClock = std::chrono::steady_clock;

// Virtual time that also notes the longest wall-time gap between two sleeps:
// each sleep follows one event pass of a wait.
class GapClock : public VirtualClock {
 public:
  void Sleep(Duration d) override {
    const auto now = WallClock::now();
    if (started_) longest = std::max(longest, now - last_);
    started_ = true;
    last_ = now;
    VirtualClock::Sleep(d);
  }
  WallClock::duration SinceLastSleep() const { return WallClock::now() - last_; }
  void Reset() {
    started_ = false;
    longest = {};
  }
  WallClock::duration longest{};

 private:
  bool started_ = false;
  WallClock::time_point last_;
};

void BM_TransistorRunThroughTheWindows(benchmark::State& bench) {
  SimulatedInstrument instrument;
  instrument.SetDevice("npn");
  bench::QuietDialogs dialogs(UiDialogs::Answer::No);
  GapClock clock;
  Application app(instrument, dialogs, &clock);
  TForm1& form = app.MainWindow();
  form.show();
  form.findChild<QPushButton*>("portOpenButton")->click();
  form.findChild<QAction*>("TRMeasure")->trigger();
  QWidget* tr = nullptr;
  for (QWidget* window : app.Windows())
    if (window->objectName() == "TTRForm") tr = window;
  tr->findChild<QPushButton*>("Button2")->click();  // NPN: ranges and texts
  const auto set = [&](const char* box, const char* text) {
    tr->findChild<QComboBox*>(box)->setEditText(QString::fromLatin1(text));
  };
  set("CMptsComboBox", "200");
  set("BMptsComboBox", "200");
  set("CStartComboBox", "0.0");
  set("BStartComboBox", "0.5");
  set("MeasTimeComboBox", "0.2");
  QPushButton* start = form.findChild<QPushButton*>("MeasButton");

  double longestMs = 0;
  double tableMs = 0;
  double cpuMicros = 0;
  const auto ms = [](WallClock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  for (auto _ : bench) {
    clock.Reset();
    const double cpuBefore = bench::ThreadCpuMicros();
    start->click();
    cpuMicros += bench::ThreadCpuMicros() - cpuBefore;
    tableMs = std::max(tableMs, ms(clock.SinceLastSleep()));
    longestMs = std::max(longestMs, ms(clock.longest));
  }
  bench.counters["listing_lines"] = static_cast<double>(app.DataWindow().Lines().size());
  bench.counters["slowest_pass_ms"] = longestMs;
  bench.counters["after_last_wait_ms"] = tableMs;
  constexpr double kPointsPerRun = 200.0 * 200.0;
  bench.counters["cpu_us_per_point"] =
      cpuMicros / (kPointsPerRun * static_cast<double>(bench.iterations()));
}

BENCHMARK(BM_TransistorRunThroughTheWindows)
    ->Unit(benchmark::kSecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
