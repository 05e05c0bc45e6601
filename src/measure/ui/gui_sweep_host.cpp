#include "measure/ui/gui_sweep_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/parameter_dialog.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

GuiSweepHost::GuiSweepHost(TForm2& dataWindow, FrontPanel& frontPanel, QProgressBar& progressBar,
                           UiDialogs& dialogs, QWidget* messageParent)
    : dataWindow_(dataWindow),
      frontPanel_(frontPanel),
      progressBar_(progressBar),
      dialogs_(dialogs),
      messageParent_(messageParent) {
  waitDeadline_.setSingleShot(true);
  waitDeadline_.setTimerType(Qt::PreciseTimer);
}

void GuiSweepHost::ShowDataWindow() {
  dataWindow_.ShowListing();
}

void GuiSweepHost::ClearListing() {
  dataWindow_.StartNewListing();
  if (listingCleared_) listingCleared_();
}

void GuiSweepHost::AppendLine(const std::string& line) {
  dataWindow_.AppendLine(QString::fromStdString(line));
  if (lineAppended_) lineAppended_(line);
}

// A run keeps the bar as the last run left it until it measures its first
// point: QProgressBar would empty itself for a maximum below its position, and
// a range of 0 to 0 turns it into a busy indicator.
void GuiSweepHost::SetProgressMaximum(int maximum) {
  progress_.Flush();  // the position compared is the last the run set
  if (maximum > 0 && maximum >= progressBar_.value()) {
    pendingProgressMaximum_.reset();
    progressBar_.setMaximum(maximum);
  } else {
    pendingProgressMaximum_ = maximum;
  }
}

void GuiSweepHost::SetProgressPosition(int position) {
  if (pendingProgressMaximum_) {
    // At once: the new maximum may lie below the bar's last position, which
    // empties the bar until a position is set.
    progressBar_.setMaximum(*pendingProgressMaximum_);
    pendingProgressMaximum_.reset();
    progressBar_.setValue(position);
    return;
  }
  progress_.SetPosition(position);
}

void GuiSweepHost::ShowMessage(const std::string& text) {
  readings_.Flush();
  progress_.Flush();
  dialogs_.Information(messageParent_, QString::fromStdString(text));
}

void GuiSweepHost::ShowReading(const VIReading& reading, const std::string& ch2Unit) {
  readings_.Show(reading, ch2Unit);
}

void GuiSweepHost::SetPolarityCheckBox(const SupplyChannel& channel, bool checked) {
  // The panel's boxes by channel number, CH1 first.
  static constexpr void (FrontPanel::*kCheckBoxes[])(bool) = {&FrontPanel::SetCH1CheckBox,
                                                              &FrontPanel::SetCH2CheckBox};
  (frontPanel_.*kCheckBoxes[channel.number - 1])(checked);
}

int GuiSweepHost::CH1RangeSelection() {
  return rangeSetForm_ ? rangeSetForm_->CH1Index() : 0;
}

void GuiSweepHost::SelectCH2Range(int index) {
  if (rangeSetForm_) rangeSetForm_->SetCH2Index(index);
}

void GuiSweepHost::SetCH2Label(const std::string& text) {
  if (ch2Label_) ch2Label_->setText(QString::fromStdString(text));
}

void GuiSweepHost::SetWaitMessageCounter(const std::string& counter) {
  if (waitMsgForm_) waitMsgForm_->SetCounter(QString::fromStdString(counter));
}

void GuiSweepHost::SetWaitMessageVisible(bool visible) {
  if (!waitMsgForm_) return;
  if (visible) {
    waitMsgForm_->ShowCentred();
  } else {
    waitMsgForm_->hide();
  }
}

void GuiSweepHost::ProcessEvents() {
  frontPanel_.BeforeEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// On the real clock the pass and the wait are one: the dispatcher handles
// what is pending and then blocks until an event arrives (the STOP click is
// handled at once) or the wait's timer fires. Qt's timers count whole
// milliseconds: the rest of the wait is slept.
void GuiSweepHost::ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline,
                                        Clock& clock, const bool& stopRequested) {
  if (!clock.RunsInRealTime()) {
    EventPump::ProcessEventsAndWait(pass, deadline, clock, stopRequested);
    return;
  }
  frontPanel_.BeforeEvents();
  const Clock::Duration now = clock.Now();
  const Clock::Duration end = std::min(deadline, now + pass);
  const auto wholeMs = std::chrono::floor<std::chrono::milliseconds>(end - now);
  if (stopRequested || wholeMs.count() <= 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } else {
    waitDeadline_.start(wholeMs);
    do {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    } while (waitDeadline_.isActive() && !stopRequested);
  }
  if (stopRequested) return;
  const Clock::Duration left = end - clock.Now();
  if (left > Clock::Duration::zero()) clock.Sleep(left);
}

std::string GuiSweepHost::GeneratedAtText() {
  return generatedAt_();
}

}  // namespace semitest
