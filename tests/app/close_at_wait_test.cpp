// Port Close and closing the main window at a wait of every kind of run: the
// run stops first and its outputs go back to 0; only then is the port closed
// (Port Close) or the window (which leaves the port to the end of the
// program). Each kind is one row; each is interrupted early, midway and late.
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "measure/core/clock.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"
#include "sim/simulated_instrument.h"
#include "support/every_point_options.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

// Passes every call on to the simulator, counts them, and notes the voltage
// DACs the moment the port is closed.
class WatchingController : public Controller {
 public:
  explicit WatchingController(SimulatedInstrument& inner) : inner_(inner) {}

  int calls = 0;
  int portCloses = 0;
  std::optional<std::pair<int, int>> dacsAtClose;  // CH1, CH2 voltage DAC codes

  int32_t RSPortOpen(const char* portName) override { return ++calls, inner_.RSPortOpen(portName); }
  void RSBuffClr(int32_t handle) override { ++calls, inner_.RSBuffClr(handle); }
  void RSPortClose(int32_t handle) override {
    ++calls;
    ++portCloses;
    if (!dacsAtClose)
      dacsAtClose = {inner_.DacCode(channel::kCH1VoltageDac),
                     inner_.DacCode(channel::kCH2VoltageDac)};
    inner_.RSPortClose(handle);
  }
  int32_t GetWaitTime(int32_t value) override { return ++calls, inner_.GetWaitTime(value); }
  void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) override {
    ++calls, inner_.PortDataSet(handle, wait, portWord);
  }
  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override {
    return ++calls, inner_.DADataSet(handle, wait, portWord, code, channel);
  }
  uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) override {
    return ++calls, inner_.ADDataGet(handle, wait, portWord, channel);
  }
  uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return ++calls, inner_.SetCH1PSPol(positive, handle, wait, portWord);
  }
  uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return ++calls, inner_.SetCH2PSPol(positive, handle, wait, portWord);
  }

 private:
  SimulatedInstrument& inner_;
};

struct Kind {
  const char* name;
  const char* device;
  std::function<void(Application&)> prepare;
  const char* startButton;
};

void SetDiodeTexts(ParameterDialog& dialog) {
  dialog.SetText("SDStartComboBox", "0.2");
  dialog.SetText("SDEndComboBox", "0.8");
  dialog.SetText("MptsComboBox", "3");
  dialog.SetText("MeasTimeComboBox", "0.2");
}

void SetBox(Application& app, const char* window, const char* box, const char* text) {
  for (QWidget* each : app.Windows() + app.TransferWindows()) {
    if (each->objectName() == window) each->findChild<QComboBox*>(box)->setEditText(text);
  }
}

void SetFamily(Application& app, int type, const char* window, const char* outer,
               const char* inner) {
  testing::DeviceTypeItem(app.MainWindow(), type)->trigger();
  SetBox(app, window, outer, "3");
  SetBox(app, window, inner, "2");
  SetBox(app, window, "MeasTimeComboBox", "0.2");
}

// A run with the options that add calls to every point and points to every curve.
void SetEveryPointOption(Application& app, DeviceType type) {
  app.ParameterDialogOf(type)->SweepOptionsControls()->SetOptions(testing::EveryPointOptions());
}

