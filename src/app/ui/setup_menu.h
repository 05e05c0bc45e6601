#pragma once

#include <QObject>

class QMenu;
class QMenuBar;

namespace semitest {

class Application;
class SettingsMemory;
class UiDialogs;

// The main window's "Setup" menu (objectName SetupMenu), beside the
// specified ones: "Reset to start-up settings" (SetupReset) puts every
// remembered setting back as a fresh install starts, after a question.
// Without `memory` (a run the command line started) the item is not there.
class SetupMenu : public QObject {
 public:
  SetupMenu(QMenuBar& menuBar, Application& app, UiDialogs& dialogs, SettingsMemory* memory);

  QMenu* Menu() const { return menu_; }
  void ResetToStartUp();

 private:
  Application& app_;
  UiDialogs& dialogs_;
  SettingsMemory* memory_;
  QMenu* menu_;
};

}  // namespace semitest
