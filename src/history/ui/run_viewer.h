#pragma once

#include <QMainWindow>
#include <string>
#include <vector>

#include "history/core/run_record.h"

class QPlainTextEdit;

namespace semitest {

class UiDialogs;

// A recorded run's listing, read-only, in a window of its own: the data
// window keeps the live listing, which may not be saved yet. The title names
// the run. "Save as..." (objectName RunViewerSaveAs) writes it as the
// history window's Export does. The window deletes itself when closed.
// Controls by objectName: RunViewerText.
class RunViewer : public QMainWindow {
 public:
  RunViewer(RunRecord run, std::vector<std::string> lines, UiDialogs& dialogs,
            QWidget* parent = nullptr);

  QString Text() const;

 private:
  void SaveAs();

  RunRecord run_;
  std::vector<std::string> lines_;
  UiDialogs& dialogs_;
  QPlainTextEdit* text_;
};

// "Run 12: diode-ch2, 2026-12-13 08:52:57, finished": names a run in titles.
QString RunTitle(const RunRecord& run);

}  // namespace semitest
