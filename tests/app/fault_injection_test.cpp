// Whatever the controller does wrong, at whichever call: no crash, the
// failure in one message, no voltage left driven, the controls, the
// read-back timer and the listing so far kept, PortData as the controller
// left it. Each kind of operation is one row of kKinds.
#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "measure/core/clock.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/gui_sweep_host.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"
#include "plot/ui/graph_window.h"
#include "sim/simulated_instrument.h"
#include "support/every_point_options.h"
#include "support/fault_injecting_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

using testing::Fault;
using testing::FaultInjectingController;

const char* const kBlockedButtons[] = {"MeasButton", "Button1", "ReadADButton", "Button4",
                                       "Button3"};

// One operation the operator starts, as a row: how to set it up and run it.
struct Kind {
  const char* name;
  const char* device;    // on the simulator's terminals
  bool drivesOnPurpose;  // ends with its outputs on (Manual SET), not at 0
  int sampledCalls;      // 0: every call; else about this many, spread over the run
  bool readingsSteer;    // the readings decide how long the run is (auto-range)
  std::function<void(Application&)> prepare;
  std::function<void(Application&, testing::ScriptedDialogs&)> run;
};

void SetDiodeTexts(ParameterDialog& dialog) {
  dialog.SetText("SDStartComboBox", "0.2");
  dialog.SetText("SDEndComboBox", "0.8");
  dialog.SetText("MptsComboBox", "2");
  dialog.SetText("MeasTimeComboBox", "0.2");
}

// A box of one of the program's windows, by the window's and the box's names.
void SetBox(Application& app, const char* window, const char* box, const char* text) {
  for (QWidget* each : app.Windows() + app.TransferWindows()) {
    if (each->objectName() == window) each->findChild<QComboBox*>(box)->setEditText(text);
  }
}

void Click(Application& app, const char* name) {
  app.MainWindow().findChild<QPushButton*>(name)->click();
}

// A run with the options that add calls to every point and points to every curve.
void SetEveryPointOption(Application& app, DeviceType type) {
  app.ParameterDialogOf(type)->SweepOptionsControls()->SetOptions(testing::EveryPointOptions());
}

const Kind kKinds[] = {
    {"diode-ch2", "diode-ch2", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 0)->trigger();
       SetDiodeTexts(app.SDForm());
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"diode-ch1", "power-diode-ch1", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 2)->trigger();
       SetDiodeTexts(app.LDForm());
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    // The readings steer probing and the ranges; the graph shows |I| on a
    // logarithmic axis, readings at the ends of the ADC range included.
    {"diode-autorange", "diode-ch2", false, 0, true,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 1)->trigger();
       SetDiodeTexts(app.SDAutoForm());
     },
     // A run leaves the CH2 range it ended on selected, and START applies the
     // selection (the header's full scale): every run starts from the same one.
     [](Application& app, testing::ScriptedDialogs&) {
       app.RangeSetForm().SetCH2Index(0);
       Click(app, "MeasButton");
     }},
    {"transistor", "npn", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 3)->trigger();
       SetBox(app, "TTRForm", "CMptsComboBox", "3");
       SetBox(app, "TTRForm", "BMptsComboBox", "2");
       SetBox(app, "TTRForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"power-fet", "nfet-power", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 4)->trigger();
       SetBox(app, "TFETForm", "DMptsComboBox", "3");
       SetBox(app, "TFETForm", "GMptsComboBox", "2");
       SetBox(app, "TFETForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"small-fet", "nfet-small", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 5)->trigger();
       SetBox(app, "TSFETForm", "DMptsComboBox", "3");
       SetBox(app, "TSFETForm", "GMptsComboBox", "2");
       SetBox(app, "TSFETForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"fet-transfer-power", "nfet-power", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 6)->trigger();
       SetBox(app, "TFETTransferForm", "GMptsComboBox", "3");
       SetBox(app, "TFETTransferForm", "DCountComboBox", "2");
       SetBox(app, "TFETTransferForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"fet-transfer-small", "nfet-small", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 7)->trigger();
       SetBox(app, "TSFETTransferForm", "GMptsComboBox", "3");
       SetBox(app, "TSFETTransferForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"bjt-gummel", "npn", false, 0, false,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 8)->trigger();
       SetBox(app, "TGummelForm", "BMptsComboBox", "3");
       SetBox(app, "TGummelForm", "MeasTimeComboBox", "0.2");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    // The readings decide where an optioned curve ends.
    {"diode-ch1-options", "power-diode-ch1", false, 0, true,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 2)->trigger();
       SetDiodeTexts(app.LDForm());
       SetEveryPointOption(app, DeviceType::PowerDiode);
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"transistor-options", "npn", false, 0, true,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 3)->trigger();
       SetBox(app, "TTRForm", "CMptsComboBox", "3");
       SetBox(app, "TTRForm", "BMptsComboBox", "2");
       SetBox(app, "TTRForm", "MeasTimeComboBox", "0.2");
       SetEveryPointOption(app, DeviceType::Transistor);
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    // The transfer curves watch the held drain or collector.
    {"fet-transfer-power-options", "nfet-power", false, 0, true,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 6)->trigger();
       SetBox(app, "TFETTransferForm", "GMptsComboBox", "3");
       SetBox(app, "TFETTransferForm", "DCountComboBox", "2");
       SetBox(app, "TFETTransferForm", "MeasTimeComboBox", "0.2");
       SetEveryPointOption(app, DeviceType::PowerFetTransfer);
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"bjt-gummel-options", "npn", false, 0, true,
     [](Application& app) {
       testing::DeviceTypeItem(app.MainWindow(), 8)->trigger();
       SetBox(app, "TGummelForm", "BMptsComboBox", "3");
       SetBox(app, "TGummelForm", "MeasTimeComboBox", "0.2");
       SetEveryPointOption(app, DeviceType::Gummel);
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "MeasButton"); }},
    {"manual-set", "resistor-1k-ch1", true, 0, false,
     [](Application& app) {
       app.MainWindow().findChild<QComboBox*>("DACAComboBox")->setEditText("2.0");
       app.MainWindow().findChild<QComboBox*>("DACCComboBox")->setEditText("1.5");
     },
     [](Application& app, testing::ScriptedDialogs&) { Click(app, "Button1"); }},
    // Thousands of calls: a sample of them, spread over both phases.
    {"check-offset", "open", false, 10, false, [](Application&) {},
     [](Application& app, testing::ScriptedDialogs& dialogs) {
       dialogs.answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
       Click(app, "Button4");
     }},
};

const Fault kFaults[] = {Fault::kLinkFailure, Fault::kChangedWord, Fault::kAdcLowEnd,
                         Fault::kAdcHighEnd};

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kLinkFailure:
      return "link failure";
    case Fault::kChangedWord:
      return "changed word";
    case Fault::kAdcLowEnd:
      return "ADC low end";
    case Fault::kAdcHighEnd:
      return "ADC high end";
  }
  return "?";
}

}  // namespace

class FaultInjectionTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCallOfEveryKindFailsSafely_data() {
    QTest::addColumn<int>("kind");
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i)
      QTest::newRow(kKinds[i].name) << i;
  }
  void everyCallOfEveryKindFailsSafely() {
    QFETCH(int, kind);
    const Kind& k = kKinds[kind];
    SimulatedInstrument instrument;
    QVERIFY(instrument.SetDevice(k.device));
    FaultInjectingController controller(instrument);
    testing::ScriptedDialogs dialogs;
    VirtualClock clock;
    Application app(controller, dialogs, &clock);
    app.SweepHost().SetGeneratedAtSource([] { return std::string("2026/12/12  9:00:00"); });
    TForm1& form = app.MainWindow();
    Click(app, "portOpenButton");
    QVERIFY(form.State().PortOpened);
    k.prepare(app);

    // The run without a fault: how many calls it makes, what it lists. The
    // first run also sends what start-up left unsent; the second is the one.
    k.run(app, dialogs);
    controller.Arm(Fault::kLinkFailure, 0);
    k.run(app, dialogs);
    const int calls = controller.CallsSinceArm();
    const QStringList listing = app.DataWindow().Lines();
    QVERIFY(calls > 0);
    QVERIFY(dialogs.errors.isEmpty());
    // The sweeps draw as they go, earlier runs dimmed behind.
    if (!k.drivesOnPurpose && k.sampledCalls == 0) QVERIFY(app.Graph().isVisible());

    int injected = 0;
    QStringList perFault;
    for (const Fault fault : kFaults) {
      const int injectedBefore = injected;
      const int stride = k.sampledCalls == 0 ? 1 : std::max(1, calls / k.sampledCalls);
      for (int at = 1; at <= calls; at += stride) {
        const QString where = QStringLiteral("%1, %2 at call %3 of %4")
                                  .arg(k.name, FaultName(fault))
                                  .arg(at)
                                  .arg(calls);
        dialogs.errors.clear();
        controller.Arm(fault, at);
        k.run(app, dialogs);
        controller.Disarm();
        if (controller.Injected()) ++injected;

        // The failure in one message; other faults in none.
        const bool failed = fault == Fault::kLinkFailure && controller.Injected();
        QVERIFY2(dialogs.errors.size() == (failed ? 1 : 0), qPrintable(where));
        if (failed) QVERIFY2(dialogs.errors.front().contains("link failed"), qPrintable(where));
        // No voltage left driven where the controller still answers.
        if (failed || !k.drivesOnPurpose) {
          QVERIFY2(instrument.DacCode(channel::kCH1VoltageDac) == 0, qPrintable(where));
          QVERIFY2(instrument.DacCode(channel::kCH2VoltageDac) == 0, qPrintable(where));
        }
        // The program as before the run.
        QVERIFY2(!form.IsMeasuring(), qPrintable(where));
        QVERIFY2(!form.State().ADBusy, qPrintable(where));
        QVERIFY2(form.Timer()->isActive(), qPrintable(where));
        for (const char* name : kBlockedButtons)
          QVERIFY2(form.findChild<QPushButton*>(name)->isEnabled(), qPrintable(where));
        // PortData is the last word the controller returned.
        if (controller.LastReturnedWord())
          QVERIFY2(form.State().PortData == *controller.LastReturnedWord(), qPrintable(where));
        // The listing so far is kept: the lines before the failure, or the
        // whole run for answers that are only wrong.
        const QStringList lines = app.DataWindow().Lines();
        if (failed && !k.drivesOnPurpose) {
          QVERIFY2(lines.size() <= listing.size(), qPrintable(where));
          QVERIFY2(lines == listing.mid(0, lines.size()), qPrintable(where));
        } else if (k.readingsSteer) {
          QVERIFY2(!lines.isEmpty() && lines.front() == listing.front(), qPrintable(where));
        } else {
          QVERIFY2(lines.size() == listing.size(), qPrintable(where));
        }
      }
      perFault << QStringLiteral("%1 %2").arg(FaultName(fault)).arg(injected - injectedBefore);
    }
    qInfo("%s: %d calls per run; runs with a fault injected, all ended safe: %s", k.name, calls,
          qPrintable(perFault.join(", ")));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::FaultInjectionTest)
#include "fault_injection_test.moc"
