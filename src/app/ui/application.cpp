#include "app/ui/application.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

#include "app/core/port_operations.h"
#include "app/ui/about_box.h"
#include "app/ui/calibration_forms.h"
#include "app/ui/gui_self_check_host.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/self_check_session.h"
#include "app/ui/wait_count_form.h"
#include "app/ui/wait_lock.h"
#include "data/ui/measured_data_window.h"
#include "link/core/failure_safety.h"
#include "link/core/instrument_state.h"
#include "link/ui/range_set_form.h"
#include "measure/core/clock.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/family_forms.h"
#include "measure/ui/gui_sweep_host.h"
#include "measure/ui/measurement_session.h"
#include "measure/ui/qt_measurement_timer.h"
#include "measure/ui/transfer_forms.h"
#include "plot/ui/graph_window.h"

namespace semitest {
namespace {

// A parameter dialog's range-following boxes and unit labels go to the main
// window's DACComboBoxChange; its own range events come back here.
void ConnectParameterDialog(ParameterDialog& dialog, TForm1& form1, HelpWindow& help) {
  for (QComboBox* box : dialog.RangeBoxes(RangeFollow::CH1)) form1.RegisterCH1CurrentBox(box);
  for (QComboBox* box : dialog.RangeBoxes(RangeFollow::CH2)) form1.RegisterCH2CurrentBox(box);
  for (QLabel* label : dialog.RangeUnitLabels()) form1.RegisterCH2UnitLabel(label);
  dialog.SetRangeApplier([&form1] { form1.DACComboBoxChangeGuarded(); });
  // Each dialog's Help opens the page named after its window class.
  dialog.SetHelpHandler([&help, className = QString::fromStdString(dialog.Definition().className)] {
    help.ShowPageOf(className);
  });
}

// Once the program ends on a signal nobody is there to answer: every dialog
// that opens (a sweep's stop message, Check Offset's questions) is answered
// Cancel as it appears, and a message's text goes to standard error.
class DialogDismisser : public QObject {
 public:
  using QObject::QObject;

