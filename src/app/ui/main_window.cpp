#include "app/ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/core/app_messages.h"
#include "app/core/manual_setting.h"
#include "app/core/port_operations.h"
#include "app/core/wait_time.h"
#include "app/ui/range_followers.h"
#include "app/ui/wait_count_form.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"
#include "link/core/supply_channel.h"
#include "link/ui/range_set_form.h"
#include "measure/core/start_measure.h"
#include "measure/ui/measurement_session.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

// Manual SET's view of the main window.
class TForm1ManualView : public ManualSetView {
 public:
  explicit TForm1ManualView(TForm1& form) : form_(form) {}

  void DACComboBoxChange() override { form_.DACComboBoxChange(); }
  int RangeIndex(const SupplyChannel& channel) override {
    if (form_.rangeSetForm_ == nullptr) return 0;
    return channel.number == kCH1.number ? form_.rangeSetForm_->CH1Index()
                                         : form_.rangeSetForm_->CH2Index();
  }
  bool Negative(const SupplyChannel& channel) override {
    return (channel.number == kCH1.number ? form_.ch1CheckBox_ : form_.ch2CheckBox_)->isChecked();
  }
  std::string FieldText(ManualField field) override {
    return Box(field)->currentText().toStdString();
  }
  void SetFieldText(ManualField field, const std::string& text) override {
    Box(field)->setEditText(QString::fromStdString(text));
  }
  void ShowMessage(const std::string& text) override {
    form_.dialogs_.Information(&form_, QString::fromStdString(text));
  }

 private:
  QComboBox* Box(ManualField field) const {
    switch (field) {
      case ManualField::CH1Volt:
        return form_.dacAComboBox_;
      case ManualField::CH1Current:
        return form_.dacBComboBox_;
      case ManualField::CH2Volt:
        return form_.dacCComboBox_;
      case ManualField::CH2Current:
        break;
    }
    return form_.dacDComboBox_;
  }

  TForm1& form_;
};

TForm1::TForm1(Controller& controller, UiDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), controller_(controller), dialogs_(dialogs) {
  setObjectName("TForm1");
  setWindowTitle("Semiconductor Parameter ");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  BuildControls();
  BuildMenus();
  rangeFollowers_ = std::make_unique<RangeFollowers>(ch1Label_, ch2Label_, dacDComboBox_);
  RegisterCH1CurrentBox(dacBComboBox_);
  RegisterCH2CurrentBox(dacDComboBox_);
  RegisterCH2UnitLabel(ch2SetILabel_);
  FormCreate();
  // The fixed border: the window keeps the size its controls need, also when
  // their font changes after start-up.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  timer1_->start();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  SetPortShape(false);
  // Checking the boxes runs their click handlers: both polarities pending.
  ch1CheckBox_->setChecked(true);
  ch2CheckBox_->setChecked(true);
  deviceTypeActions_[0]->setChecked(true);
  state_.WaitTime = controller_.GetWaitTime(500);
  state_.PortOpened = false;
  portComboBox_->setCurrentText("COM1");
  state_.CH1RangeSent = state_.CH2RangeSent = 0;
  state_.CH1RangeSel = state_.CH2RangeSel = 0;
  state_.CH1MaxCurrent = 500.0;
  state_.CH2MaxCurrent = 12.5;
}

void TForm1::SetRangeSetForm(TRangeSetForm* form) {
  rangeSetForm_ = form;
  connect(form, &TRangeSetForm::setRangeClicked, this, &TForm1::DACComboBoxChangeGuarded);
}

void TForm1::SetWaitCountForm(TWaitCountForm* form) {
  waitCountForm_ = form;
}
void TForm1::SetAboutBox(QDialog* box) {
  aboutBox_ = box;
}
void TForm1::SetHelpHandler(std::function<void()> handler) {
  helpHandler_ = std::move(handler);
}
void TForm1::SetCloseQuery(std::function<bool()> query) {
  closeQuery_ = std::move(query);
}

void TForm1::SetMeasurementSession(MeasurementSession* session) {
  session_ = session;
}

void TForm1::SetParameterDialog(int deviceTypeIndex, QDialog* dialog) {
  parameterDialogs_[deviceTypeIndex] = dialog;
}

bool TForm1::IsMeasuring() const {
  return (session_ != nullptr && session_->IsRunning()) || IsSelfChecking();
}

