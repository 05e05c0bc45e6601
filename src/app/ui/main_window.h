#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/readback.h"
#include "measure/ui/front_panel.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;

namespace semitest {

class MeasurementSession;
class RangeFollowers;
class RangeView;
class SelfCheckSession;
class TRangeSetForm;
class TWaitCountForm;
class UiDialogs;

// The main window: owns the instrument state and the serial port, and is the
// entry to every operation. It is the front panel the running sweep shows
// its readings and polarities on.
class TForm1 : public QMainWindow, public FrontPanel {
  Q_OBJECT

 public:
  static constexpr int kTimerIntervalMs = 5000;
  static constexpr int kDeviceTypeCount = 6;
  // Every item: the six, then the three of the "Transfer characteristics" submenu.
  static constexpr int kAllDeviceTypeCount = 9;

  TForm1(Controller& controller, UiDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm1() override;

  InstrumentState& State() { return state_; }

  // The other windows, attached once at program start (the main window is
  // created before them and touches none of them while it is created).
  void SetRangeSetForm(TRangeSetForm* form);
  void SetWaitCountForm(TWaitCountForm* form);
  void SetAboutBox(QDialog* box);
  void SetHelpHandler(std::function<void()> handler);
  // Opens the help at its contents page (also for the dialogs' Help buttons).
  void ShowHelp();
  // Asked before the window closes; false keeps it open.
  void SetCloseQuery(std::function<bool()> query);
  // START and STOP Measure run through the session (while it runs, the
  // program's WaitLock disables what must not be used inside its waits).
  void SetMeasurementSession(MeasurementSession* session);
  // The dialog SET Parameter shows for a device type (0 to 5, menu order).
  void SetParameterDialog(int deviceTypeIndex, QDialog* dialog);
  // Check Offset runs through this session.
  void SetSelfCheckSession(SelfCheckSession* session);
  // A measurement or the self-check runs.
  bool IsMeasuring() const;
  bool IsSelfChecking() const;

  // Range-following widgets of the parameter dialogs: DACComboBoxChange
  // rebuilds their lists (CH1 or CH2 list) and sets the CH2 unit labels.
  void RegisterCH1CurrentBox(QComboBox* box);
  void RegisterCH2CurrentBox(QComboBox* box);
  void RegisterCH2UnitLabel(QLabel* label);

  // Brings labels, lists and CH1MaxCurrent/CH2MaxCurrent in line with the
  // Range Setting dialog. Throws ConversionError when DACDComboBox does not
  // hold a number while the CH2 range changes.
  void DACComboBoxChange();
  // The same from an event handler: a failure ends in the error box.
  void DACComboBoxChangeGuarded();
  // The widgets DACComboBoxChange brings in line with the ranges.
  RangeView& RangeWidgets();

  // Reads the four ADC channels back with the ranges last sent and shows them.
  VIReading DispVI(int32_t handle, int32_t wait, uint16_t portWord);
  // The read-back panel (also used by the sweeps).
  void ShowReading(const VIReading& reading, const std::string& ch2Unit) override;

  // The selected device type, 0 to 8 in menu order (6 to 8: the submenu's).
  int DeviceTypeIndex() const;
  // Chooses the Device Type menu's item `index` (0 to 8), as a click on it does.
  void SelectDeviceType(int index);
  QTimer* Timer() const { return timer1_; }
  QProgressBar* Progress() const { return progressBar1_; }
  // Checked = negative. A change of state runs the click handler, as a click does.
  void SetCH1CheckBox(bool checked) override;
  void SetCH2CheckBox(bool checked) override;
  // While a close or Port Close waits for the sweep to stop, keeps the stop
  // requested.
  void BeforeEvents() override;

  // Event handlers, named after their controls.
  void PortOpenButtonClick();
  void PortCloseButtonClick();
  void CloseButtonClick();  // Exit
  void AboutButtonClick();
  void Button1Click();      // Manual SET
  void Button2Click();      // STOP Measure
  void MeasButtonClick();   // START Measure
  void ParamButtonClick();  // SET Parameter
  void Button3Click();      // SET Range
  void ReadADButtonClick();
  void Button4Click();  // Check Offset
  // The offset self-check; returns the port word its last call left.
  uint16_t SelfCal(int32_t handle, int32_t wait, uint16_t portWord);
  void Timer1Timer();
  void WaitTime1Click();
  void Help1Click();
  void CH1CheckBoxClick();
  void CH2CheckBoxClick();

 signals:
  void deviceTypeChanged(int index);
  // The window closed after its close query allowed it: the program ends.
  void mainWindowClosed();
  // The self-check's phase began or ended (static_cast<int> of SelfCheckPhase).
  void selfCheckPhaseChanged(int phase);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TForm1ManualView;

  // The controls, one function per panel of the window.
  void BuildControls();
  QLayout* BuildPortRow();
  QLayout* BuildManualColumn();
  QGroupBox* BuildReadBackPanel();
  QGroupBox* BuildMeasurePanel();
  QProgressBar* BuildProgressBar();
  void ConnectControls();
  void BuildMenus();
  void FormCreate();
  void SetPortShape(bool open);
  void ReadAndShow();
  void PressDefaultButton();
  void ClosePortNow();
  void DeferPortCloseToPhaseEnd();
  void DeferToSelfCheckEnd(std::function<void()> then);
  // When a measurement runs: asks it to stop, runs `then` once its stop path
  // has set the outputs back, and returns true (the close waits until then).
  bool StopBeforeClosing(std::function<void()> then);
  // The same for any action: `pending` is set while `then` waits for the stop.
  bool RunAfterStop(bool& pending, std::function<void()> then);

  Controller& controller_;
  UiDialogs& dialogs_;
  InstrumentState state_;

  TRangeSetForm* rangeSetForm_ = nullptr;
  TWaitCountForm* waitCountForm_ = nullptr;
  QDialog* aboutBox_ = nullptr;
  std::function<void()> helpHandler_;
  std::function<bool()> closeQuery_;
  std::unique_ptr<RangeFollowers> rangeFollowers_;
  MeasurementSession* session_ = nullptr;
  SelfCheckSession* selfCheck_ = nullptr;
  QDialog* parameterDialogs_[kAllDeviceTypeCount] = {};
  bool closeAfterStop_ = false;
  bool portCloseAfterStop_ = false;

  QPushButton* portOpenButton_ = nullptr;
  QComboBox* portComboBox_ = nullptr;
  QFrame* pStatShape_ = nullptr;
  QPushButton* portCloseButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QPushButton* aboutButton_ = nullptr;
  QComboBox* dacAComboBox_ = nullptr;
  QComboBox* dacBComboBox_ = nullptr;
  QComboBox* dacCComboBox_ = nullptr;
  QComboBox* dacDComboBox_ = nullptr;
  QLabel* ch1Label_ = nullptr;
  QLabel* ch2Label_ = nullptr;
  QLabel* ch2SetILabel_ = nullptr;
  QCheckBox* ch1CheckBox_ = nullptr;
  QCheckBox* ch2CheckBox_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* readADButton_ = nullptr;
  QLineEdit* ch4Memo_ = nullptr;
  QLineEdit* ch5Memo_ = nullptr;
  QLineEdit* ch6Memo_ = nullptr;
  QLineEdit* ch7Memo_ = nullptr;
  QLabel* ch2ILabel_ = nullptr;
  QPushButton* button4_ = nullptr;
  QPushButton* measButton_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* paramButton_ = nullptr;
  QPushButton* button3_ = nullptr;
  QProgressBar* progressBar1_ = nullptr;
  QTimer* timer1_ = nullptr;
  QAction* deviceTypeActions_[kAllDeviceTypeCount] = {};
};

}  // namespace semitest
