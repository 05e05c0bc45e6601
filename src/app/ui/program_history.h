#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/core/run_record.h"

class QMenu;
class QMenuBar;

namespace semitest {

class Application;
class GuiRunRecorder;
class HistoryStore;
class HistoryWindow;
class UiDialogs;

// The run history in the program: opens the database (the runner's one by
// default), marks interrupted the runs whose program is gone, records every
// measurement and Check Offset with all its listing lines as they arrive,
// records a listing restored after a crash at once, and gives the "History"
// menu and window. A database that cannot be used never stops a run: what
// failed is said on the data window's status line and on standard error.
class ProgramHistory {
 public:
  ProgramHistory(Application& app, UiDialogs& dialogs, const std::string& databasePath);
  ~ProgramHistory();
  ProgramHistory(const ProgramHistory&) = delete;
  ProgramHistory& operator=(const ProgramHistory&) = delete;

  // What a run is measured with ("sim:..." or "lib:PATH"), read at its start.
  void SetInstrumentSource(std::function<std::string()> source) { instrument_ = std::move(source); }
  // The main window's "History" menu (objectName HistoryMenu) with "Show
  // history" (HistoryShow); nothing when the database could not be opened.
  QMenu* AddMenu(QMenuBar& menuBar);

  // Null when the database could not be opened.
  HistoryStore* Store() const { return store_.get(); }
  HistoryWindow* Window() const { return window_.get(); }
  GuiRunRecorder* Recorder() const { return recorder_.get(); }
  // The runs found interrupted when the program started.
  const std::vector<std::int64_t>& InterruptedAtStart() const { return interrupted_; }

 private:
  // What failed: on standard error and the status line.
  void Report(const QString& message);
  // A notice: on the status line only.
  void ShowOnStatusLine(const QString& message);
  // A run's settings that every kind has, read as it starts.
  RunRecord NewRecord(const std::string& kind) const;
  void FinishRun(const std::string& failure, bool stopped);
  void MeasurementRunning(bool running);
  void SelfCheckRunning(bool running);
  void ListingRestored();

  Application& app_;
  std::unique_ptr<HistoryStore> store_;
  std::unique_ptr<GuiRunRecorder> recorder_;
  std::unique_ptr<HistoryWindow> window_;
  std::function<std::string()> instrument_;
  std::vector<std::int64_t> interrupted_;
};

}  // namespace semitest
