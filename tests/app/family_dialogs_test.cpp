// The transistor and FET dialogs inside the program: presets, range
// following, Close and Help, and a run started from them.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "measure/core/clock.h"
#include "measure/ui/family_forms.h"
#include "measure/ui/measurement_session.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {

class FamilyDialogsTest : public QObject {
  Q_OBJECT

 private:
  VirtualClock clock_;
  std::unique_ptr<testing::RecordingController> controller_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<Application> app_;

  TForm1& form() { return app_->MainWindow(); }
  InstrumentState& state() { return form().State(); }
  QDialog* dialog(const char* name) {
    for (QWidget* window : app_->Windows())
      if (window->objectName() == name) return static_cast<QDialog*>(window);
    qFatal("no window %s", name);
  }
  template <typename T>
  T* child(QWidget* in, const char* name) {
    T* widget = in->findChild<T*>(name);
    if (!widget) qFatal("no control %s", name);
    return widget;
  }
  QComboBox* box(const char* window, const char* name) {
    return child<QComboBox>(dialog(window), name);
  }
  QString label(const char* window, const char* name) {
    return child<QLabel>(dialog(window), name)->text();
  }
  void click(QWidget* in, const char* name) {
    QTest::mouseClick(child<QPushButton>(in, name), Qt::LeftButton);
  }
  static QStringList Items(const QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
  }

 private slots:
  void init() {
    controller_ = std::make_unique<testing::RecordingController>();
    controller_->applyPolarityBits = true;
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    app_ = std::make_unique<Application>(*controller_, *dialogs_, &clock_);
    form().Timer()->stop();
  }
  void cleanup() {
    app_.reset();
    dialogs_.reset();
    controller_.reset();
  }

