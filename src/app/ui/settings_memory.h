#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "app/core/remembered_settings.h"

class QSettings;
class QWidget;

namespace semitest {

class Application;

// The settings the program remembers between its starts, in an INI file
// (by default the user's, organisation and application "semitest"): every
// parameter dialog's texts and sweep options, both range selections, the
// device type, the port, the wait time, "Show graph on START" and the places
// of the windows.
// Restored over the start-up settings; kept at exit.
class SettingsMemory {
 public:
  SettingsMemory(Application& app, QString file);
  ~SettingsMemory();
  SettingsMemory(const SettingsMemory&) = delete;
  SettingsMemory& operator=(const SettingsMemory&) = delete;

  // $XDG_CONFIG_HOME/semitest/semitest.conf.
  static QString DefaultFile();
  const QString& File() const { return file_; }

  // Windows whose place is kept, by objectName (the program's windows are
  // kept from the start).
  void AddWindow(QWidget* window);

  // Applies what the file holds. A file that cannot be used changes nothing:
  // its copy is kept beside it as FILE.damaged and the message to show
  // says so; empty when all went well.
  QString Restore();
  // Writes the current settings; the message of a failure, else empty.
  QString Save();
  // Puts every remembered setting back to its start-up value (as a fresh
  // install starts: the sweep options off and their groups closed; the
  // language included) and forgets the kept ones.
  void ResetToStartUp();

  // Other keys kept in the same file, not reset (the recent setups).
  QStringList List(const QString& key) const;
  void SetList(const QString& key, const QStringList& values);

 private:
  RememberedSettings Current() const;
  void Apply(const RememberedSettings& settings);
  void RestoreGeometries(QSettings& file);
  QStringList PortNames() const;

  Application& app_;
  QString file_;
  int startWaitTime_;
  QList<QPointer<QWidget>> windows_;
};

}  // namespace semitest
