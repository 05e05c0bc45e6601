#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/core/app_messages.h"
#include "app/ui/application.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/wait_count_form.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "measure/ui/diode_forms.h"
#include "sim/simulated_instrument.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::RecordingController> controller_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<SimulatedInstrument> instrument_;

  TForm1& form() { return app_->MainWindow(); }
  InstrumentState& state() { return form().State(); }
  template <typename T>
  T* child(const char* name, QWidget* in = nullptr) {
    return testing::Child<T>(in ? *in : static_cast<QWidget&>(form()), name);
  }
  QComboBox* box(const char* name) { return child<QComboBox>(name); }
  QString text(const char* name) { return child<QLabel>(name)->text(); }
  void click(const char* name, QWidget* in = nullptr) {
    QTest::mouseClick(child<QPushButton>(name, in), Qt::LeftButton);
  }
  void setRanges(int ch1, int ch2) {
    app_->RangeSetForm().SetCH1Index(ch1);
    app_->RangeSetForm().SetCH2Index(ch2);
    click("Button2", &app_->RangeSetForm());  // SET Range in the dialog
  }
  void openPort() {
    click("portOpenButton");
    controller_->Clear();
  }
  int countCalls(const char* prefix) {
    return static_cast<int>(controller_->CallsStartingWith(prefix).size());
  }
  void buildOnSimulator(const char* device) {
    app_.reset();
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice(device);
    app_ = std::make_unique<Application>(*instrument_, *dialogs_);
    form().Timer()->stop();
  }
  double memo(const char* name) { return child<QLineEdit>(name)->text().toDouble(); }
  QColor shapeColour() { return child<QFrame>("PStatShape")->palette().color(QPalette::Window); }
  // What keeps a window from showing every control whole: a control below
  // its minimum size, two controls overlapping, a menu pushed off its bar.
  static QStringList Unreadable(QWidget* window) {
    auto isControl = [](QWidget* w) {
      return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
             qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
             qobject_cast<QProgressBar*>(w);
    };
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->window() != window || !w->isVisibleTo(window) || !isControl(w)) continue;
      bool inside = false;  // a combo box's line edit, a menu bar's extension button
      for (QWidget* up = w->parentWidget(); up != window; up = up->parentWidget())
        inside = inside || isControl(up) || qobject_cast<QMenuBar*>(up);
      if (!inside) controls << w;
    }
    QStringList faults;
    auto place = [window](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (int i = 0; i < controls.size(); ++i) {
      const QSize least = controls[i]->minimumSizeHint();
      if (controls[i]->width() < least.width() || controls[i]->height() < least.height())
        faults << controls[i]->objectName() + " too small";
      for (int j = i + 1; j < controls.size(); ++j)
        if (place(controls[i]).intersects(place(controls[j])))
          faults << controls[i]->objectName() + " overlaps " + controls[j]->objectName();
    }
    if (auto* main = qobject_cast<QMainWindow*>(window);
        main && main->menuBar()->width() < main->menuBar()->sizeHint().width())
      faults << "menus off the bar";
    return faults;
  }

  QStringList items(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
  }

 private slots:
  void init() {
    controller_ = std::make_unique<testing::RecordingController>();
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    app_ = std::make_unique<Application>(*controller_, *dialogs_);
    form().Timer()->stop();  // ticks are driven by hand
  }
  void cleanup() {
    app_.reset();
    instrument_.reset();
    dialogs_.reset();
    controller_.reset();
  }

  void startsAsDescribed() {
    QCOMPARE(form().objectName(), QString("TForm1"));
    QCOMPARE(form().windowTitle(), QString("Semiconductor Parameter "));
    QVERIFY(!(form().windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form().windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form().minimumSize(), form().maximumSize());
    QCOMPARE(controller_->calls, (std::vector<std::string>{"GetWaitTime 500 -> 500"}));
    QCOMPARE(state().WaitTime, 500);
    QVERIFY(!state().PortOpened);
    QCOMPARE(shapeColour(), QColor(Qt::blue));
    QCOMPARE(box("PortComboBox")->currentText(), QString("COM1"));
    QCOMPARE(box("DACAComboBox")->count(), 210);
    QCOMPARE(box("DACBComboBox")->currentText(), QString("1.0"));
    QCOMPARE(box("DACBComboBox")->count(), 113);
    QCOMPARE(box("DACDComboBox")->currentText(), QString("0.01"));
    QCOMPARE(box("DACDComboBox")->count(), 114);
    QCOMPARE(text("CH1Label"), QString("(0 - 500 mA)"));
    QCOMPARE(text("CH2Label"), QString("(0 - 12.5 mA)"));
    for (const char* name : {"CH1CheckBox", "CH2CheckBox"}) {
      auto* polarity = child<QCheckBox>(name);
      QVERIFY(polarity->isChecked());
      QCOMPARE(polarity->text(), QString("Negative"));
      QCOMPARE(polarity->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
    QVERIFY(state().CH1PolChanged && state().CH2PolChanged);
    QVERIFY(form().Timer()->interval() == 5000);

    QStringList menus;
    for (QAction* item : form().menuBar()->actions()) menus << item->text();
    QCOMPARE(menus, (QStringList{"System (&S)", "Device Type (&D)", "Other", "Help"}));
    QVERIFY(form().menuBar()->actions().last()->menu() == nullptr);
    QCOMPARE(form().findChild<QAction*>("ExitPorgramE1")->text(), QString("Exit Porgram (&E)"));
    QCOMPARE(form().DeviceTypeIndex(), 0);

    QStringList windows;
    for (QWidget* window : app_->Windows()) windows << window->objectName();
    QCOMPARE(windows, (QStringList{"TForm1", "TAboutBox", "TSDForm", "TForm2", "TLDForm", "TTRForm",
                                   "TFETForm", "TRangeSetForm", "TSFETForm", "TSDAutoForm",
                                   "TWaitMsgForm", "TCal1Form", "TCal2Form", "TWaitCountForm"}));
  }

  void deviceTypeItemsActAsOneRadioGroup() {
    testing::DeviceTypeItem(form(), 3)->trigger();
    testing::DeviceTypeItem(form(), 3)->trigger();
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i)
      QCOMPARE(testing::DeviceTypeItem(form(), i)->isChecked(), i == 3);
    QCOMPARE(testing::DeviceTypeItem(form(), 4)->text(),
             QString("Large Power FET (0-500mA) CH1=D, CH2=G"));
    testing::DeviceTypeItem(form(), 1)->setChecked(true);
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i)
      QCOMPARE(testing::DeviceTypeItem(form(), i)->isChecked(), i == 1);
  }

  // The selected item shows a check mark, not a radio bullet: the kind of
  // mark a menu draws for an item comes from its style option.
  void deviceTypeItemsShowACheckMark() {
    struct MenuProbe : QMenu {
      using QMenu::initStyleOption;
    } menu;
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i) {
      QAction* item = testing::DeviceTypeItem(form(), i);
      menu.addAction(item);
      QStyleOptionMenuItem option;
      menu.initStyleOption(&option, item);
      QCOMPARE(option.checkType, QStyleOptionMenuItem::NonExclusive);
      QCOMPARE(option.checked, i == 0);
    }
  }

  void portOpenTwiceOpensOnce() {
    controller_->Clear();
    click("portOpenButton");
    form().findChild<QAction*>("PortOpen1")->trigger();
    QCOMPARE(countCalls("RSPortOpen"), 1);
    QCOMPARE(controller_->calls, (std::vector<std::string>{"RSPortOpen COM1 -> 1", "RSBuffClr 1",
                                                           "PortDataSet 1 500 0x0000"}));
    QVERIFY(state().PortOpened);
    QCOMPARE(shapeColour(), QColor(Qt::yellow));
  }

  void failingPortShowsMessageAndStaysClosed() {
    controller_->openResult = -1;
    box("PortComboBox")->setCurrentText("COM3");
    click("portOpenButton");
    QCOMPARE(dialogs_->informations, QStringList{QString::fromUtf8(messages::kPortNotOpen)});
    QCOMPARE(countCalls("RSPortOpen COM3"), 1);
    QCOMPARE(controller_->calls.size(), size_t{2});
    QVERIFY(!state().PortOpened);
    QCOMPARE(state().PortHandle, -1);
    QCOMPARE(shapeColour(), QColor(Qt::blue));
  }

  void portCloseWithNoPortOpenStillCloses() {
    controller_->Clear();
    click("PortCloseButton");
    QCOMPARE(controller_->calls, (std::vector<std::string>{"RSPortClose 0"}));
    QVERIFY(state().StopRequested);
    QCOMPARE(shapeColour(), QColor(Qt::blue));
  }

  void closeBoxWithPortOpenLeavesThePort() {
    form().show();
    openPort();
    QSignalSpy closed(&form(), &TForm1::mainWindowClosed);
    QVERIFY(form().close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(countCalls("RSPortClose"), 0);
  }

  void exitClosesThePortThenAsksTheDataWindow() {
    form().show();
    openPort();
    app_->DataWindow().AppendLine("1.000  ,  2.000");
    dialogs_->answers = {UiDialogs::Answer::Cancel};
    QSignalSpy closed(&form(), &TForm1::mainWindowClosed);
    click("CloseButton");
    QCOMPARE(controller_->calls, (std::vector<std::string>{"RSPortClose 1"}));
    QVERIFY(!state().PortOpened);
    QCOMPARE(shapeColour(), QColor(Qt::blue));
    QCOMPARE(dialogs_->questions.size(), 1);
    QCOMPARE(closed.count(), 0);  // Cancel keeps the program running
    QVERIFY(form().isVisible());

    dialogs_->answers = {UiDialogs::Answer::No};
    form().findChild<QAction*>("ExitPorgramE1")->trigger();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(countCalls("RSPortClose"), 1);  // the port was already closed
  }

  void ch1RangeListsFollowTheSelection() {
    setRanges(7, 0);
    QComboBox* dacB = box("DACBComboBox");
    QComboBox* ldBox = child<QComboBox>("MaxIComboBox", &app_->LDForm());
    QCOMPARE(dacB->count(), 31);
    QCOMPARE(dacB->itemText(0), QString("2.00"));
    QCOMPARE(dacB->itemText(30), QString("62.00"));
    QCOMPARE(items(ldBox), items(dacB));
    QCOMPARE(dacB->currentText(), QString("1.0"));
    QCOMPARE(text("CH1Label"), QString("(0 - 62.50mA)"));
    QCOMPARE(state().CH1MaxCurrent, 62.5);
    QCOMPARE(state().CH1RangeSel, 7);
    QCOMPARE(state().CH1RangeSent, 0);  // nothing sent yet

    dacB->setEditText("300");
    setRanges(0, 0);
    QCOMPARE(text("CH1Label"), QString("(0 - 500.0mA)"));
    QCOMPARE(dacB->count(), 100);
    QCOMPARE(dacB->itemText(0), QString("5.00"));
    QCOMPARE(dacB->itemText(99), QString("500.00"));
    QCOMPARE(dacB->currentText(), QString("300"));
    QCOMPARE(ldBox->count(), 100);
  }

  void ch2RangeClampsAndSetsUnits() {
    QComboBox* dacD = box("DACDComboBox");
    dacD->setEditText("10.0");
    setRanges(0, 1);
    QCOMPARE(dacD->currentText(), QString("4.20"));
    QCOMPARE(dacD->count(), 210);
    QCOMPARE(dacD->itemText(209), QString("4.20"));
    QCOMPARE(text("CH2Label"), QString("(0 - 4.20 mA)"));
    QCOMPARE(state().CH2MaxCurrent, 4.2);

    dacD->setEditText("10.0");
    setRanges(0, 3);
    QCOMPARE(dacD->currentText(), QString("10.0"));
    QCOMPARE(text("CH2Label"), QString("(0 -  420 uA)"));
    QCOMPARE(text("CH2SetILabel"), QString("uA"));
    QCOMPARE(child<QLabel>("SDILabel", &app_->SDForm())->text(), QString("uA"));
    QCOMPARE(items(child<QComboBox>("MaxIComboBox", &app_->SDForm())), items(dacD));
    QCOMPARE(state().CH2MaxCurrent, 420.0);
  }

  // A range or unit change rewrites labels in place: no control moves and no
  // dialog changes its size.
  void rangeChangesMoveNoControl() {
    form().show();
    app_->SDForm().show();
    const char* const controls[] = {"CH1Panel",     "CH2Panel",     "ReadBackPanel",
                                    "DACBComboBox", "DACDComboBox", "CH6Memo"};
    const auto layoutNow = [&] {
      QApplication::processEvents();
      QList<QRect> places;
      for (const char* name : controls) places << child<QWidget>(name)->geometry();
      places << QRect(QPoint(), app_->SDForm().size());
      return places;
    };
    const QList<QRect> atStart = layoutNow();
    for (const auto& [ch1, ch2] : {std::pair{2, 3}, std::pair{15, 7}, std::pair{5, 1}}) {
      setRanges(ch1, ch2);
      form().ShowReading(VIReading{}, ch2 >= 3 ? "uA" : "mA");
      QCOMPARE(layoutNow(), atStart);
    }
  }

  void sameSelectionRebuildsNothing() {
    setRanges(7, 3);
    box("DACBComboBox")->addItem("marker");
    box("DACDComboBox")->addItem("marker");
    child<QLabel>("CH1Label")->setText("marker");
    setRanges(7, 3);
    QCOMPARE(box("DACBComboBox")->itemText(31), QString("marker"));
    QCOMPARE(box("DACDComboBox")->itemText(210), QString("marker"));
    QCOMPARE(text("CH1Label"), QString("marker"));
  }

  void typingInADialogBoxThatRebuildsItsListKeepsTheCaret() {
    QComboBox* sdBox = child<QComboBox>("MaxIComboBox", &app_->SDForm());
    sdBox->setEditText("12.5");
    app_->RangeSetForm().SetCH2Index(3);  // chosen, not applied yet
    QLineEdit* edit = sdBox->lineEdit();
    edit->setFocus();
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_0);  // the edit applies the range: the list is rebuilt
    QCOMPARE(sdBox->count(), 210);
    QTest::keyClick(edit, Qt::Key_0);
    QCOMPARE(sdBox->currentText(), QString("1002.5"));
    QCOMPARE(edit->cursorPosition(), 3);
  }

  // The error is reported, and the range change still completes, so the
  // maximum matches the range the next START sends.
  void ch2TextThatIsNotANumberIsReportedAfterTheRangeChange() {
    box("DACDComboBox")->setEditText("abc");
    setRanges(0, 2);
    QCOMPARE(dialogs_->errors,
             QStringList{QString::fromUtf8("'abc' は浮動小数点数ではありません")});
    QCOMPARE(box("DACDComboBox")->count(), 125);
    QCOMPARE(box("DACDComboBox")->currentText(), QString("abc"));
    QCOMPARE(text("CH2Label"), QString("(0 - 1.25 mA)"));
    QCOMPARE(state().CH2MaxCurrent, 1.25);
    QCOMPARE(state().CH2RangeSel, 2);
    setRanges(0, 2);  // the same selection again applies nothing
    QCOMPARE(dialogs_->errors.size(), 1);
  }

  void setRangeButtonShowsTheDialogAndApplies() {
    app_->RangeSetForm().SetCH1Index(5);
    click("Button3");
    QVERIFY(app_->RangeSetForm().isVisible());
    QVERIFY(!app_->RangeSetForm().isModal());
    QCOMPARE(text("CH1Label"), QString("(0 - 83.33mA)"));
    QCOMPARE(box("DACBComboBox")->itemText(41), QString("83.33"));
    click("Button1", &app_->RangeSetForm());  // Close keeps the selections
    QVERIFY(!app_->RangeSetForm().isVisible());
    QCOMPARE(app_->RangeSetForm().CH1Index(), 5);
  }

  void readADWithPortClosedRefuses() {
    state().PortData = 0x00C0;
    controller_->Clear();
    click("ReadADButton");
    QCOMPARE(dialogs_->informations, QStringList{QString::fromUtf8(messages::kPortNotOpen)});
    QVERIFY(controller_->calls.empty());
    QCOMPARE(state().PortData, 0x00C0);
  }

  void readADShowsTheFourValuesByTheRangesSent() {
    openPort();
    setRanges(3, 3);
    click("Button1");  // Manual SET sends the ranges
    QCOMPARE(state().CH1RangeSent, 3);
    controller_->readings = {{4, {2000}}, {5, {1961}}, {6, {-1000}}, {7, {-20}}};
    controller_->Clear();
    click("ReadADButton");
    QCOMPARE(countCalls("ADDataGet"), 4);
    QCOMPARE(child<QLineEdit>("CH4Memo")->text(), QString("125.000"));
    QCOMPARE(child<QLineEdit>("CH5Memo")->text(), QString("10.001"));
    QCOMPARE(child<QLineEdit>("CH6Memo")->text(), QString("-210.000"));
    QCOMPARE(child<QLineEdit>("CH7Memo")->text(), QString("-0.102"));
    QCOMPARE(text("CH2ILabel"), QString("uA"));
    QVERIFY(!state().ADBusy);
  }

  // Timer1 runs from start-up and its tick reads back while the port is open.
  void timerRunsFromStartUpAndReadsBack() {
    app_ = std::make_unique<Application>(*controller_, *dialogs_);  // timer left running
    QVERIFY(form().Timer()->isActive());
    QCOMPARE(form().Timer()->interval(), 5000);
    openPort();
    form().Timer()->setInterval(1);  // the next tick now instead of in five seconds
    QTRY_VERIFY(countCalls("ADDataGet") >= 4);
  }

  // READ AD and the timer pass on the word each call returned and keep the
  // last one in PortData.
  void readBackStoresTheLastWordInPortData() {
    openPort();
    controller_->advanceLowBits = true;
    click("ReadADButton");
    QCOMPARE(state().PortData, uint16_t{0x0004});
    form().Timer1Timer();
    QCOMPARE(state().PortData, uint16_t{0x0008});
    const auto reads = controller_->CallsStartingWith("ADDataGet");
    QCOMPARE(reads.size(), size_t{8});
    for (size_t i = 0; i < reads.size(); ++i)  // each passes the word the one before returned
      QCOMPARE(reads[i].substr(0, 22), "ADDataGet 1 500 0x000" + std::to_string(i));
  }

  void timerTickSkipsWhileBusyOrClosed() {
    form().Timer1Timer();
    QCOMPARE(countCalls("ADDataGet"), 0);
    openPort();
    state().ADBusy = true;
    form().Timer1Timer();
    QCOMPARE(countCalls("ADDataGet"), 0);
    state().ADBusy = false;
    form().Timer1Timer();
    QCOMPARE(countCalls("ADDataGet"), 4);
    QVERIFY(!state().ADBusy);
    QCOMPARE(child<QLineEdit>("CH6Memo")->text(), QString("0.000"));
  }

  void manualSetSendsPendingPolaritiesAndRangesOnce() {
    openPort();
    click("Button1");
    QCOMPARE(controller_->CallsStartingWith("SetCH1PSPol"),
             (std::vector<std::string>{"SetCH1PSPol 0 1 500 0x0000 -> 0x0000"}));
    QCOMPARE(countCalls("SetCH2PSPol 0"), 1);
    // Port Open left CH1 on 31.25 mA and CH2 on no range: the selected ones go out.
    QCOMPARE(controller_->CallsStartingWith("PortDataSet"),
             (std::vector<std::string>{"PortDataSet 1 500 0xFE00"}));
    QCOMPARE(countCalls("DADataSet"), 4);

    controller_->Clear();
    child<QCheckBox>("CH1CheckBox")->click();
    child<QCheckBox>("CH1CheckBox")->click();
    child<QCheckBox>("CH1CheckBox")->click();
    QCOMPARE(child<QCheckBox>("CH1CheckBox")->text(), QString("Positive"));
    QCOMPARE(child<QCheckBox>("CH1CheckBox")->palette().color(QPalette::WindowText),
             QColor(Qt::red));
    app_->RangeSetForm().SetCH1Index(2);
    box("DACBComboBox")->setEditText("170");
    click("Button1");
    QCOMPARE(controller_->CallsStartingWith("SetCH1PSPol"),
             (std::vector<std::string>{"SetCH1PSPol 1 1 500 0xFE00 -> 0xFE00"}));
    QCOMPARE(countCalls("SetCH2PSPol"), 0);
    QCOMPARE(controller_->CallsStartingWith("PortDataSet"),
             (std::vector<std::string>{"PortDataSet 1 500 0xDE00"}));
    QCOMPARE(controller_->CallsStartingWith("DADataSet")[1],
             std::string("DADataSet 1 500 0xDE00 0 1 -> 0xDE00"));
    QCOMPARE(dialogs_->informations,
             QStringList{QString::fromUtf8(messages::kCurrentAboveFullScale)});
    QCOMPARE(box("DACBComboBox")->currentText(), QString("0.00"));

    controller_->Clear();
    box("DACBComboBox")->setEditText("166.60");
    click("Button1");
    QCOMPARE(countCalls("PortDataSet"), 0);
    QCOMPARE(controller_->CallsStartingWith("DADataSet")[1],
             std::string("DADataSet 1 500 0xDE00 4094 1 -> 0xDE00"));
  }

  // A new user's first steps: Manual SET at the default ranges right after
  // Port Open sets what the panels say, and READ AD converts by the ranges
  // the instrument really has (10 V across 1 kOhm: 10 mA, inside 100 mA).
  void newUserManualSetReadsBackTheRightValues() {
    buildOnSimulator("resistor-1k-ch1");
    click("portOpenButton");
    child<QCheckBox>("CH1CheckBox")->click();  // positive
    box("DACAComboBox")->setEditText("10");
    box("DACBComboBox")->setEditText("100");
    click("Button1");
    click("ReadADButton");
    QVERIFY(dialogs_->AllMessages().isEmpty());
    QVERIFY(qAbs(memo("CH5Memo") - 10.0) < 0.02);
    QVERIFY(qAbs(memo("CH4Memo") - 10.0) < 0.1);
  }

  // Port Close and Port Open set both polarity relays negative: the next
  // Manual SET sends the polarities the boxes show again.
  void manualSetAfterReopeningRestoresThePolarities() {
    buildOnSimulator("resistor-1k-ch2");
    click("portOpenButton");
    child<QCheckBox>("CH2CheckBox")->click();  // positive
    box("DACCComboBox")->setEditText("1");
    box("DACDComboBox")->setEditText("5");
    click("Button1");
    click("ReadADButton");
    QVERIFY(qAbs(memo("CH7Memo") - 1.0) < 0.02);
    click("PortCloseButton");
    click("portOpenButton");
    click("Button1");
    click("ReadADButton");
    QVERIFY(dialogs_->AllMessages().isEmpty());
    QVERIFY(qAbs(memo("CH7Memo") - 1.0) < 0.02);
    QVERIFY(qAbs(memo("CH6Memo") - 1.0) < 0.02);
  }

  // Before any Manual SET the read-back converts by what Port Open selected
  // (CH1 on 31.25 mA), not by the range shown in the dialog.
  void readBackBeforeManualSetUsesTheRangesPortOpenSelected() {
    openPort();
    controller_->readings = {{4, {2000}}, {6, {2000}}};
    click("ReadADButton");
    QCOMPARE(child<QLineEdit>("CH4Memo")->text(), QString("31.250"));
    QCOMPARE(child<QLineEdit>("CH6Memo")->text(), QString("12.500"));
    QCOMPARE(text("CH2ILabel"), QString("mA"));
  }

  void manualSetTextThatIsNotANumber() {
    openPort();
    box("DACAComboBox")->setEditText("five");
    click("Button1");
    QCOMPARE(dialogs_->errors,
             QStringList{QString::fromUtf8("'five' は浮動小数点数ではありません")});
    QCOMPARE(countCalls("SetCH1PSPol"), 1);
    QCOMPARE(countCalls("DADataSet"), 0);
  }

  void enterPressesManualSetUnlessAButtonHasTheFocus() {
    form().show();
    QApplication::setActiveWindow(&form());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    box("DACAComboBox")->setFocus();
    QTest::keyClick(box("DACAComboBox"), Qt::Key_Return);
    QTRY_COMPARE(dialogs_->informations.size(), 1);  // Manual SET with the port closed
    QCOMPARE(countCalls("RSPortOpen"), 0);

    child<QPushButton>("portOpenButton")->setFocus();
    QTest::keyClick(child<QPushButton>("portOpenButton"), Qt::Key_Enter);
    QTRY_COMPARE(countCalls("RSPortOpen"), 1);
    QCOMPARE(dialogs_->informations.size(), 1);
  }

  // After a range change the CH1 list runs 5.00, 10.00, ...: a typed "1" must
  // stay 1 mA, not be completed to the first item beginning with "1".
  void typedCurrentIsSentAsTyped() {
    form().show();
    QApplication::setActiveWindow(&form());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    openPort();
    setRanges(1, 3);  // 250 mA, 420 uA
    for (const char* name : {"DACBComboBox", "DACDComboBox"}) {
      QLineEdit* edit = box(name)->lineEdit();
      edit->setFocus();
      edit->clear();
      QTest::keyClicks(edit, "1");
      QCOMPARE(box(name)->currentText(), QString("1"));
    }
    QTest::keyClick(box("DACDComboBox"), Qt::Key_Return);
    QTRY_COMPARE(countCalls("DADataSet"), 4);
    const auto codes = controller_->CallsStartingWith("DADataSet");
    QCOMPARE(codes[1], std::string("DADataSet 1 500 0xE500 16 1 -> 0xE500"));  // 1/250*4096
    QCOMPARE(codes[3], std::string("DADataSet 1 500 0xE500 9 3 -> 0xE500"));   // 1/420*4096
  }

  void manualSetWithPortClosed() {
    controller_->Clear();
    click("Button1");
    QCOMPARE(dialogs_->informations, QStringList{QString::fromUtf8(messages::kPortNotOpen)});
    QVERIFY(controller_->calls.empty());
  }

  void waitTimeDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("waitTime");
    QTest::addColumn<int>("errors");
    QTest::newRow("zero ignored") << "0" << 500 << 0;
    QTest::newRow("negative ignored") << "-5" << 500 << 0;
    QTest::newRow("accepted") << "2500" << 2500 << 0;
    QTest::newRow("not a number") << "2,5" << 500 << 1;
    QTest::newRow("prefix of an item") << "300" << 300 << 0;  // not completed to 3000
  }
  void waitTimeDialog() {
    QFETCH(QString, typed);
    QFETCH(int, waitTime);
    QFETCH(int, errors);
    QString shown;
    dialogs_->onModal = [&](QDialog& dialog) {
      auto* combo = dialog.findChild<QComboBox*>("WaitComboBox");
      shown = combo->currentText();
      dialog.show();  // typed as the operator types, with the focus in the box
      QApplication::setActiveWindow(&dialog);
      combo->lineEdit()->setFocus();
      combo->lineEdit()->clear();
      QTest::keyClicks(combo->lineEdit(), typed);
      dialog.hide();
    };
    form().findChild<QAction*>("WaitTime1")->trigger();
    QCOMPARE(dialogs_->modalDialogs, QStringList{"TWaitCountForm"});
    QCOMPARE(shown, QString("500"));
    QCOMPARE(state().WaitTime, waitTime);
    QCOMPARE(dialogs_->errors.size(), errors);
    QCOMPARE(app_->WaitCountForm().findChild<QComboBox*>("WaitComboBox")->count(), 73);
  }

  void aboutAndHelp() {
    click("AboutButton");
    form().findChild<QAction*>("About1")->trigger();
    QCOMPARE(dialogs_->modalDialogs, (QStringList{"TAboutBox", "TAboutBox"}));

    form().findChild<QAction*>("Help1")->trigger();
    QVERIFY(app_->Help().isVisible());
    QTextBrowser* browser = app_->Help().Browser();
    QCOMPARE(browser->source(), QUrl(HelpWindow::ContentsUrl()));
    QVERIFY(browser->toPlainText().contains("Contents"));
    browser->setSource(QUrl("qrc:/help/measurement.html"));
    QVERIFY(browser->toPlainText().contains("How a measurement runs"));
    app_->ShowHelp();  // always opens at the contents page
    QCOMPARE(browser->source(), QUrl(HelpWindow::ContentsUrl()));
  }

  // Shrunk as far as it goes, and the main window after a font change, every
  // window still shows each control whole.
  void everyWindowKeepsItsControlsReadable() {
    QList<QWidget*> windows = app_->Windows();
    windows << &app_->Help();
    for (QWidget* window : windows) {
      window->show();
      window->resize(1, 1);
      QApplication::processEvents();
      QVERIFY2(Unreadable(window).isEmpty(),
               qPrintable(window->objectName() + ": " + Unreadable(window).join(", ")));
      window->hide();
    }
    QFont larger = form().font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 3 / 2);
    form().setFont(larger);
    form().show();
    QApplication::processEvents();
    QVERIFY2(Unreadable(&form()).isEmpty(), qPrintable(Unreadable(&form()).join(", ")));
  }

  // A parameter dialog's Help opens that dialog's own page.
  void dialogHelpOpensTheDialogsPage_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::newRow("small diode") << "TSDForm"
                                 << "Small-signal diode on CH2";
    QTest::newRow("power diode") << "TLDForm"
                                 << "Power diode on CH1";
  }
  void dialogHelpOpensTheDialogsPage() {
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QWidget* form = dialog == "TSDForm" ? static_cast<QWidget*>(&app_->SDForm())
                                        : static_cast<QWidget*>(&app_->LDForm());
    QCOMPARE(form->objectName(), dialog);
    click("Button1", form);
    QVERIFY(app_->Help().isVisible());
    QTextBrowser* browser = app_->Help().Browser();
    QCOMPARE(browser->source(), QUrl("qrc:/help/" + dialog + ".html"));
    QVERIFY(browser->toPlainText().contains(title));
    // A window class without a page of its own opens the contents.
    QCOMPARE(HelpWindow::PageUrlOf("TWaitCountForm"), QUrl(HelpWindow::ContentsUrl()));
    // The transistor and FET dialogs open their section of the shared page.
    QCOMPARE(HelpWindow::PageUrlOf("TTRForm"), QUrl("qrc:/help/transistor-fet.html#transistor"));
    QCOMPARE(HelpWindow::PageUrlOf("TSFETForm"), QUrl("qrc:/help/transistor-fet.html#fet"));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::MainWindowTest)
#include "main_window_test.moc"
