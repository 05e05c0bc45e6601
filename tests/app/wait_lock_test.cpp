// Inside the waits of a measurement or the offset check every window's
// events are processed: what stays usable there is on one allow-list, and
// every action and button of every window is walked against it while the run
// waits, and again after each way the run can end.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/graph_menu.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/simulator_menu.h"
#include "app/ui/usable_during_wait.h"
#include "app/ui/wait_count_form.h"
#include "app/ui/wait_lock.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "main_window_fixture.h"
#include "measure/ui/diode_forms.h"
#include "plot/ui/graph_window.h"
#include "support/diode_texts.h"
#include "support/fault_injecting_controller.h"

namespace semitest {
namespace {

// Every action and button of every window, by "window/control", with its
// enabled state. Found from all widgets rather than from the top-level
// windows the lock walks; Qt's own parts, separators and menu titles aside.
QMap<QString, QObject*> AllControls() {
  QMap<QString, QObject*> controls;
  const auto add = [&](QObject* control) {
    if (control->objectName().startsWith("qt_")) return;
    if (auto* action = qobject_cast<QAction*>(control))
      if (action->isSeparator() || action->menu() != nullptr) return;
    const QWidget* window = WaitLock::OwningWindow(control);
    if (window == nullptr) return;
    QString key = window->objectName() + "/" + control->objectName();
    while (controls.contains(key)) key += "'";  // unnamed or repeated names stay apart
    controls.insert(key, control);
  };
  for (QWidget* widget : QApplication::allWidgets()) {
    if (qobject_cast<QAbstractButton*>(widget)) add(widget);
    for (QAction* action : widget->findChildren<QAction*>(Qt::FindDirectChildrenOnly)) add(action);
  }
  return controls;
}

bool IsEnabled(QObject* control) {
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  return qobject_cast<QWidget*>(control)->isEnabled();
}

QMap<QString, bool> EnabledStates() {
  QMap<QString, bool> states;
  const QMap<QString, QObject*> controls = AllControls();
  for (auto it = controls.begin(); it != controls.end(); ++it) states[it.key()] = IsEnabled(*it);
  return states;
}

QString Control(const QString& key) {
  return key.section('/', 1).remove('\'');
}

// Controls that must stay usable inside a wait, and some that must not.
const char* const kMustStay[] = {"TForm1/Button2",
                                 "TForm1/StopMeasure1",
                                 "TForm1/PortCloseButton",
                                 "TForm1/PortClose1",
                                 "TForm1/CloseButton",
                                 "TForm1/ExitPorgramE1",
                                 "TForm2/Copy1",
                                 "TForm2/SelectAll1",
                                 "GraphWindow/GraphRectZoom",
                                 "GraphWindow/GraphResetView",
                                 "GraphWindow/GraphShowAnalysis",
                                 "GraphWindow/AnalysisCopy",
                                 "GraphWindow/AnalysisCopyButton"};
const char* const kMustGo[] = {"TForm1/WaitTime1",
                               "TForm1/About1",
                               "TForm1/AboutButton",
                               "TForm1/MeasButton",
                               "TForm1/Button1",
                               "TForm1/Button4",
                               "TForm1/Diode0125mA1",
                               "TForm1/SimMatchDeviceType",
                               "TForm2/Save1",
                               "TForm2/SaveAs1",
                               "TForm2/Print1",
                               "TForm2/PrinterSetup1",
                               "TForm2/Font1",
                               "TForm2/About1",
                               "TForm2/Exit1",
                               "GraphWindow/GraphOpenOverlay",
                               "GraphWindow/GraphExport",
                               "GraphWindow/GraphPrint",
                               "TRangeSetForm/Button2",
                               "TRangeSetForm/CH1RadioGroupItem0",
                               "TTRForm/Button2"};

}  // namespace

class WaitLockTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<testing::FaultInjectingController> faulty_;

