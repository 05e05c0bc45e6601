#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>
#include <string>

#include "measure/core/sweep_host.h"

class QProgressBar;
class QWidget;

namespace semitest {

class TForm2;
class UiDialogs;

// The sweep's view of the real windows: the data window's listing, the main
// window's progress bar (its minimum stays 0), information boxes through
// UiDialogs, and the read-back panel and polarity check boxes through the
// handlers the main window sets.
class GuiSweepHost : public SweepHost {
 public:
  using ReadingHandler = std::function<void(const VIReading& reading, const std::string& ch2Unit)>;
  using CheckBoxHandler = std::function<void(bool checked)>;

  GuiSweepHost(TForm2& dataWindow, QProgressBar& progressBar, UiDialogs& dialogs,
               QWidget* messageParent);

  void SetReadingHandler(ReadingHandler handler) { showReading_ = std::move(handler); }
  void SetCH1CheckBoxHandler(CheckBoxHandler handler) { setCH1_ = std::move(handler); }
  void SetCH2CheckBoxHandler(CheckBoxHandler handler) { setCH2_ = std::move(handler); }

  // Told of every listing line as the data window receives it (the graph
  // draws from the same lines), and of each clearing of the listing.
  using LineListener = std::function<void(const std::string& line)>;
  void SetListingListener(std::function<void()> cleared, LineListener appended) {
    listingCleared_ = std::move(cleared);
    lineAppended_ = std::move(appended);
  }

  // Runs at the start of every event-processing pass.
  void SetEventHook(std::function<void()> hook) { eventHook_ = std::move(hook); }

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
  QProgressBar& progressBar_;
  UiDialogs& dialogs_;
  QWidget* messageParent_;
  ReadingHandler showReading_;
  CheckBoxHandler setCH1_;
  CheckBoxHandler setCH2_;
  std::function<void()> eventHook_;
  std::function<void()> listingCleared_;
  LineListener lineAppended_;
  QLocale locale_ = QLocale::system();
  std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace semitest
