#include "measure/ui/gui_sweep_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>

#include "data/ui/measured_data_window.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

GuiSweepHost::GuiSweepHost(TForm2& dataWindow, FrontPanel& frontPanel, QProgressBar& progressBar,
                           UiDialogs& dialogs, QWidget* messageParent)
    : dataWindow_(dataWindow),
      frontPanel_(frontPanel),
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
  frontPanel_.ShowReading(reading, ch2Unit);
}

void GuiSweepHost::SetCH1CheckBox(bool checked) {
  frontPanel_.SetCH1CheckBox(checked);
}

void GuiSweepHost::SetCH2CheckBox(bool checked) {
  frontPanel_.SetCH2CheckBox(checked);
}

void GuiSweepHost::ProcessEvents() {
  frontPanel_.BeforeEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string GuiSweepHost::GeneratedAtText() {
  return GeneratedAt(locale_, now_()).toStdString();
}

}  // namespace semitest
