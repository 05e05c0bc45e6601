#include "app/ui/setup_menu.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/settings_memory.h"
#include "app/ui/window_setup.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {
namespace {

constexpr char kRecentKey[] = "recentSetups";

QStringList SetupFilters() {
  return {QStringLiteral("Setups (*.json)"), QStringLiteral("all *.*  (*.*)")};
}

}  // namespace

SetupMenu::SetupMenu(QMenuBar& menuBar, Application& app, UiDialogs& dialogs,
                     SettingsMemory* memory)
    : app_(app),
      dialogs_(dialogs),
      memory_(memory),
      menu_(menuBar.addMenu(QStringLiteral("Setup"))),
      recentMenu_(nullptr) {
  menu_->setObjectName(QStringLiteral("SetupMenu"));
  menu_->addAction(QStringLiteral("Save setup..."), this, &SetupMenu::SaveCurrentSetup)
      ->setObjectName(QStringLiteral("SetupSave"));
  menu_->addAction(QStringLiteral("Open setup..."), this, &SetupMenu::ChooseAndOpenSetup)
      ->setObjectName(QStringLiteral("SetupOpen"));
  recentMenu_ = menu_->addMenu(QStringLiteral("Recent setups"));
  recentMenu_->setObjectName(QStringLiteral("SetupRecentMenu"));
  if (memory_ != nullptr) {
    recent_ = memory_->List(QLatin1StringView(kRecentKey)).mid(0, kRecentCount);
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Reset to start-up settings"), this, &SetupMenu::ResetToStartUp)
        ->setObjectName(QStringLiteral("SetupReset"));
  }
  FillRecentMenu();
}

void SetupMenu::SaveCurrentSetup() {
  SaveSetup(CurrentSetup(app_), &app_.MainWindow());
}

bool SetupMenu::SaveSetup(const Setup& setup, QWidget* parent) {
  const QString folder = QString::fromStdString(DefaultSetupFolder());
  if (!folder.isEmpty()) QDir().mkpath(folder);
  UiDialogs::SaveRequest request;
  request.proposedName =
      QDir(folder).filePath(QString::fromStdString(setup.kind) + QStringLiteral(".json"));
  request.filters = SetupFilters();
  request.defaultSuffix = QStringLiteral("json");
  const std::optional<QString> path = dialogs_.SaveFileName(parent, request);
  if (!path) return false;
  std::string error;
  if (!WriteSetup(path->toStdString(), setup, &error)) {
    dialogs_.Error(parent, QString::fromStdString(error));
    return false;
  }
  Remember(*path);
  return true;
}

void SetupMenu::ChooseAndOpenSetup() {
  if (const std::optional<QString> path = dialogs_.OpenFileName(&app_.MainWindow(), SetupFilters()))
    OpenSetup(*path);
}

bool SetupMenu::OpenSetup(const QString& path) {
  const SetupReading reading = ReadSetup(path.toStdString());
  if (!reading.setup) {
    dialogs_.Error(&app_.MainWindow(), QString::fromStdString(reading.error));
    return false;
  }
  std::string why;
  if (!SweepOptionsOfSetup(*reading.setup, &why)) {
    dialogs_.Error(&app_.MainWindow(),
                   QStringLiteral("setup '%1': %2").arg(path, QString::fromStdString(why)));
    return false;
  }
  ApplySetup(app_, *reading.setup);
  Remember(path);
  return true;
}

void SetupMenu::Remember(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent_.removeAll(absolute);
  recent_.prepend(absolute);
  recent_ = recent_.mid(0, kRecentCount);
  if (memory_ != nullptr) memory_->SetList(QLatin1StringView(kRecentKey), recent_);
  FillRecentMenu();
}

void SetupMenu::FillRecentMenu() {
  recentMenu_->clear();
  for (int i = 0; i < recent_.size(); ++i) {
    const QString path = recent_[i];
    QAction* open = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), this,
                                           [this, path] { OpenSetup(path); });
    open->setObjectName(QStringLiteral("SetupRecent%1").arg(i + 1));
  }
  recentMenu_->setEnabled(!recent_.isEmpty());
}

void SetupMenu::ResetToStartUp() {
  const QString question = QStringLiteral(
      "Put every parameter dialog's texts and sweep options, the ranges, the device type, the "
      "port, the wait time, \"Show graph on START\", the window places and the language back to "
      "their start-up settings?");
  if (dialogs_.AskYesCancel(&app_.MainWindow(), question) != UiDialogs::Answer::Yes) return;
  memory_->ResetToStartUp();
  if (afterReset_) afterReset_();
}

}  // namespace semitest
