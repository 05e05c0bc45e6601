#include <QProgressBar>
#include <QtTest>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "data/ui/measured_data_window.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/delay.h"
#include "measure/ui/front_panel.h"
#include "measure/ui/gui_sweep_host.h"
#include "support/scripted_dialogs.h"

using namespace semitest;
using std::chrono::milliseconds;

namespace {

// Counts the event passes of the waits.
struct PassCountingPanel : FrontPanel {
  int passes = 0;
  void ShowReading(const VIReading&, const std::string&) override {}
  void SetCH1CheckBox(bool) override {}
  void SetCH2CheckBox(bool) override {}
  void BeforeEvents() override { ++passes; }
};

// A clock that records its sleeps and runs a hook whenever it is read. On
// real time the sleeps are only recorded: the tests assert there are none,
// and a blind sleep must fail them at once rather than hold them up.
template <class BaseClock>
struct WatchedClock : BaseClock {
  std::vector<Clock::Duration> sleeps;
  std::function<void()> onRead;
  Clock::Duration Now() override {
    if (onRead) onRead();
    return BaseClock::Now();
  }
  void Sleep(Clock::Duration d) override {
    sleeps.push_back(d);
    if (!BaseClock::RunsInRealTime()) BaseClock::Sleep(d);
  }
};

struct Rig {
  testing::ScriptedDialogs dialogs;
  QWidget mainWindow;
  TForm2 dataWindow{dialogs};
  QProgressBar progressBar;
  PassCountingPanel panel;
  GuiSweepHost host{dataWindow, panel, progressBar, dialogs, &mainWindow};
  InstrumentState state;
  QObject receiver;  // lives on the GUI thread
  bool stopHandled = false;

  // Queues an event that requests a stop; called from another thread, as
  // the window system delivers a click.
  void PostStop() {
    QMetaObject::invokeMethod(
        &receiver,
        [this] {
          state.StopRequested = true;
          stopHandled = true;
        },
        Qt::QueuedConnection);
  }
};

// A STOP posted once the first event pass of a long wait has begun.
template <class BaseClock>
void StopAfterFirstPass(Rig& rig, WatchedClock<BaseClock>& clock) {
  bool posted = false;
  clock.onRead = [&] {
    if (rig.panel.passes == 1 && !posted) {
      posted = true;
      std::thread([&rig] { rig.PostStop(); }).join();
    }
  };
  QVERIFY(!Delay(60'000, rig.state, rig.host, clock));
  QVERIFY(rig.stopHandled);
}

}  // namespace

class GuiSweepHostWaitTest : public QObject {
  Q_OBJECT

 private slots:
  // On the real clock the wait handles the STOP as it arrives: no second
  // pass and no blind sleep.
  void realTimeWaitEndsWithTheStopEvent() {
    Rig rig;
    WatchedClock<SteadyClock> clock;
    StopAfterFirstPass(rig, clock);
    QCOMPARE(rig.panel.passes, 1);
    QVERIFY(clock.sleeps.empty());
  }

  // Virtual time never blocks on the window system: the wait advances the
  // clock, and events are handled in the passes alone.
  void virtualTimeWaitOnlyAdvancesTheClock() {
    Rig rig;
    WatchedClock<VirtualClock> clock;
    StopAfterFirstPass(rig, clock);
    QCOMPARE(rig.panel.passes, 2);
    QCOMPARE(clock.sleeps, std::vector<Clock::Duration>{milliseconds(10)});
  }

  // An event posted while the wait is blocked wakes it and ends the wait.
  void eventArrivingDuringTheWaitWakesIt() {
    Rig rig;
    WatchedClock<SteadyClock> clock;
    std::promise<void> waiting;
    bool released = false;
    std::thread clicker([&rig, running = waiting.get_future()]() mutable {
      running.wait();
      rig.PostStop();
    });
    QMetaObject::invokeMethod(
        &rig.receiver,
        [&] {
          released = true;
          waiting.set_value();
        },
        Qt::QueuedConnection);
    rig.host.ProcessEventsAndWait(std::chrono::hours(1), clock.Now() + std::chrono::hours(1), clock,
                                  rig.state.StopRequested);
    if (!released) waiting.set_value();
    clicker.join();
    QVERIFY(released);
    QVERIFY(rig.stopHandled);
    QVERIFY(clock.sleeps.empty());
  }
};

QTEST_MAIN(GuiSweepHostWaitTest)
#include "gui_sweep_host_wait_test.moc"
