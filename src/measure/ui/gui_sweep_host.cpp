#include "measure/ui/gui_sweep_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>

#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "link/ui/ui_dialogs.h"
#include "measure/ui/autorange_forms.h"

namespace semitest {

GuiSweepHost::GuiSweepHost(TForm2& dataWindow, QProgressBar& progressBar, UiDialogs& dialogs,
                           QWidget* messageParent)
    : dataWindow_(dataWindow),
      progressBar_(progressBar),
      dialogs_(dialogs),
      messageParent_(messageParent) {}

QString GuiSweepHost::GeneratedAt(const QLocale& locale, const QDateTime& at) {
  // The time is formatted with its date so a time-zone field in the long
  // format names the zone of `at`.
  return locale.toString(at.date(), QLocale::ShortFormat) + "  " +
         locale.toString(at, locale.timeFormat(QLocale::LongFormat));
}

void GuiSweepHost::ShowDataWindow() {
  dataWindow_.ShowListing();
}

void GuiSweepHost::ClearListing() {
  dataWindow_.ClearListing();
}

void GuiSweepHost::AppendLine(const std::string& line) {
  dataWindow_.AppendLine(QString::fromStdString(line));
}

void GuiSweepHost::SetProgressMaximum(int maximum) {
  progressBar_.setMaximum(maximum);
}

void GuiSweepHost::SetProgressPosition(int position) {
  progressBar_.setValue(position);
}

void GuiSweepHost::ShowMessage(const std::string& text) {
  dialogs_.Information(messageParent_, QString::fromStdString(text));
}

void GuiSweepHost::ShowReading(const VIReading& reading, const std::string& ch2Unit) {
  if (showReading_) showReading_(reading, ch2Unit);
}

void GuiSweepHost::SetCH1CheckBox(bool checked) {
  if (setCH1_) setCH1_(checked);
}

void GuiSweepHost::SetCH2CheckBox(bool checked) {
  if (setCH2_) setCH2_(checked);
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
  if (eventHook_) eventHook_();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string GuiSweepHost::GeneratedAtText() {
  return GeneratedAt(locale_, now_()).toStdString();
}

}  // namespace semitest
