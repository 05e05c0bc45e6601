// STOP latency on the program's own clock: a diode run with short waits
// through the windows on the simulated instrument, STOP clicked at a random
// moment by a thread outside the event loop (the click queued to the STOP
// button, as a mouse click arrives from the window system), and the time from
// that click to the write of 0 to the voltage DAC. Prints the median, the
// 95th percentile and the worst over the stops, and the CPU time the GUI
// thread spent per second of the runs.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "measure/ui/diode_forms.h"
#include "sim/simulated_instrument.h"
#include "thread_cpu_time.h"
#include "widgets/ui/ui_dialogs.h"

namespace {

using namespace semitest;
using WallClock = std::chrono::steady_clock;

class QuietDialogs : public UiDialogs {
 public:
  void Information(QWidget*, const QString&) override {}
  void Error(QWidget*, const QString& text) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
  }
  Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::No; }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest&) override {
    return std::nullopt;
  }
  bool PrintDialog(QWidget*, QPrinter&) override { return false; }
  void PrinterSetup(QWidget*, QPrinter&) override {}
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return std::nullopt; }
  void RunModal(QDialog&) override {}
};

// The simulator, noting when the voltage DAC is first written 0 after the
// STOP click. The click's moment is set by the clicking thread.
class StopWatchController : public SimulatedInstrument {
 public:
  static constexpr WallClock::rep kNotClicked = 0;
  std::atomic<WallClock::rep> clicked{kNotClicked};
  std::optional<WallClock::time_point> zeroWritten;

  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override {
    if (clicked.load() != kNotClicked && !zeroWritten && code == 0 &&
        channel == channel::kCH2VoltageDac)
      zeroWritten = WallClock::now();
    return SimulatedInstrument::DADataSet(handle, wait, portWord, code, channel);
  }
};

double Percentile(const std::vector<double>& sorted, double fraction) {
  const auto index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  constexpr int kStops = 100;
  StopWatchController instrument;
  instrument.SetDevice("diode-ch2");
  QuietDialogs dialogs;
  Application app(instrument, dialogs);  // the real clock
  TForm1& form = app.MainWindow();
  form.findChild<QPushButton*>("portOpenButton")->click();
  app.SDForm().SetText("SDStartComboBox", "0.0");
  app.SDForm().SetText("SDEndComboBox", "0.8");
  app.SDForm().SetText("MptsComboBox", "200");
  app.SDForm().SetText("MeasTimeComboBox", "0.01");  // 10 ms per point
  QPushButton* stop = form.findChild<QPushButton*>("Button2");
  QPushButton* start = form.findChild<QPushButton*>("MeasButton");

  std::mt19937 random(13);
  std::uniform_int_distribution<int> moment(5'000, 300'000);  // µs into the run
  std::vector<double> latenciesMs;
  int missed = 0;
  const auto wallBefore = WallClock::now();
  const double cpuBefore = bench::ThreadCpuMicros();
  for (int i = 0; i < kStops; ++i) {
    instrument.clicked = StopWatchController::kNotClicked;
    instrument.zeroWritten.reset();
    std::thread clicker([&instrument, stop, delay = std::chrono::microseconds(moment(random))] {
      std::this_thread::sleep_for(delay);
      instrument.clicked = WallClock::now().time_since_epoch().count();
      QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
    });
    start->click();
    clicker.join();
    // A click that came after the run ended is handled here, between runs.
    QCoreApplication::processEvents();
    if (!instrument.zeroWritten) {
      ++missed;  // the run ended before the STOP
      continue;
    }
    const WallClock::time_point clicked{WallClock::duration(instrument.clicked.load())};
    latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(*instrument.zeroWritten - clicked).count());
  }
  const double cpuMs = (bench::ThreadCpuMicros() - cpuBefore) / 1e3;
  const double wallS = std::chrono::duration<double>(WallClock::now() - wallBefore).count();
  std::sort(latenciesMs.begin(), latenciesMs.end());
  if (latenciesMs.empty()) {
    std::fprintf(stderr, "no run was stopped\n");
    return 1;
  }
  std::printf(
      "STOP click to voltage DAC 0: %zu stops (%d runs ended first), median %.3f ms, "
      "95th percentile %.3f ms, worst %.3f ms\n"
      "GUI thread CPU: %.1f ms per second of the runs (%.2f s in all)\n",
      latenciesMs.size(), missed, Percentile(latenciesMs, 0.5), Percentile(latenciesMs, 0.95),
      latenciesMs.back(), cpuMs / wallS, wallS);
  return 0;
}
