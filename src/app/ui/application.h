#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "measure/core/sweep.h"

class QWidget;

namespace semitest {

class Clock;
class Controller;
class GuiSelfCheckHost;
class GraphWindow;
class GuiSweepHost;
class HelpWindow;
class MeasurementSession;
class ParameterDialog;
class QtMeasurementTimer;
class SelfCheckSession;
class TAboutBox;
class TCal1Form;
class TCal2Form;
class TFETForm;
class TFETTransferForm;
class TGummelForm;
class TSFETTransferForm;
class TForm1;
class TForm2;
class TLDForm;
class TRangeSetForm;
class TSDAutoForm;
class TSDForm;
class TSFETForm;
class TTRForm;
class TWaitCountForm;
class TWaitMsgForm;
class UiDialogs;
class WaitLock;

// Program start: every window of the program, created once in a fixed order,
// main window first, and connected; all live until the program ends.
class Application {
 public:
  // Measurements wait on `clock`; without one, on the steady system clock.
  Application(Controller& controller, UiDialogs& dialogs, Clock* clock = nullptr);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  TForm1& MainWindow() const { return *form1_; }
  TSDForm& SDForm() const { return *sdForm_; }
  TForm2& DataWindow() const { return *form2_; }
  TLDForm& LDForm() const { return *ldForm_; }
  TRangeSetForm& RangeSetForm() const { return *rangeSetForm_; }
  TSDAutoForm& SDAutoForm() const { return *sdAutoForm_; }
  TWaitMsgForm& WaitMsgForm() const { return *waitMsgForm_; }
  TWaitCountForm& WaitCountForm() const { return *waitCountForm_; }
  HelpWindow& Help() const { return *help_; }
  MeasurementSession& Session() const { return *session_; }
  GuiSweepHost& SweepHost() const { return *sweepHost_; }
  SelfCheckSession& SelfCheck() const { return *selfCheck_; }
  TCal1Form& Cal1Form() const { return *cal1Form_; }
  TCal2Form& Cal2Form() const { return *cal2Form_; }
  GraphWindow& Graph() const { return *graph_; }
  WaitLock& Lock() const { return *waitLock_; }

  // The parameter dialog SET Parameter shows for `type`.
  ParameterDialog* ParameterDialogOf(DeviceType type) const;

  // Opens the help at its contents page.
  void ShowHelp();

  // The collector or drain end text a START of `type` reads (empty for the
  // diodes): its sign tells the simulator which polarity of device to attach.
  std::string PolarityEndText(DeviceType type) const;

  // A termination signal: a running measurement or Check Offset stops as on
  // STOP (no later phase starts), the outputs go to 0, the port closes and
  // the event loop ends without asking about the listing, which stays in its
  // recovery file. An open question is answered Cancel. Idle, the outputs
  // are set to 0 and the port closed at once.
  void EndOnSignal();
  bool EndedOnSignal() const { return endingOnSignal_; }
  // Whether EndOnSignal stopped a measurement or a check.
  bool SignalStoppedWork() const { return signalStoppedWork_; }
  // Nobody attends the program (a run that ends it when done): every modal
  // dialog is answered as on a signal, a message's text going to standard
  // error, so a sweep's correction message cannot hold the run up.
  void AnswerDialogsUnattended();

  // Also told of every listing line the data window receives and of each
  // clearing of the listing, after the graph (the run history records them).
  void SetListingRecorder(std::function<void()> cleared,
                          std::function<void(const std::string&)> appended) {
    recorderCleared_ = std::move(cleared);
    recorderAppended_ = std::move(appended);
  }

  // The program's windows in the order they were created.
  QList<QWidget*> Windows() const;
  // The transfer-curve dialogs, created after them.
  QList<QWidget*> TransferWindows() const;

 private:
  // START/STOP Measure: the sweep host over the windows, Timer1, the session.
  void ConnectMeasurement(Controller& controller, UiDialogs& dialogs, Clock* clock);
  // Check Offset: its host over the windows and its session.
  void ConnectSelfCheck(Controller& controller, UiDialogs& dialogs, Clock& clock);
  // The graph window follows the listing the sweep host hands the data window.
  void ConnectGraph(UiDialogs& dialogs);
  // The wait lock and the data window follow both runs.
  void ConnectWaitLock();

  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TAboutBox> aboutBox_;
  std::unique_ptr<TSDForm> sdForm_;
  std::unique_ptr<TForm2> form2_;
  std::unique_ptr<TLDForm> ldForm_;
  std::unique_ptr<TTRForm> trForm_;
  std::unique_ptr<TFETForm> fetForm_;
  std::unique_ptr<TRangeSetForm> rangeSetForm_;
  std::unique_ptr<TSFETForm> sfetForm_;
  std::unique_ptr<TSDAutoForm> sdAutoForm_;
  std::unique_ptr<TWaitMsgForm> waitMsgForm_;
  std::unique_ptr<TCal1Form> cal1Form_;
  std::unique_ptr<TCal2Form> cal2Form_;
  std::unique_ptr<TWaitCountForm> waitCountForm_;
  std::unique_ptr<TFETTransferForm> fetTransferForm_;
  std::unique_ptr<TSFETTransferForm> sfetTransferForm_;
  std::unique_ptr<TGummelForm> gummelForm_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<GraphWindow> graph_;
  // Declared last: gone before the windows they work on.
  std::unique_ptr<Clock> ownClock_;
  std::unique_ptr<GuiSweepHost> sweepHost_;
  std::unique_ptr<QtMeasurementTimer> measurementTimer_;
  std::unique_ptr<MeasurementSession> session_;
  std::unique_ptr<GuiSelfCheckHost> selfCheckHost_;
  std::unique_ptr<SelfCheckSession> selfCheck_;
  std::unique_ptr<WaitLock> waitLock_;
  Controller& controller_;
  std::unique_ptr<QObject> dialogDismisser_;
  std::function<void()> recorderCleared_;
  std::function<void(const std::string&)> recorderAppended_;
  bool endingOnSignal_ = false;
  bool signalStoppedWork_ = false;
};

}  // namespace semitest