void TForm1::RegisterCH1CurrentBox(QComboBox* box) {
  rangeFollowers_->AddCH1Box(box);
}
void TForm1::RegisterCH2CurrentBox(QComboBox* box) {
  rangeFollowers_->AddCH2Box(box);
}
void TForm1::RegisterCH2UnitLabel(QLabel* label) {
  rangeFollowers_->AddCH2UnitLabel(label);
}

void TForm1::DACComboBoxChange() {
  const int ch1 = rangeSetForm_ ? rangeSetForm_->CH1Index() : 0;
  const int ch2 = rangeSetForm_ ? rangeSetForm_->CH2Index() : 0;
  ApplyRangeSelection(state_, ch1, ch2, *rangeFollowers_);
}

RangeView& TForm1::RangeWidgets() {
  return *rangeFollowers_;
}

void TForm1::DACComboBoxChangeGuarded() {
  // A run owns the range state until it returns: the auto-range sweep and
  // the offset check step the selection themselves, and a failure here would
  // open the error box inside their wait. START and the check's end apply
  // the ranges again.
  if (IsMeasuring()) return;
  RunGuarded(dialogs_, this, [this] { DACComboBoxChange(); });
}

VIReading TForm1::DispVI(int32_t handle, int32_t wait, uint16_t portWord) {
  const VIReading reading =
      ReadBack(controller_, handle, wait, portWord, state_.CH1RangeSent, state_.CH2RangeSent);
  ShowReading(reading, kCH2.UnitSent(state_));
  return reading;
}

void TForm1::ShowReading(const VIReading& reading, const std::string& ch2Unit) {
  auto show = [](QLineEdit* memo, const char* pattern, double value) {
    memo->setText(QString::fromStdString(FormatFloat(pattern, value)));
  };
  show(ch4Memo_, "##0.000", reading.CH1Current);
  show(ch5Memo_, "##0.000", reading.CH1Volt);
  show(ch6Memo_, "#0.000", reading.CH2Current);
  ch2ILabel_->setText(QString::fromStdString(ch2Unit));
  show(ch7Memo_, "##0.000", reading.CH2Volt);
}

int TForm1::DeviceTypeIndex() const {
  for (int i = 0; i < kAllDeviceTypeCount; ++i) {
    if (deviceTypeActions_[i]->isChecked()) return i;
  }
  return 0;
}

void TForm1::SelectDeviceType(int index) {
  if (index >= 0 && index < kAllDeviceTypeCount) deviceTypeActions_[index]->trigger();
}

void TForm1::SetPortShape(bool open) {
  QPalette palette = pStatShape_->palette();
  palette.setColor(QPalette::Window, open ? Qt::yellow : Qt::blue);
  pStatShape_->setPalette(palette);
}

void TForm1::PortOpenButtonClick() {
  const auto outcome = OpenPort(controller_, state_, portComboBox_->currentText().toStdString());
  if (outcome == PortOpenOutcome::Failed) {
    dialogs_.Information(this, QString::fromStdString(Message(MessageId::PortNotOpen)));
  } else if (outcome == PortOpenOutcome::Opened) {
    SetPortShape(true);
  }
}

void TForm1::PortCloseButtonClick() {
  // Closed under a running sweep, the port would cut the sweep's stop path
  // off from the instrument and leave the device driven: the port closes
  // once the stop path has set the outputs back. The self-check goes on to
  // its next question once the port is closed.
  if (IsSelfChecking()) {
    if (portCloseAfterStop_) return;
    portCloseAfterStop_ = true;
    DeferPortCloseToPhaseEnd();
    return;
  }
  if (RunAfterStop(portCloseAfterStop_, [this] { PortCloseButtonClick(); })) return;
  ClosePortNow();
}

void TForm1::ClosePortNow() {
  ClosePort(controller_, state_);
  SetPortShape(false);
}

void TForm1::CloseButtonClick() {
  if (StopBeforeClosing([this] { CloseButtonClick(); })) return;
  if (ClosePortIfOpen(controller_, state_)) SetPortShape(false);
  close();
}

bool TForm1::StopBeforeClosing(std::function<void()> then) {
  return RunAfterStop(closeAfterStop_, std::move(then));
}