const Kind kKinds[] = {
    {"diode-ch2", "diode-ch2",
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 0)->trigger();
       SetDiodeTexts(app.SDForm());
     },
     "MeasButton"},
    {"diode-ch1", "power-diode-ch1",
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 2)->trigger();
       SetDiodeTexts(app.LDForm());
     },
     "MeasButton"},
    {"diode-autorange", "diode-ch2",
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 1)->trigger();
       SetDiodeTexts(app.SDAutoForm());
     },
     "MeasButton"},
    {"transistor", "npn",
     [](Application& app) { SetFamily(app, 3, "TTRForm", "CMptsComboBox", "BMptsComboBox"); },
     "MeasButton"},
    {"power-fet", "nfet-power",
     [](Application& app) { SetFamily(app, 4, "TFETForm", "DMptsComboBox", "GMptsComboBox"); },
     "MeasButton"},
    {"small-fet", "nfet-small",
     [](Application& app) { SetFamily(app, 5, "TSFETForm", "DMptsComboBox", "GMptsComboBox"); },
     "MeasButton"},
    {"fet-transfer-power", "nfet-power",
     [](Application& app) {
       SetFamily(app, 6, "TFETTransferForm", "GMptsComboBox", "DCountComboBox");
     },
     "MeasButton"},
    {"fet-transfer-small", "nfet-small",
     [](Application& app) {
       SetFamily(app, 7, "TSFETTransferForm", "GMptsComboBox", "DCountComboBox");
     },
     "MeasButton"},
    {"bjt-gummel", "npn",
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 8)->trigger();
       SetBox(app, "TGummelForm", "BMptsComboBox", "6");
       SetBox(app, "TGummelForm", "MeasTimeComboBox", "0.2");
     },
     "MeasButton"},
    {"diode-ch1 with options", "power-diode-ch1",
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 2)->trigger();
       SetDiodeTexts(app.LDForm());
       SetEveryPointOption(app, DeviceType::PowerDiode);
     },
     "MeasButton"},
    {"transistor with options", "npn",
     [](Application& app) {
       SetFamily(app, 3, "TTRForm", "CMptsComboBox", "BMptsComboBox");
       SetEveryPointOption(app, DeviceType::Transistor);
     },
     "MeasButton"},
    {"self-check", "open", [](Application&) {}, "Button4"},
};

}  // namespace

class CloseAtWaitTest : public QObject {
  Q_OBJECT

 private slots:
  void closingAtAWaitSetsTheOutputsBackFirst_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("window");
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
      QTest::addRow("%s, Port Close", kKinds[i].name) << i << false;
      QTest::addRow("%s, main window", kKinds[i].name) << i << true;
    }
  }
  void closingAtAWaitSetsTheOutputsBackFirst() {
    QFETCH(int, kind);
    QFETCH(bool, window);
    const Kind& k = kKinds[kind];

    // The calls of a whole run, to pick the moments from.
    int runCalls = 0;
    for (const double at : {0.0, 0.1, 0.45, 0.7}) {
      SimulatedInstrument instrument;
      QVERIFY(instrument.SetDevice(k.device));
      WatchingController controller(instrument);
      testing::ScriptedDialogs dialogs;
      dialogs.answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
      VirtualClock clock;
      Application app(controller, dialogs, &clock);
      TForm1& form = app.MainWindow();
      form.SetCloseQuery([] { return true; });
      form.show();
      form.findChild<QPushButton*>("portOpenButton")->click();
      QVERIFY(form.State().PortOpened);
      k.prepare(app);
      const int before = controller.calls;

      const QString where = QStringLiteral("%1 of %2 calls").arg(at).arg(runCalls);
      bool acted = false;
      QTimer watch;
      watch.setInterval(0);
      connect(&watch, &QTimer::timeout, [&] {
        if (acted || at == 0 || controller.calls - before < at * runCalls) return;
        acted = true;
        QVERIFY(form.IsMeasuring() || form.IsSelfChecking());
        if (window)
          form.close();
        else
          form.findChild<QPushButton*>("PortCloseButton")->click();
      });
      std::optional<std::pair<int, int>> dacsAtWindowClose;
      connect(&form, &TForm1::mainWindowClosed, [&] {
        dacsAtWindowClose = {instrument.DacCode(channel::kCH1VoltageDac),
                             instrument.DacCode(channel::kCH2VoltageDac)};
      });
      watch.start();
      form.findChild<QPushButton*>(k.startButton)->click();
      watch.stop();
      if (at == 0) {
        runCalls = controller.calls - before;
        QVERIFY(runCalls > 0);
        continue;
      }
      QVERIFY2(acted, qPrintable(where));
      QVERIFY2(!form.IsMeasuring() && !form.IsSelfChecking(), qPrintable(where));
      const std::pair<int, int> zero{0, 0};
      if (window) {
        // Closed after both voltages were set back; the port left open.
        QVERIFY2(dacsAtWindowClose == zero, qPrintable(where));
        QVERIFY2(!form.isVisible(), qPrintable(where));
        QVERIFY2(controller.portCloses == 0, qPrintable(where));
      } else {
        // The port closed once, after both voltages were set back.
        QVERIFY2(controller.portCloses == 1, qPrintable(where));
        QVERIFY2(controller.dacsAtClose == zero, qPrintable(where));
        QVERIFY2(!form.State().PortOpened, qPrintable(where));
        QVERIFY2(form.isVisible(), qPrintable(where));
      }
    }
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::CloseAtWaitTest)
#include "close_at_wait_test.moc"
