#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "measure/core/clock.h"
#include "measure/core/generated_at.h"
#include "measure/core/sweep_host.h"
#include "measure/ui/front_panel.h"
#include "measure/ui/progress_batch.h"
#include "measure/ui/reading_batch.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace semitest {

class TForm2;
class TRangeSetForm;
class TWaitMsgForm;
class UiDialogs;

// The sweep's view of the real windows: the data window's listing, the main
// window's progress bar (its minimum stays 0), information boxes through
// UiDialogs, and the read-back panel and polarity check boxes of the front
// panel (the main window). Readings reach the panel and positions the bar in
// batches (ReadingBatch, ProgressBatch); whoever ends a run flushes them
// (Readings(), Progress()), and a message shows only after both are flushed.
class GuiSweepHost : public AllSweepRoles {
 public:
  GuiSweepHost(TForm2& dataWindow, FrontPanel& frontPanel, QProgressBar& progressBar,
               UiDialogs& dialogs, QWidget* messageParent);

  // The windows the diode auto-range sweep also works on: the Range Setting
  // dialog, the main window's CH2Label and the wait message form.
  void SetRangeSetForm(TRangeSetForm* form) { rangeSetForm_ = form; }
  void SetCH2LabelWidget(QLabel* label) { ch2Label_ = label; }
  void SetWaitMsgForm(TWaitMsgForm* form) { waitMsgForm_ = form; }
  // Told of every listing line as the data window receives it (the graph
  // draws from the same lines), and of each clearing of the listing.
  using LineListener = std::function<void(const std::string& line)>;
  void SetListingListener(std::function<void()> cleared, LineListener appended) {
    listingCleared_ = std::move(cleared);
    lineAppended_ = std::move(appended);
  }

  // The source of the "! Generate at " text: the local time now, in the
  // user's date and time formats, unless set.
  void SetGeneratedAtSource(std::function<std::string()> source) {
    generatedAt_ = std::move(source);
  }

  QWidget* MessageParent() const { return messageParent_; }

  ReadingBatch& Readings() { return readings_; }
  // The clock of the readings' batches: the wall clock unless set.
  void SetReadingClock(Clock& clock) { readings_.SetClock(clock); }
  ProgressBatch& Progress() { return progress_; }
  // The clock of the bar's batches: the wall clock unless set.
  void SetProgressClock(Clock& clock) { progress_.SetClock(clock); }

  void ShowDataWindow() override;
  void ClearListing() override;
  void AppendLine(const std::string& line) override;
  void SetProgressMaximum(int maximum) override;
  void SetProgressPosition(int position) override;
  void ShowMessage(const std::string& text) override;
  void ShowReading(const VIReading& reading, const std::string& ch2Unit) override;
  void SetPolarityCheckBox(const SupplyChannel& channel, bool checked) override;
  int CH1RangeSelection() override;
  void SelectCH2Range(int index) override;
  void SetCH2Label(const std::string& text) override;
  void SetWaitMessageCounter(const std::string& counter) override;
  void SetWaitMessageVisible(bool visible) override;
  void ProcessEvents() override;
  void ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                            const bool& stopRequested) override;
  std::string GeneratedAtText() override;

 private:
  TForm2& dataWindow_;
  FrontPanel& frontPanel_;
  QProgressBar& progressBar_;
  UiDialogs& dialogs_;
  QWidget* messageParent_;
  SteadyClock wallClock_;
  ReadingBatch readings_{frontPanel_, wallClock_};
  ProgressBatch progress_{progressBar_, wallClock_};
  TRangeSetForm* rangeSetForm_ = nullptr;
  QLabel* ch2Label_ = nullptr;
  TWaitMsgForm* waitMsgForm_ = nullptr;
  std::optional<int> pendingProgressMaximum_;  // held until the run's first point
  std::function<std::string()> generatedAt_ = CurrentGeneratedAtText;
  std::function<void()> listingCleared_;
  LineListener lineAppended_;
  QTimer waitDeadline_;  // ends a wait's block in the event dispatcher
};

}  // namespace semitest
