// STOP latency on the program's own clock: a diode run with short waits
// through the windows on the simulated instrument, STOP clicked at a random
// moment (the click queued to the event loop, as a mouse click arrives), and
// the time from that request to the write of 0 to the voltage DAC. Prints
// the median and the worst over the stops.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "measure/ui/diode_forms.h"
#include "sim/simulated_instrument.h"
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

// The simulator, noting when the voltage DAC is first written 0 after a
// STOP was requested.
class StopWatchController : public SimulatedInstrument {
 public:
  std::optional<WallClock::time_point> requested;
  std::optional<WallClock::time_point> zeroWritten;

  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override {
    if (requested && !zeroWritten && code == 0 && channel == channel::kCH2VoltageDac)
      zeroWritten = WallClock::now();
    return SimulatedInstrument::DADataSet(handle, wait, portWord, code, channel);
  }
};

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
  std::uniform_int_distribution<int> moment(5, 300);  // ms into the run
  std::vector<double> latenciesMs;
  int missed = 0;
  for (int i = 0; i < kStops; ++i) {
    instrument.requested.reset();
    instrument.zeroWritten.reset();
    QTimer::singleShot(moment(random), &form, [&] {
      instrument.requested = WallClock::now();
      QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
    });
    start->click();
    if (!instrument.requested || !instrument.zeroWritten) {
      ++missed;  // the run ended before the STOP
      continue;
    }
    latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(*instrument.zeroWritten - *instrument.requested)
            .count());
  }
  std::sort(latenciesMs.begin(), latenciesMs.end());
  if (latenciesMs.empty()) {
    std::fprintf(stderr, "no run was stopped\n");
    return 1;
  }
  std::printf(
      "STOP to voltage DAC 0: %zu stops (%d runs ended first), median %.3f ms, "
      "worst %.3f ms\n",
      latenciesMs.size(), missed, latenciesMs[latenciesMs.size() / 2], latenciesMs.back());
  return 0;
}
