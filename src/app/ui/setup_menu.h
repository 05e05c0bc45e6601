#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/core/setup_file.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace semitest {

class Application;
class SettingsMemory;
class UiDialogs;

// The main window's "Setup" menu (objectName SetupMenu), after the
// program's own menus: "Save setup..." (SetupSave) writes the selected device
// type's dialog texts, the ranges and the wait time to a file the operator
// chooses (by default in the setups folder); "Open setup..." (SetupOpen)
// and the recent ones ("Recent setups", SetupRecentMenu, up to eight,
// remembered) open one as SET Range would apply it, sending nothing to the
// instrument; "Reset to start-up settings" (SetupReset) puts every
// remembered setting back as a fresh install starts, after a question.
// Without `memory` (a run the command line started) nothing is remembered
// and there is no reset.
class SetupMenu : public QObject {
 public:
  static constexpr int kRecentCount = 8;

  SetupMenu(QMenuBar& menuBar, Application& app, UiDialogs& dialogs, SettingsMemory* memory);

  QMenu* Menu() const { return menu_; }

  void SaveCurrentSetup();
  void ChooseAndOpenSetup();
  // Opens a setup file; a damaged one, or one a newer version wrote, is
  // refused with a message that names the file and what is wrong.
  bool OpenSetup(const QString& path);
  // Asks where, then writes `setup`; false when cancelled or it failed (after
  // a message).
  bool SaveSetup(const Setup& setup, QWidget* parent);
  void ResetToStartUp();
  // Runs after a reset the operator confirmed (the language follows it).
  void SetAfterReset(std::function<void()> after) { afterReset_ = std::move(after); }

  const QStringList& RecentSetups() const { return recent_; }

 private:
  void Remember(const QString& path);
  void FillRecentMenu();

  Application& app_;
  UiDialogs& dialogs_;
  SettingsMemory* memory_;
  QMenu* menu_;
  QMenu* recentMenu_;
  QStringList recent_;
  std::function<void()> afterReset_;
};

}  // namespace semitest
