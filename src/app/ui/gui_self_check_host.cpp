#include "app/ui/gui_self_check_host.h"

#include <QProgressBar>

#include "app/ui/calibration_forms.h"
#include "link/ui/range_set_form.h"
#include "measure/ui/gui_sweep_host.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

GuiSelfCheckHost::GuiSelfCheckHost(GuiSweepHost& sweepHost, TRangeSetForm& rangeSetForm,
                                   TCal1Form& cal1Form, TCal2Form& cal2Form, UiDialogs& dialogs,
                                   QWidget* messageParent)
    : sweepHost_(sweepHost),
      rangeSetForm_(rangeSetForm),
      cal1Form_(cal1Form),
      cal2Form_(cal2Form),
      dialogs_(dialogs),
      messageParent_(messageParent) {}

ReadingBatch& GuiSelfCheckHost::Readings() {
  return sweepHost_.Readings();
}

SelfCheckHost GuiSelfCheckHost::Roles() {
  return SelfCheckHost(sweepHost_, sweepHost_, *this, *this, *this);
}

bool GuiSelfCheckHost::ConfirmYesCancel(const std::string& question) {
  Readings().Flush();
  if (questionsAllowed_ && !questionsAllowed_()) return false;
  return dialogs_.AskYesCancel(messageParent_, QString::fromStdString(question)) ==
         UiDialogs::Answer::Yes;
}

int GuiSelfCheckHost::CH1RangeSelection() {
  return rangeSetForm_.CH1Index();
}

int GuiSelfCheckHost::CH2RangeSelection() {
  return rangeSetForm_.CH2Index();
}

void GuiSelfCheckHost::SelectCH1Range(int index) {
  rangeSetForm_.SetCH1Index(index);
}

void GuiSelfCheckHost::SelectCH2Range(int index) {
  rangeSetForm_.SetCH2Index(index);
}

void GuiSelfCheckHost::ShowRangeDialog() {
  rangeSetForm_.ShowModeless();
}

void GuiSelfCheckHost::SetRangeGroupsEnabled(bool enabled) {
  rangeSetForm_.SetGroupsEnabled(enabled);
}

QWidget* GuiSelfCheckHost::CalibrationWindow(SelfCheckPhase phase) const {
  if (phase == SelfCheckPhase::OpenOutputs) return &cal1Form_;
  return &cal2Form_;
}

void GuiSelfCheckHost::ShowCalibrationWindow(SelfCheckPhase phase, int progressMaximum) {
  QProgressBar* progress =
      phase == SelfCheckPhase::OpenOutputs ? cal1Form_.Progress() : cal2Form_.Progress();
  progress->setMaximum(progressMaximum);
  QWidget* window = CalibrationWindow(phase);
  window->show();
  window->raise();
}

void GuiSelfCheckHost::HideCalibrationWindow(SelfCheckPhase phase) {
  CalibrationWindow(phase)->hide();
}

void GuiSelfCheckHost::SetCalibrationProgress(SelfCheckPhase phase, int position) {
  QProgressBar* progress =
      phase == SelfCheckPhase::OpenOutputs ? cal1Form_.Progress() : cal2Form_.Progress();
  progress->setValue(position);
}

void GuiSelfCheckHost::DACComboBoxChange() {
  if (applyRanges_) applyRanges_();
}

void GuiSelfCheckHost::PhaseChanged(SelfCheckPhase phase) {
  if (onPhase_) onPhase_(phase);
}

void GuiSelfCheckHost::ProcessEvents() {
  if (eventHook_) eventHook_();
  sweepHost_.ProcessEvents();
}

void GuiSelfCheckHost::ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline,
                                            Clock& clock, const bool& stopRequested) {
  if (eventHook_) eventHook_();
  sweepHost_.ProcessEventsAndWait(pass, deadline, clock, stopRequested);
}

}  // namespace semitest