  static void Dismiss(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      std::fprintf(stderr, "semitest: %s\n", qPrintable(box->text()));
    QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* dialog = qobject_cast<QDialog*>(watched);
      if (dialog != nullptr && dialog->isModal()) Dismiss(*dialog);
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

Application::Application(Controller& controller, UiDialogs& dialogs, Clock* clock)
    : controller_(controller) {
  form1_ = std::make_unique<TForm1>(controller, dialogs);
  QWidget* owner = form1_.get();
  aboutBox_ = std::make_unique<TAboutBox>(owner);
  sdForm_ = std::make_unique<TSDForm>(owner);
  form2_ = std::make_unique<TForm2>(dialogs);
  ldForm_ = std::make_unique<TLDForm>(owner);
  trForm_ = std::make_unique<TTRForm>(owner);
  fetForm_ = std::make_unique<TFETForm>(owner);
  rangeSetForm_ = std::make_unique<TRangeSetForm>(owner);
  sfetForm_ = std::make_unique<TSFETForm>(owner);
  sdAutoForm_ = std::make_unique<TSDAutoForm>(owner);
  waitMsgForm_ = std::make_unique<TWaitMsgForm>(owner);
  cal1Form_ = std::make_unique<TCal1Form>(owner);
  cal2Form_ = std::make_unique<TCal2Form>(owner);
  waitCountForm_ = std::make_unique<TWaitCountForm>(owner);
  fetTransferForm_ = std::make_unique<TFETTransferForm>(owner);
  sfetTransferForm_ = std::make_unique<TSFETTransferForm>(owner);
  gummelForm_ = std::make_unique<TGummelForm>(owner);
  help_ = std::make_unique<HelpWindow>();

  const auto showHelp = [this] { ShowHelp(); };
  TForm1& form1 = *form1_;
  form1.SetRangeSetForm(rangeSetForm_.get());
  form1.SetWaitCountForm(waitCountForm_.get());
  form1.SetAboutBox(aboutBox_.get());
  form1.SetHelpHandler(showHelp);
  // Ending on a signal nobody is there to answer: the listing stays in its
  // recovery file instead.
  form1.SetCloseQuery([this] { return endingOnSignal_ || form2_->MainWindowCloseQuery(); });
  form2_->SetHelpHandler(showHelp);
  form2_->SetAboutHandler([this] { form1_->AboutButtonClick(); });
  ConnectParameterDialog(*sdForm_, form1, *help_);
  ConnectParameterDialog(*ldForm_, form1, *help_);
  sdForm_->AddSweepOptions(true);
  ldForm_->AddSweepOptions(true);
  ConnectParameterDialog(*sdAutoForm_, form1, *help_);
  // The transfer curves step one voltage, which log steps may take.
  for (ParameterDialog* dialog : {static_cast<ParameterDialog*>(fetTransferForm_.get()),
                                  static_cast<ParameterDialog*>(sfetTransferForm_.get()),
                                  static_cast<ParameterDialog*>(gummelForm_.get())})
    dialog->AddSweepOptions(true);
  for (FamilyParameterDialog* dialog :
       {static_cast<FamilyParameterDialog*>(trForm_.get()),
        static_cast<FamilyParameterDialog*>(fetForm_.get()),
        static_cast<FamilyParameterDialog*>(sfetForm_.get()),
        static_cast<FamilyParameterDialog*>(fetTransferForm_.get()),
        static_cast<FamilyParameterDialog*>(sfetTransferForm_.get()),
        static_cast<FamilyParameterDialog*>(gummelForm_.get())}) {
    ConnectParameterDialog(*dialog, form1, *help_);
    dialog->AddSweepOptions(false);
    // A preset selects its ranges in the Range Setting dialog and applies them.
    dialog->SetRangePresetHandler([this, &form1](int ch1, int ch2) {
      rangeSetForm_->SetCH1Index(ch1);
      rangeSetForm_->SetCH2Index(ch2);
      form1.DACComboBoxChangeGuarded();
    });
  }
  ConnectMeasurement(controller, dialogs, clock);
  ConnectGraph(dialogs);
  ConnectWaitLock();
}

// Every window's controls that must not be used inside a run's waits are
// off while a measurement or the offset check runs.
void Application::ConnectWaitLock() {
  waitLock_ = std::make_unique<WaitLock>();
  const auto running = [this](bool on) {
    waitLock_->SetRunning(on);
    form2_->SetRunInProgress(on);
  };
  QObject::connect(session_.get(), &MeasurementSession::runningChanged, waitLock_.get(), running);
  QObject::connect(selfCheck_.get(), &SelfCheckSession::runningChanged, waitLock_.get(), running);
}

void Application::ConnectGraph(UiDialogs& dialogs) {
  graph_ = std::make_unique<GraphWindow>(dialogs);
  TForm1& form1 = *form1_;
  // START has sent the run's ranges before the sweep clears the listing.
  graph_->SetContextSource([&form1] {
    return ListingContext{form1.State().CH1RangeSent, form1.State().CH2RangeSent};
  });
  sweepHost_->SetListingListener(
      [this] {
        graph_->ListingCleared();
        if (recorderCleared_) recorderCleared_();
      },
      [this](const std::string& line) {
        graph_->LineAppended(line);
        if (recorderAppended_) recorderAppended_(line);
      });
  graph_->SetListingFileSource([this] { return form2_->DataFileName(); });
  QObject::connect(form2_.get(), &TForm2::listingRestored, graph_.get(), [this] {
    std::vector<std::string> lines;
    for (const QString& line : form2_->Lines()) lines.push_back(line.toStdString());
    graph_->ShowListing(lines);
  });
  // What arrived last is shown at once when the run ends (a STOP included).
  QObject::connect(session_.get(), &MeasurementSession::runningChanged, graph_.get(),
                   [this](bool running) {
                     if (running) return;
                     form2_->FlushListing();
                     graph_->Flush();
                   });
}

void Application::ConnectMeasurement(Controller& controller, UiDialogs& dialogs, Clock* clock) {
  TForm1& form1 = *form1_;
  if (clock == nullptr) {
    ownClock_ = std::make_unique<SteadyClock>();
    clock = ownClock_.get();
  }
  sweepHost_ = std::make_unique<GuiSweepHost>(*form2_, form1, *form1.Progress(), dialogs, &form1);
  sweepHost_->SetRangeSetForm(rangeSetForm_.get());
  sweepHost_->SetCH2LabelWidget(form1.findChild<QLabel*>("CH2Label"));
  sweepHost_->SetWaitMsgForm(waitMsgForm_.get());
  measurementTimer_ = std::make_unique<QtMeasurementTimer>(*form1.Timer());
  session_ = std::make_unique<MeasurementSession>(
      controller, form1.State(), *clock, *sweepHost_, dialogs, *measurementTimer_, [this] {
        return RangeSelections{rangeSetForm_->CH1Index(), rangeSetForm_->CH2Index()};
      });
  session_->SetSelectionView(&form1.RangeWidgets());
  session_->SetParameterDialog(DeviceType::SmallDiode, sdForm_.get());
  session_->SetParameterDialog(DeviceType::PowerDiode, ldForm_.get());
  session_->SetParameterDialog(DeviceType::DiodeAutoRange, sdAutoForm_.get());
  session_->SetParameterDialog(DeviceType::Transistor, trForm_.get());
  session_->SetParameterDialog(DeviceType::PowerFet, fetForm_.get());
  session_->SetParameterDialog(DeviceType::SmallFet, sfetForm_.get());
  session_->SetParameterDialog(DeviceType::PowerFetTransfer, fetTransferForm_.get());
  session_->SetParameterDialog(DeviceType::SmallFetTransfer, sfetTransferForm_.get());
  session_->SetParameterDialog(DeviceType::Gummel, gummelForm_.get());
  form1.SetMeasurementSession(session_.get());

  // SET Parameter's dialogs, in the order of the Device Type menu.
  QDialog* const parameterDialogs[TForm1::kAllDeviceTypeCount] = {
      sdForm_.get(),          sdAutoForm_.get(),       ldForm_.get(),
      trForm_.get(),          fetForm_.get(),          sfetForm_.get(),
      fetTransferForm_.get(), sfetTransferForm_.get(), gummelForm_.get()};
  for (int i = 0; i < TForm1::kAllDeviceTypeCount; ++i)
    form1.SetParameterDialog(i, parameterDialogs[i]);
  ConnectSelfCheck(controller, dialogs, *clock);
}

void Application::ConnectSelfCheck(Controller& controller, UiDialogs& dialogs, Clock& clock) {
  TForm1& form1 = *form1_;
  selfCheckHost_ = std::make_unique<GuiSelfCheckHost>(*sweepHost_, *rangeSetForm_, *cal1Form_,
                                                      *cal2Form_, dialogs, &form1);
  selfCheckHost_->SetRangeApplier([&form1] { form1.DACComboBoxChange(); });
  selfCheck_ = std::make_unique<SelfCheckSession>(controller, form1.State(), clock, *selfCheckHost_,
                                                  dialogs, &form1);
  form1.SetSelfCheckSession(selfCheck_.get());
}

Application::~Application() {
  if (dialogDismisser_) qApp->removeEventFilter(dialogDismisser_.get());
  form1_->SetMeasurementSession(nullptr);
  form1_->SetSelfCheckSession(nullptr);
}

void Application::ShowHelp() {
  help_->ShowContents();
}

ParameterDialog* Application::ParameterDialogOf(DeviceType type) const {
  switch (type) {
    case DeviceType::SmallDiode:
      return sdForm_.get();
    case DeviceType::DiodeAutoRange:
      return sdAutoForm_.get();
    case DeviceType::PowerDiode:
      return ldForm_.get();
    case DeviceType::Transistor:
      return trForm_.get();
    case DeviceType::PowerFet:
      return fetForm_.get();
    case DeviceType::SmallFet:
      return sfetForm_.get();
    case DeviceType::PowerFetTransfer:
      return fetTransferForm_.get();
    case DeviceType::SmallFetTransfer:
      return sfetTransferForm_.get();
    case DeviceType::Gummel:
      return gummelForm_.get();
  }
  return nullptr;
}

std::string Application::PolarityEndText(DeviceType type) const {
  const std::string_view box = PolarityEndBox(type);
  ParameterDialog* dialog = ParameterDialogOf(type);
  if (box.empty() || dialog == nullptr) return {};
  return dialog->Text(box).toStdString();
}

void Application::AnswerDialogsUnattended() {
  if (dialogDismisser_) return;
  dialogDismisser_ = std::make_unique<DialogDismisser>();
  qApp->installEventFilter(dialogDismisser_.get());
}

void Application::EndOnSignal() {
  if (endingOnSignal_) return;
  endingOnSignal_ = true;
  // A question open outside a wait, and every one after it: answered
  // Cancel, so nothing more is started.
  AnswerDialogsUnattended();
  if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
    DialogDismisser::Dismiss(*modal);
  TForm1& form1 = *form1_;
  if (form1.IsMeasuring()) {
    // Exit's way: the stop path sets the outputs back, then the port closes
    // and the window with it.
    signalStoppedWork_ = true;
    form1.CloseButtonClick();
    return;
  }
  InstrumentState& state = form1.State();
  if (state.PortOpened) SetVoltagesToZero(controller_, state);
  ClosePortIfOpen(controller_, state);
  // Not quit(): that asks every window whether it may close.
  QCoreApplication::exit(0);
}

QList<QWidget*> Application::Windows() const {
  return {form1_.get(),    aboutBox_.get(),     sdForm_.get(),      form2_.get(),
          ldForm_.get(),   trForm_.get(),       fetForm_.get(),     rangeSetForm_.get(),
          sfetForm_.get(), sdAutoForm_.get(),   waitMsgForm_.get(), cal1Form_.get(),
          cal2Form_.get(), waitCountForm_.get()};
}

QList<QWidget*> Application::TransferWindows() const {
  return {fetTransferForm_.get(), sfetTransferForm_.get(), gummelForm_.get()};
}

}  // namespace semitest
