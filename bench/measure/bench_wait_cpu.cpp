// CPU the GUI thread spends while a measurement waits: Delay on the real
// clock through the windows' sweep host, which blocks in the event dispatcher
// between its event passes, beside the same passes with a blind sleep between
// them. The two alternate, so both see the same load of the machine. Prints
// the CPU time per second of waiting for each.
#include <QApplication>
#include <QProgressBar>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "data/ui/measured_data_window.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/delay.h"
#include "measure/ui/front_panel.h"
#include "measure/ui/gui_sweep_host.h"
#include "quiet_dialogs.h"
#include "thread_cpu_time.h"

namespace {

using namespace semitest;

// The real clock, passed off as virtual so the host sleeps on it between
// passes instead of waiting for events.
class BlindSleepClock : public SteadyClock {
 public:
  bool RunsInRealTime() const override { return false; }
};

struct IdlePanel : FrontPanel {
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetCH1CheckBox(bool) override {}
  void SetCH2CheckBox(bool) override {}
  void BeforeEvents() override {}
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qapp(argc, argv);
  constexpr int kRounds = 5;
  constexpr int kWaitMs = 2000;
  bench::QuietDialogs dialogs(UiDialogs::Answer::No);
  QWidget mainWindow;
  TForm2 dataWindow(dialogs);
  QProgressBar progressBar;
  IdlePanel panel;
  GuiSweepHost host(dataWindow, panel, progressBar, dialogs, &mainWindow);
  InstrumentState state;
  SteadyClock waitingForEvents;
  BlindSleepClock sleepingBlind;

  double eventsCpuUs = 0;
  double blindCpuUs = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (auto [clock, cpuUs] : {std::pair<Clock*, double*>{&waitingForEvents, &eventsCpuUs},
                                {&sleepingBlind, &blindCpuUs}}) {
      const double before = bench::ThreadCpuMicros();
      Delay(kWaitMs, state, host, *clock);
      *cpuUs += bench::ThreadCpuMicros() - before;
    }
  }
  const double seconds = kRounds * kWaitMs / 1000.0;
  std::printf(
      "GUI thread CPU while waiting: %.2f ms per second waiting for events, %.2f ms per "
      "second sleeping blind between the passes\n",
      eventsCpuUs / 1e3 / seconds, blindCpuUs / 1e3 / seconds);
  return 0;
}
