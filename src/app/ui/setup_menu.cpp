#include "app/ui/setup_menu.h"

#include <QMenu>
#include <QMenuBar>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_memory.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

SetupMenu::SetupMenu(QMenuBar& menuBar, Application& app, UiDialogs& dialogs,
                     SettingsMemory* memory)
    : app_(app),
      dialogs_(dialogs),
      memory_(memory),
      menu_(menuBar.addMenu(QStringLiteral("Setup"))) {
  menu_->setObjectName(QStringLiteral("SetupMenu"));
  if (memory_ != nullptr) {
    QAction* reset = menu_->addAction(QStringLiteral("Reset to start-up settings"), this,
                                      &SetupMenu::ResetToStartUp);
    reset->setObjectName(QStringLiteral("SetupReset"));
  }
}

void SetupMenu::ResetToStartUp() {
  const QString question = QStringLiteral(
      "Put every parameter dialog's texts, the ranges, the device type, the port, the wait time, "
      "\"Show graph on START\", the window places and the language back to their start-up "
      "settings?");
  if (dialogs_.AskYesCancel(&app_.MainWindow(), question) != UiDialogs::Answer::Yes) return;
  memory_->ResetToStartUp();
}

}  // namespace semitest
