// The transfer-curve measurements inside the program: the Device Type
// submenu, their dialogs with presets, and a run started from one.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "measure/core/clock.h"
#include "measure/ui/measurement_session.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {

class TransferDialogsTest : public QObject {
  Q_OBJECT

 private:
  VirtualClock clock_;
  std::unique_ptr<testing::RecordingController> controller_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<Application> app_;

  TForm1& form() { return app_->MainWindow(); }
  QWidget* dialog(const char* name) {
    for (QWidget* window : app_->TransferWindows())
      if (window->objectName() == name) return window;
    qFatal("no window %s", name);
  }
  QComboBox* box(const char* window, const char* name) {
    return testing::Child<QComboBox>(*dialog(window), name);
  }
  void click(QWidget* in, const char* name) {
    QTest::mouseClick(testing::Child<QPushButton>(*in, name), Qt::LeftButton);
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

  // After the six items, a submenu of three; one item is checked across both.
  void submenuFollowsTheSixItemsAndSharesTheirCheckMark() {
    QMenu* deviceType = testing::Child<QMenu>(form(), "DeviceTypeD1");
    const QList<QAction*> items = deviceType->actions();
    QCOMPARE(items.size(), TForm1::kDeviceTypeCount + 1);
    QMenu* transfer = items.last()->menu();
    QVERIFY(transfer != nullptr);
    QCOMPARE(transfer->title(), "Transfer characteristics");
    QStringList captions;
    for (QAction* item : transfer->actions()) captions << item->text();
    QCOMPARE(captions,
             (QStringList{"Power FET Id-Vgs CH1=D, CH2=G", "Small FET Id-Vgs CH1=G, CH2=D",
                          "Gummel plot Ic, Ib-Vbe CH1=C, CH2=B"}));

    testing::DeviceTypeItem(form(), 8)->trigger();
    QCOMPARE(form().DeviceTypeIndex(), 8);
    for (int i = 0; i < TForm1::kAllDeviceTypeCount; ++i)
      QCOMPARE(testing::DeviceTypeItem(form(), i)->isChecked(), i == 8);
    testing::DeviceTypeItem(form(), 4)->trigger();
    QVERIFY(!testing::DeviceTypeItem(form(), 8)->isChecked());
    QCOMPARE(form().DeviceTypeIndex(), 4);
  }

  void setParameterShowsTheTransferDialog_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog");
    QTest::addRow("power FET") << 6 << "TFETTransferForm";
    QTest::addRow("small FET") << 7 << "TSFETTransferForm";
    QTest::addRow("Gummel") << 8 << "TGummelForm";
  }
  void setParameterShowsTheTransferDialog() {
    QFETCH(int, type);
    QFETCH(QString, dialog);
    testing::DeviceTypeItem(form(), type)->trigger();
    click(&form(), "ParamButton");
    QStringList visible;
    for (QWidget* window : app_->Windows() + app_->TransferWindows())
      if (window->isVisible()) visible << window->objectName();
    QCOMPARE(visible, QStringList{dialog});
  }

  void gummelPresetsSelectTheirRangesAndTexts() {
    QWidget* gummel = dialog("TGummelForm");
    click(gummel, "Button2");
    QCOMPARE(app_->RangeSetForm().CH1Index(), 15);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 4);
    QCOMPARE(box("TGummelForm", "BEndComboBox")->currentText(), "0.72");
    QCOMPARE(box("TGummelForm", "MaxBIComboBox")->currentText(), "100");
    click(gummel, "Button3");
    QCOMPARE(box("TGummelForm", "CVoltComboBox")->currentText(), "-2.0");
    QCOMPARE(box("TGummelForm", "BStartComboBox")->currentText(), "-0.50");
    click(dialog("TSFETTransferForm"), "Button3");
    QCOMPARE(app_->RangeSetForm().CH2Index(), 0);
    QCOMPARE(box("TSFETTransferForm", "DStartComboBox")->currentText(), "-5.0");
  }

  // While a run goes on the presets are off; Close and Help stay usable.
  void presetsAreOffWhileAMeasurementRuns() {
    emit app_->Session().runningChanged(true);
    for (QWidget* window : app_->TransferWindows()) {
      QVERIFY(!testing::Child<QPushButton>(*window, "Button2")->isEnabled());
      QVERIFY(testing::Child<QPushButton>(*window, "TRCloseButton")->isEnabled());
      QVERIFY(testing::Child<QPushButton>(*window, "Button1")->isEnabled());
    }
    emit app_->Session().runningChanged(false);
    QVERIFY(testing::Child<QPushButton>(*dialog("TGummelForm"), "Button2")->isEnabled());
  }

  void startRunsTheFetTransferFromItsDialog() {
    QTest::mouseClick(testing::Child<QPushButton>(form(), "portOpenButton"), Qt::LeftButton);
    testing::DeviceTypeItem(form(), 6)->trigger();
    click(dialog("TFETTransferForm"), "Button2");
    box("TFETTransferForm", "GMptsComboBox")->setEditText("3");
    box("TFETTransferForm", "DCountComboBox")->setEditText("2");
    box("TFETTransferForm", "DStartComboBox")->setEditText("1.0");
    QTest::mouseClick(testing::Child<QPushButton>(form(), "MeasButton"), Qt::LeftButton);
    const QStringList lines = app_->DataWindow().Lines();
    QCOMPARE(lines[3], "! Power FET transfer characteristics (CH1=D, CH2=G)");
    QCOMPARE(lines[13], "! CH1 full scale              :  31.250 mA");
    QCOMPARE(lines.size(), 16 + 6);
    QVERIFY(lines.last().startsWith("5.000 , 0.000 , "));
  }

  // The transfer dialogs' "Sweep options" group has the log steps, and what is
  // set there reaches the gate sweep.
  void logStepsFromTheDialogStepTheGate() {
    QTest::mouseClick(testing::Child<QPushButton>(form(), "portOpenButton"), Qt::LeftButton);
    testing::DeviceTypeItem(form(), 6)->trigger();
    QWidget* transfer = dialog("TFETTransferForm");
    click(transfer, "Button2");
    box("TFETTransferForm", "GStartComboBox")->setEditText("-0.01");
    box("TFETTransferForm", "GEndComboBox")->setEditText("-1.0");
    testing::Child<QSpinBox>(*transfer, "LogStepsSpinBox")->setValue(1);
    QTest::mouseClick(testing::Child<QPushButton>(form(), "MeasButton"), Qt::LeftButton);
    const QStringList lines = app_->DataWindow().Lines();
    QVERIFY(lines.contains("! Sweep option: log steps 1 points per decade"));
    QCOMPARE(lines[5], "! Number of the Points :  3 pts");
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::TransferDialogsTest)
#include "transfer_dialogs_test.moc"
