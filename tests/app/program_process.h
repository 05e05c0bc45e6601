#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace semitest::testing {

// The recovery files in `folder`, as the program names them.
inline QStringList RecoveryFiles(const QString& folder) {
  QStringList paths;
  for (const QString& name :
       QDir(folder).entryList({QStringLiteral("semitest-recovery-*.txt")}, QDir::Files))
    paths << folder + QLatin1Char('/') + name;
  return paths;
}

// The lines of a text file, each without its LF; {"<missing>"} when it
// cannot be read.
inline QStringList FileLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Starts the built program offscreen with its state (and so its recovery
// folder, `stateHome`/semitest), its data (the run history, under
// `stateHome`/data) and its remembered settings (under `stateHome`/config)
// where the test says, and `extra` variables.
inline void StartProgram(QProcess& program, const QString& stateHome, const QStringList& arguments,
                         const QProcessEnvironment& extra = {}) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome);
  environment.insert(QStringLiteral("XDG_DATA_HOME"), stateHome + QStringLiteral("/data"));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), stateHome + QStringLiteral("/config"));
  environment.insert(extra);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(SEMITEST_APP_PATH), arguments);
}

}  // namespace semitest::testing
