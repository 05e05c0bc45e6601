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
// panel through the sweep host, the Range Setting dialog, TCal1Form and
// TCal2Form, and the questions through UiDialogs.
class GuiSelfCheckHost : public SelfCheckHost {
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

  bool ConfirmYesCancel(const std::string& question) override;
  int CH1RangeSelection() override;
  int CH2RangeSelection() override;
  void SelectCH1Range(int index) override;
  void SelectCH2Range(int index) override;
  // The check shows no wait message and labels its ranges through
  // DACComboBoxChange.
  void SetCH2Label(const std::string&) override {}
  void SetWaitMessageCounter(const std::string&) override {}
  void SetWaitMessageVisible(bool) override {}
  void ShowRangeDialog() override;
  void SetRangeGroupsEnabled(bool enabled) override;
  void ShowCalibrationWindow(SelfCheckPhase phase, int progressMaximum) override;
  void HideCalibrationWindow(SelfCheckPhase phase) override;
  void SetCalibrationProgress(SelfCheckPhase phase, int position) override;
  void DACComboBoxChange() override;
  void PhaseChanged(SelfCheckPhase phase) override;

  void ShowDataWindow() override;
  void ClearListing() override;
  void AppendLine(const std::string& line) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgressPosition(int position) override;
  void ShowMessage(const std::string& text) override;
  void ShowReading(const VIReading& reading, const std::string& ch2Unit) override;
  void SetCH1CheckBox(bool checked) override;
  void SetCH2CheckBox(bool checked) override;
  void ProcessEvents() override;
  void ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                            const bool& stopRequested) override;
  std::string GeneratedAtText() override;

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