bool TForm1::RunAfterStop(bool& pending, std::function<void()> then) {
  if (!IsMeasuring()) return false;
  if (pending) return true;  // already waiting for the stop
  pending = true;
  auto run = [&pending, then = std::move(then)] {
    pending = false;
    then();
  };
  if (IsSelfChecking()) {
    DeferToSelfCheckEnd(std::move(run));
  } else {
    session_->DeferUntilStopped(std::move(run));
  }
  return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The program must not end with a sweep in mid-flight and the outputs live:
  // the close goes on once the sweep's stop path has run.
  if (StopBeforeClosing([this] { close(); })) {
    event->ignore();
    return;
  }
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  event->accept();
  timer1_->stop();
  emit mainWindowClosed();
}

void TForm1::AboutButtonClick() {
  if (aboutBox_) dialogs_.RunModal(*aboutBox_);
}

void TForm1::ShowHelp() {
  if (helpHandler_) helpHandler_();
}

void TForm1::Help1Click() {
  ShowHelp();
}

void TForm1::Button1Click() {
  if (IsMeasuring()) return;
  RunGuarded(dialogs_, this, [this] {
    TForm1ManualView view(*this);
    ManualSet(controller_, state_, view);
  });
}

void TForm1::Button2Click() {
  state_.StopRequested = true;
}

void TForm1::MeasButtonClick() {
  if (session_ == nullptr || IsMeasuring()) return;
  session_->Start(static_cast<DeviceType>(DeviceTypeIndex()));
}

void TForm1::ParamButtonClick() {
  RunGuarded(dialogs_, this, [this] {
    if (!IsMeasuring()) DACComboBoxChange();  // see DACComboBoxChangeGuarded
    QDialog* dialog = parameterDialogs_[DeviceTypeIndex()];
    if (dialog == nullptr) return;
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
  });
}

void TForm1::Button3Click() {
  if (IsMeasuring()) return;
  if (rangeSetForm_) rangeSetForm_->ShowModeless();
  DACComboBoxChangeGuarded();
}

void TForm1::ReadAndShow() {
  state_.ADBusy = true;
  struct Release {
    bool& busy;
    ~Release() { busy = false; }
  } release{state_.ADBusy};
  state_.PortData = DispVI(state_.PortHandle, state_.WaitTime, state_.PortData).PortWord;
}

void TForm1::ReadADButtonClick() {
  if (IsMeasuring()) return;
  if (!state_.PortOpened) {
    dialogs_.Information(this, QString::fromStdString(Message(MessageId::PortNotOpen)));
    return;
  }
  ReadAndShow();
}

void TForm1::Timer1Timer() {
  if (!state_.PortOpened || state_.ADBusy || IsMeasuring()) return;
  ReadAndShow();
}

void TForm1::WaitTime1Click() {
  if (!waitCountForm_) return;
  const int32_t remembered = state_.WaitTime;
  waitCountForm_->SetText(QString::number(remembered));
  dialogs_.RunModal(*waitCountForm_);
  RunGuarded(dialogs_, this, [this, remembered] {
    state_.WaitTime = WaitTimeFromText(waitCountForm_->Text().toStdString(), remembered);
  });
}

namespace {

void ShowPolarity(QCheckBox* box) {
  const bool negative = box->isChecked();
  box->setText(negative ? "Negative" : "Positive");
  QPalette palette = box->palette();
  palette.setColor(QPalette::WindowText, negative ? Qt::blue : Qt::red);
  palette.setColor(QPalette::ButtonText, negative ? Qt::blue : Qt::red);
  box->setPalette(palette);
}

}  // namespace

void TForm1::SetCH1CheckBox(bool checked) {
  ch1CheckBox_->setChecked(checked);
}

void TForm1::SetCH2CheckBox(bool checked) {
  ch2CheckBox_->setChecked(checked);
}

void TForm1::BeforeEvents() {
  if (closeAfterStop_ || portCloseAfterStop_) state_.StopRequested = true;
}

void TForm1::CH1CheckBoxClick() {
  ShowPolarity(ch1CheckBox_);
  state_.CH1PolChanged = true;
}

void TForm1::CH2CheckBoxClick() {
  ShowPolarity(ch2CheckBox_);
  state_.CH2PolChanged = true;
}

void TForm1::PressDefaultButton() {
  auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (focused && focused->window() == this) {
    focused->animateClick();
  } else {
    button1_->animateClick();
  }
}

}  // namespace semitest