  // The program on the simulator with every menu it can have, a failure
  // switch in front, and its windows open.
  void buildEverything() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    faulty_ = std::make_unique<testing::FaultInjectingController>(*instrument_);
    build(*faulty_);
    new SimulatorMenu(form(), *instrument_, "");
    AddGraphMenu(*form().menuBar(), app_->Graph());
    form().Timer()->stop();
    for (QWidget* window : app_->Windows()) window->show();
    app_->Graph().show();
    app_->Graph().SetAnalysisShown(true);  // it follows the run inside the waits
    app_->Help().show();
    app_->WaitCountForm().hide();
    app_->DataWindow().AppendLine("! an earlier listing");
    openPort();
  }

 private slots:
  void cleanup() {
    tearDown();
    faulty_.reset();
  }

  void onlyTheAllowListStaysUsableInsideAWait_data() {
    QTest::addColumn<QString>("run");
    QTest::addColumn<QString>("end");
    for (const char* end : {"finished", "STOP", "Port Close", "failure"})
      QTest::newRow(qPrintable(QString("measurement, ") + end)) << "measurement" << end;
    for (const char* end : {"finished", "STOP", "Port Close", "failure"})
      QTest::newRow(qPrintable(QString("offset check, ") + end)) << "check" << end;
  }
  void onlyTheAllowListStaysUsableInsideAWait() {
    QFETCH(QString, run);
    QFETCH(QString, end);
    buildEverything();
    testing::SetDiodeTexts(
        app_->SDForm(),
        {.start = "0.0", .end = "1.0", .maxCurrent = {}, .points = "3", .wait = "0.2"});
    const QMap<QString, bool> before = EnabledStates();
    QVERIFY(before.value("TForm1/WaitTime1") && before.value("GraphWindow/GraphExport"));

    QMap<QString, bool> inside;
    QStringList wrong;
    QTimer hook;
    hook.setSingleShot(true);
    connect(&hook, &QTimer::timeout, [&] {
      inside = EnabledStates();
      for (auto it = before.begin(); it != before.end(); ++it) {
        const QString window = it.key().section('/', 0, 0);
        const bool expected = it.value() && UsableDuringWait(window, Control(it.key()));
        if (inside.value(it.key()) != expected) wrong << it.key();
      }
      // Nothing that is off does anything; the data window's close box
      // asks no question.
      const QMap<QString, QObject*> controls = AllControls();
      for (QObject* control : controls) {
        if (IsEnabled(control)) continue;
        if (auto* action = qobject_cast<QAction*>(control)) action->trigger();
        if (auto* button = qobject_cast<QAbstractButton*>(control)) button->click();
      }
      app_->DataWindow().close();
      if (end == "STOP") click("Button2");
      if (end == "Port Close") click("PortCloseButton");
      if (end == "failure") faulty_->Arm(testing::Fault::kLinkFailure, 1);
    });
    hook.start(0);
    if (run == "measurement") {
      click("MeasButton");
    } else {
      dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Cancel};
      click("Button4");
    }

    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    for (const char* name : kMustStay) QVERIFY2(inside.value(name), name);
    for (const char* name : kMustGo)
      QVERIFY2(before.contains(name) && !inside.value(name, true), name);
    QVERIFY(dialogs_->modalDialogs.isEmpty());
    QVERIFY(dialogs_->saveRequests.isEmpty() && dialogs_->openDialogs == 0);
    QCOMPARE(dialogs_->printDialogs + dialogs_->printerSetups + dialogs_->fontDialogs, 0);
    for (const QString& question : dialogs_->questions)
      QVERIFY2(!question.startsWith("Save changes"), qPrintable(question));
    QCOMPARE(dialogs_->errors.size(), end == "failure" ? 1 : 0);

    // Every way out gives back exactly what was usable before.
    QVERIFY(!form().IsMeasuring());
    const QMap<QString, bool> after = EnabledStates();
    for (auto it = before.begin(); it != before.end(); ++it)
      QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
  }

  // The offset check steps the range selection itself; a parameter dialog's
  // Close or SET Parameter inside its wait leaves the ranges to the check
  // instead of opening the error box about the manual CH2 current there.
  void rangesAreNotAppliedInsideAWait() {
    buildEverything();
    child<QComboBox>("DACDComboBox")->setEditText("abc");
    int errorsInside = -1;
    // Once the check has selected another CH2 range, in its next wait.
    auto* ch2Range = testing::Child<QRadioButton>(app_->RangeSetForm(), "CH2RadioGroupItem3");
    connect(ch2Range, &QRadioButton::toggled, this, [&](bool on) {
      if (!on) return;
      QTimer::singleShot(0, this, [&] {
        click("ParamButton");
        testing::Child<QPushButton>(app_->SDForm(), "SDCloseButton")->click();
        errorsInside = static_cast<int>(dialogs_->errors.size());
      });
    });
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Cancel};
    click("Button4");
    QCOMPARE(errorsInside, 0);
    QCOMPARE(dialogs_->errors.size(), 1);  // the check's own, at its end
  }

  // A control that was off before the run stays off after it.
  void whatWasOffBeforeStaysOff() {
    buildEverything();
    auto* about = child<QAction>("About1");
    about->setEnabled(false);
    testing::SetDiodeTexts(
        app_->SDForm(), {.start = {}, .end = {}, .maxCurrent = {}, .points = "2", .wait = "0.2"});
    click("MeasButton");
    QVERIFY(!about->isEnabled());
    QVERIFY(child<QAction>("WaitTime1")->isEnabled());
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::WaitLockTest)
#include "wait_lock_test.moc"
