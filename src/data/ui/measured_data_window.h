#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "widgets/ui/ui_dialogs.h"

class QAction;
class QPlainTextEdit;
class QPrinter;
class QTimer;

namespace semitest {

class RecoveryFile;

// The measured-data window: the listing of every measurement, which the
// operator reads, edits, saves and prints. Closing it only hides it.
// Menu actions by objectName: Save1, SaveAs1, Print1, PrinterSetup1, Exit1,
// Cut1, Copy1, Paste1, Delete1, SelectAll1, Font1, Help1, About1.
class TForm2 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm2(UiDialogs& dialogs, QWidget* parent = nullptr);
  ~TForm2() override;

  void ShowListing();   // show modeless, bring to the front
  void ClearListing();  // clear the memo, modified flag reset
  // A run's new listing replaces the text: cleared as above, and the file
  // the previous listing was saved to is forgotten (DataFileName back to
  // "Untitled"), so neither Save nor the close question aims the new
  // listing at the old file.
  void StartNewListing();
  void AppendLine(const QString& line);  // at the end, also while the operator edits elsewhere
  // Appended lines reach the memo in batches, at most every few tens of
  // milliseconds; this adds those still waiting at once. Reading, saving and
  // printing the listing do it first, so they always see every line.
  void FlushListing();
  bool IsModified() const;
  QString DataFileName() const;  // "Untitled" until Save as
  QStringList Lines() const;
  bool MainWindowCloseQuery();  // the main window's close query: true = may close
  // Appended lines also go to `file` (null: none); Save, Clear and Exit of
  // the window discard it.
  void SetRecoveryFile(RecoveryFile* file) { recoveryFile_ = file; }
  // A listing brought back after a crash: in place of the memo's text, not
  // saved (modified), and kept in the recovery file again. False when that
  // copy could not be written.
  bool RestoreListing(const QStringList& lines);
  // While a run goes on, closing the window hides it without the question
  // about the listing: the text stays, and a question (and the file dialog
  // a Yes opens) would halt the run inside its wait.
  void SetRunInProgress(bool running) { runInProgress_ = running; }
  void SetHelpHandler(std::function<void()> handler);
  void SetAboutHandler(std::function<void()> handler);

 signals:
  // RestoreListing has put a listing in the memo.
  void listingRestored();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  QAction* AddAction(QMenu* menu, const QString& objectName, const QString& text,
                     const QKeySequence& shortcut, std::function<void()> handler);
  void SetDataFileName(const QString& path);
  void KeepInRecoveryFile(const QString& line);
  void ReportRecoveryFailure();

  // Each returns true when the listing was written.
  bool Save1Click();
  bool SaveAs1Click();
  bool SaveToDataFileName();  // the replace question, then the write
  bool WriteListing();
  bool AskBeforeProgramEnds();  // true = the program may end

  void Print1Click();
  void PrinterSetup1Click();
  void Exit1Click();
  void Delete1Click();
  void Font1Click();
  void Help1Click();
  void About1Click();

  UiDialogs& dialogs_;
  QPlainTextEdit* memo_;
  QString dataFileName_;
  std::unique_ptr<QPrinter> printer_;  // kept, so the chosen printer is offered next time
  std::function<void()> helpHandler_;
  std::function<void()> aboutHandler_;
  bool outerSizeSet_ = false;
  bool programEnding_ = false;  // the main window's query has let the program end
  bool runInProgress_ = false;
  void FlushPending() const;  // the memo's text stays the listing: logically const

  QTimer* flushTimer_;
  mutable QStringList pending_;  // appended, not yet in the memo
  RecoveryFile* recoveryFile_ = nullptr;
};

}  // namespace semitest
