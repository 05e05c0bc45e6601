#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <string>

#include "measure/core/sweep_host.h"
#include "measure/ui/front_panel.h"

class QProgressBar;
class QWidget;

namespace semitest {

class TForm2;
class UiDialogs;

// The sweep's view of the real windows: the data window's listing, the main
// window's progress bar (its minimum stays 0), information boxes through
// UiDialogs, and the read-back panel and polarity check boxes of the front
// panel (the main window).
class GuiSweepHost : public SweepHost {
 public:
  GuiSweepHost(TForm2& dataWindow, FrontPanel& frontPanel, QProgressBar& progressBar,
               UiDialogs& dialogs, QWidget* messageParent);

  // The locale and the source of the current date and time of the
  // "! Generate at " text: the system's locale and local time unless set.
  void SetLocale(const QLocale& locale) { locale_ = locale; }
  void SetDateTimeSource(std::function<QDateTime()> now) { now_ = std::move(now); }

  QWidget* MessageParent() const { return messageParent_; }

  // Short date + two blanks + long time, in `locale`.
  static QString GeneratedAt(const QLocale& locale, const QDateTime& at);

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
  std::string GeneratedAtText() override;

 private:
  TForm2& dataWindow_;
  FrontPanel& frontPanel_;
  QProgressBar& progressBar_;
  UiDialogs& dialogs_;
  QWidget* messageParent_;
  QLocale locale_ = QLocale::system();
  std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace semitest
