#pragma once

#include <functional>
#include <string>

#include "app/core/self_check.h"

class QWidget;

namespace semitest {

class GuiSweepHost;
class ReadingBatch;
class TCal1Form;
class TCal2Form;
class TRangeSetForm;
class UiDialogs;

// The self-check's view of the real windows: the data window and read-back
// panel of the sweep host, the Range Setting dialog, TCal1Form and
// TCal2Form, and the questions through UiDialogs. Its event passes are the
// sweep host's, after the event hook.
class GuiSelfCheckHost : public RangeDialog, public SelfCheckWindows, public EventPump {
 public:
  GuiSelfCheckHost(GuiSweepHost& sweepHost, TRangeSetForm& rangeSetForm, TCal1Form& cal1Form,
                   TCal2Form& cal2Form, UiDialogs& dialogs, QWidget* messageParent);

  // DACComboBoxChange of the main window.
  void SetRangeApplier(std::function<void()> apply) { applyRanges_ = std::move(apply); }
  // Runs at the start of every event-processing pass.
  void SetEventHook(std::function<void()> hook) { eventHook_ = std::move(hook); }
  void SetPhaseHandler(std::function<void(SelfCheckPhase)> handler) {
    onPhase_ = std::move(handler);
  }
  // While false, the questions are answered Cancel without being shown (the
  // program is closing).
  void SetQuestionsAllowed(std::function<bool()> allowed) {
    questionsAllowed_ = std::move(allowed);
  }

  // The read-back panel's batches, flushed before every question.
  ReadingBatch& Readings();

  // Every role the check works with.
  SelfCheckHost Roles();

  bool ConfirmYesCancel(const std::string& question) override;
  int CH1RangeSelection() override;
  int CH2RangeSelection() override;
  void SelectCH1Range(int index) override;
  void SelectCH2Range(int index) override;
  void ShowRangeDialog() override;
  void SetRangeGroupsEnabled(bool enabled) override;
  void ShowCalibrationWindow(SelfCheckPhase phase, int progressMaximum) override;
  void HideCalibrationWindow(SelfCheckPhase phase) override;
  void SetCalibrationProgress(SelfCheckPhase phase, int position) override;
  void DACComboBoxChange() override;
  void PhaseChanged(SelfCheckPhase phase) override;

  void ProcessEvents() override;
  void ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                            const bool& stopRequested) override;

 private:
  QWidget* CalibrationWindow(SelfCheckPhase phase) const;

  GuiSweepHost& sweepHost_;
  TRangeSetForm& rangeSetForm_;
  TCal1Form& cal1Form_;
  TCal2Form& cal2Form_;
  UiDialogs& dialogs_;
  QWidget* messageParent_;
  std::function<void()> applyRanges_;
  std::function<void()> eventHook_;
  std::function<void(SelfCheckPhase)> onPhase_;
  std::function<bool()> questionsAllowed_;
};

}  // namespace semitest