  void controlsCaptionsAndHints() {
    QDialog* tr = dialog("TTRForm");
    QCOMPARE(tr->windowTitle(), "Transistor parameters");
    QCOMPARE(dialog("TFETForm")->windowTitle(), "Large Signal FET parameters");
    QCOMPARE(dialog("TSFETForm")->windowTitle(), "Small Idss FET parameters");
    const struct {
      const char* name;
      const char* text;
      const char* hint;
    } trBoxes[] = {
        {"CStartComboBox", "-0.5", "コレクタ側の測定開始電圧を設定します"},
        {"CEndComboBox", "-2.0", "コレクタ側の測定終了電圧を設定します"},
        {"MaxIComboBox", "20",
         "コレクタ側電源の最大電流値を設定します。この値を超えると電源は定電流動作を行います"},
        {"CMptsComboBox", "6", "コレクタ側の測定ポイント数を与えます。"},
        {"BStartComboBox", "-0.0", "ベース側の測定開始電流値を与えます"},
        {"BEndComboBox", "-0.5", "ベース側の測定終了電流値を与えます"},
        {"MaxVComboBox", "-1.0",
         "ベース側の電圧閾値を設定します。ベース側の電圧はこの設定された値を超えることはありません"
         "。"},
        {"BMptsComboBox", "20", "ベース側の測定ポイント数を与えます"},
        {"MeasTimeComboBox", "1.0", "ポイント毎の測定待ち時間を設定します。"},
    };
    for (const auto& b : trBoxes) {
      QCOMPARE(box("TTRForm", b.name)->currentText(), b.text);
      QCOMPARE(box("TTRForm", b.name)->toolTip(), b.hint);
    }
    QCOMPARE(Items(box("TTRForm", "MaxIComboBox")).size(), 113);
    QCOMPARE(Items(box("TTRForm", "MaxVComboBox")).size(), 210);
    QCOMPARE(Items(box("TTRForm", "BStartComboBox")).size(), 419);  // before any range change
    QCOMPARE(label("TTRForm", "BStartILabel"), "mA");
    QCOMPARE(label("TTRForm", "BStopILabel"), "mA");
    QCOMPARE(label("TTRForm", "Label17"), "Collector (CH1)");
    QCOMPARE(child<QLabel>(tr, "Label17")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(child<QLabel>(tr, "Label3")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(child<QFrame>(tr, "Panel1")->toolTip(), "コレクタ電圧の測定条件を設定します");
    QCOMPARE(child<QPushButton>(tr, "Button2")->text(), "NPN");
    QCOMPARE(child<QPushButton>(tr, "Button3")->toolTip(),
             "PNP(2SAXXX, 2SBXXX)を測定するための初期値を与えます");
    QCOMPARE(label("TTRForm", "Label7"), "Instant Parameter Set");

    // The FET dialogs: drain red and gate blue on either side, GILabel beside
    // the CH2 current box.
    QCOMPARE(label("TFETForm", "GILabel"), "mA");
    QCOMPARE(label("TSFETForm", "GILabel"), "mA");
    QCOMPARE(box("TFETForm", "MaxGIComboBox")->count(), 114);
    QCOMPARE(box("TFETForm", "MaxDIComboBox")->count(), 113);
    QCOMPARE(box("TSFETForm", "MaxGIComboBox")->count(), 113);
    QCOMPARE(box("TSFETForm", "MaxDIComboBox")->count(), 114);
    QCOMPARE(box("TSFETForm", "MaxDIComboBox")->currentText(), "10.0");
    QCOMPARE(box("TSFETForm", "MaxDIComboBox")->toolTip(),
             "ドレインの最大電流を設定します。この値を超えると定電流動作します。");
    QCOMPARE(box("TFETForm", "MeasTimeComboBox")->toolTip(), "");
    QCOMPARE(child<QPushButton>(dialog("TSFETForm"), "Button1")->toolTip(), "ヘルプを表示します");
    QCOMPARE(child<QPushButton>(dialog("TFETForm"), "Button2")->text(), "N-ch FET");
  }

  // Within each container in its own order: the base group, Close, Help,
  // the collector group, then the wait and the presets.
  void transistorTabOrder() {
    QDialog* tr = dialog("TTRForm");
    const QStringList expected = {
        "BEndComboBox",     "BStartComboBox", "MaxVComboBox",   "BMptsComboBox", "TRCloseButton",
        "Button1",          "CEndComboBox",   "CStartComboBox", "MaxIComboBox",  "CMptsComboBox",
        "MeasTimeComboBox", "Button2",        "Button3"};
    QStringList chain;
    QWidget* first = child<QComboBox>(tr, "BEndComboBox");
    QWidget* w = first;
    do {
      if (expected.contains(w->objectName()) && !chain.contains(w->objectName()))
        chain << w->objectName();
      w = w->nextInFocusChain();
    } while (w != first && chain.size() < expected.size());
    QCOMPARE(chain, expected);
  }

  void npnPresetSelectsRangesAndLoadsTexts() {
    controller_->Clear();
    QDialog* tr = dialog("TTRForm");
    tr->show();
    click(tr, "Button2");
    QCOMPARE(app_->RangeSetForm().CH1Index(), 15);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 4);
    QCOMPARE(state().CH1MaxCurrent, 31.25);
    QCOMPARE(state().CH2MaxCurrent, 125.0);
    QCOMPARE(label("TTRForm", "BStartILabel"), "uA");
    QCOMPARE(label("TTRForm", "BStopILabel"), "uA");
    const QStringList names = {"CStartComboBox", "CEndComboBox", "MaxIComboBox", "CMptsComboBox",
                               "BStartComboBox", "BEndComboBox", "MaxVComboBox", "BMptsComboBox"};
    const QStringList npn = {"0.5", "3.0", "20.0", "6", "20", "100", "1.0", "5"};
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(box("TTRForm", qPrintable(names[i]))->currentText(), npn[i]);
    QCOMPARE(box("TTRForm", "MeasTimeComboBox")->currentText(), "1.0");
    QCOMPARE(Items(box("TTRForm", "MaxIComboBox")).last(), "31.00");
    QCOMPARE(Items(box("TTRForm", "BStartComboBox")).size(), 125);
    QCOMPARE(Items(box("TTRForm", "BEndComboBox")).last(), "125.00");
    // The other dialogs follow the same ranges.
    QCOMPARE(Items(box("TFETForm", "MaxDIComboBox")).size(), 62);
    QCOMPARE(label("TFETForm", "GILabel"), "uA");

    // A second press finds the ranges applied: nothing is rebuilt.
    box("TTRForm", "BStartComboBox")->addItem("marker");
    click(tr, "Button3");
    QCOMPARE(Items(box("TTRForm", "BStartComboBox")).last(), "marker");
    const QStringList pnp = {"-0.5", "-3.0", "20.0", "6", "-20", "-100", "-1.0", "5"};
    for (int i = 0; i < names.size(); ++i)
      QCOMPARE(box("TTRForm", qPrintable(names[i]))->currentText(), pnp[i]);
    QVERIFY(controller_->calls.empty());  // presets send nothing
  }

  void fetPresetsSelectTheirRanges() {
    for (const char* name : {"TFETForm", "TSFETForm"}) {
      app_->RangeSetForm().SetCH1Index(3);
      app_->RangeSetForm().SetCH2Index(5);
      click(dialog(name), "Button2");
      QCOMPARE(app_->RangeSetForm().CH1Index(), 15);
      QCOMPARE(app_->RangeSetForm().CH2Index(), 0);
      QCOMPARE(state().CH2MaxCurrent, 12.5);
      QCOMPARE(box(name, "GEndComboBox")->currentText(), "-0.0");
      QCOMPARE(box(name, "GStartComboBox")->currentText(), "-2.5");
      QCOMPARE(child<QLabel>(&form(), "CH1Label")->text(), "(0 - 31.25mA)");
      click(dialog(name), "Button3");
      QCOMPARE(box(name, "GStartComboBox")->currentText(), "2.5");
      QCOMPARE(box(name, "DEndComboBox")->currentText(), "-3.0");
    }
    QCOMPARE(box("TSFETForm", "MaxGIComboBox")->currentText(), "5.0");
    QCOMPARE(box("TFETForm", "MaxGIComboBox")->currentText(), "2.0");
  }

  // A range chosen in the Range Setting dialog reaches a current box when its
  // list is opened, and both FET dialogs' units follow the CH2 range.
  void currentBoxesFollowTheRanges() {
    app_->RangeSetForm().SetCH2Index(3);  // 420 uA, SET Range not pressed
    QComboBox* gate = box("TFETForm", "MaxGIComboBox");
    gate->showPopup();
    gate->hidePopup();
    QCOMPARE(Items(gate).size(), 210);
    QCOMPARE(Items(gate).last(), "420.00");
    QCOMPARE(label("TFETForm", "GILabel"), "uA");
    QCOMPARE(label("TSFETForm", "GILabel"), "uA");
    QCOMPARE(Items(box("TSFETForm", "MaxDIComboBox")).size(), 210);
    QCOMPARE(Items(box("TTRForm", "BEndComboBox")).size(), 210);

    app_->RangeSetForm().SetCH2Index(0);
    click(dialog("TSFETForm"), "TRCloseButton");  // Close applies the ranges
    QCOMPARE(label("TFETForm", "GILabel"), "mA");
    QCOMPARE(Items(gate).size(), 125);
    app_->RangeSetForm().SetCH1Index(7);
    dialog("TTRForm")->show();
    dialog("TTRForm")->close();  // the close box only hides
    QCOMPARE(state().CH1RangeSel, uint8_t{0});
    QVERIFY(!dialog("TTRForm")->isVisible());
  }

  void helpOpensTheHelp() {
    for (const char* name : {"TTRForm", "TFETForm", "TSFETForm"}) {
      app_->Help().hide();
      click(dialog(name), "Button1");
      QVERIFY(app_->Help().isVisible());
    }
  }

  void presetsAreOffWhileAMeasurementRuns() {
    emit app_->Session().runningChanged(true);
    QVERIFY(!child<QPushButton>(dialog("TSFETForm"), "Button3")->isEnabled());
    emit app_->Session().runningChanged(false);
    QVERIFY(child<QPushButton>(dialog("TTRForm"), "Button2")->isEnabled());
  }

  // START with the transistor type reads TTRForm, writes a rewritten negative
  // limit back into it and lists the family with its table.
  void startRunsTheTransistorSweepFromItsDialog() {
    QTest::mouseClick(child<QPushButton>(&form(), "portOpenButton"), Qt::LeftButton);
    testing::DeviceTypeItem(form(), 3)->trigger();
    click(dialog("TTRForm"), "Button2");
    box("TTRForm", "MaxIComboBox")->setEditText("-20");
    box("TTRForm", "BMptsComboBox")->setEditText("2");
    box("TTRForm", "CMptsComboBox")->setEditText("3");
    QTest::mouseClick(child<QPushButton>(&form(), "MeasButton"), Qt::LeftButton);
    QCOMPARE(box("TTRForm", "MaxIComboBox")->currentText(), "20.0000");
    const QStringList lines = app_->DataWindow().Lines();
    QCOMPARE(lines.size(), 13 + 6 + 8 + 3);
    QCOMPARE(lines[lines.size() - 3], QString(10, ' ') + "  ,  0.500  ,  1.750  ,  3.000");
    QVERIFY(lines.last().startsWith("100.000  ,  "));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::FamilyDialogsTest)
#include "family_dialogs_test.moc"
