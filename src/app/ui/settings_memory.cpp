#include "app/ui/settings_memory.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "app/core/measure_options.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "link/ui/range_set_form.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"
#include "plot/ui/graph_window.h"

namespace semitest {
namespace {

constexpr char kGeometryGroup[] = "geometry";
// Kept beside the settings and not reset: the recent setups.
constexpr char kKeptListsPrefix[] = "recent";

QComboBox* PortBox(TForm1& form) {
  return form.findChild<QComboBox*>(QStringLiteral("PortComboBox"));
}

QAction* ShowGraphOnStart(Application& app) {
  return app.Graph().findChild<QAction*>(QStringLiteral("GraphShowOnStart"));
}

bool IsRemembered(const QString& key) {
  for (const char* known :
       {kKindKey, kCH1RangeKey, kCH2RangeKey, kPortKey, kWaitTimeKey, kShowGraphOnStartKey}) {
    if (key == QLatin1StringView(known)) return true;
  }
  return key.startsWith(QLatin1StringView(kDialogTextsGroup));
}

// The keys of the remembered settings, as texts; a value that is not one
// text (a list, say) is refused.
SettingTexts ReadTexts(QSettings& file) {
  SettingTexts texts;
  for (const QString& key : file.allKeys()) {
    if (!IsRemembered(key)) continue;
    const QVariant value = file.value(key);
    if (value.typeId() != QMetaType::QString) {
      throw RememberedSettingsError(key.toStdString() + ": not a single text");
    }
    texts[key.toStdString()] = value.toString().toStdString();
  }
  return texts;
}

QString FileProblem(const QSettings& file) {
  switch (file.status()) {
    case QSettings::AccessError:
      return QStringLiteral("it cannot be read");
    case QSettings::FormatError:
      return QStringLiteral("it is not a settings file");
    case QSettings::NoError:
      break;
  }
  return {};
}

bool IsSweepOptionKey(const QString& key) {
  return key.startsWith(QLatin1StringView(kDialogTextsGroup)) &&
         key.contains(QLatin1StringView("/sweep."));
}

// Every parameter dialog once (the device types share none today).
QList<ParameterDialog*> ParameterDialogs(const Application& app) {
  QList<ParameterDialog*> dialogs;
  for (const char* kind : kMeasureKindNames) {
    ParameterDialog* dialog = app.ParameterDialogOf(ParseKind(kind));
    if (dialog != nullptr && !dialogs.contains(dialog)) dialogs << dialog;
  }
  return dialogs;
}

}  // namespace

SettingsMemory::SettingsMemory(Application& app, QString file)
    : app_(app), file_(std::move(file)), startWaitTime_(app.MainWindow().State().WaitTime) {
  for (QWidget* window : app.Windows()) AddWindow(window);
  AddWindow(&app.Graph());
}

SettingsMemory::~SettingsMemory() = default;

QString SettingsMemory::DefaultFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/semitest/semitest.conf");
}

void SettingsMemory::AddWindow(QWidget* window) {
  windows_.append(window);
}

QStringList SettingsMemory::PortNames() const {
  QStringList names;
  if (QComboBox* box = PortBox(app_.MainWindow())) {
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
  }
  return names;
}

QString SettingsMemory::Restore() {
  if (!QFile::exists(file_)) return {};
  QSettings file(file_, QSettings::IniFormat);
  QString problem = FileProblem(file);
  if (problem.isEmpty()) {
    try {
      std::vector<std::string> ports;
      for (const QString& name : PortNames()) ports.push_back(name.toStdString());
      Apply(ReadRememberedSettings(ReadTexts(file), ports));
      RestoreGeometries(file);
      return {};
    } catch (const RememberedSettingsError& error) {
      problem = QString::fromStdString(error.what());
    }
  }
  // Kept for a look, and out of the way of the settings kept at exit.
  const QString copy = file_ + QStringLiteral(".damaged");
  QFile::remove(copy);
  const bool kept = QFile::copy(file_, copy);
  if (kept) QFile::remove(file_);
  return QStringLiteral(
             "The remembered settings in %1 cannot be used (%2)%3. The program "
             "starts with its start-up settings.")
      .arg(file_, problem, kept ? QStringLiteral("; the file is kept as %1").arg(copy) : QString());
}

void SettingsMemory::RestoreGeometries(QSettings& file) {
  file.beginGroup(QLatin1StringView(kGeometryGroup));
  for (QWidget* window : windows_) {
    if (window == nullptr) continue;
    const QByteArray geometry = file.value(window->objectName()).toByteArray();
    // A place that cannot be read leaves the window where it starts.
    if (!geometry.isEmpty()) window->restoreGeometry(geometry);
  }
  file.endGroup();
}

QString SettingsMemory::Save() {
  QSettings file(file_, QSettings::IniFormat);
  // Only the options that are on are written: those kept before go first.
  for (const QString& key : file.allKeys()) {
    if (IsSweepOptionKey(key)) file.remove(key);
  }
  for (const auto& [key, text] : WriteRememberedSettings(Current()))
    file.setValue(QString::fromStdString(key), QString::fromStdString(text));
  file.beginGroup(QLatin1StringView(kGeometryGroup));
  for (QWidget* window : windows_) {
    // Only the windows that were shown have a place of their own.
    if (window != nullptr && window->testAttribute(Qt::WA_WState_ExplicitShowHide))
      file.setValue(window->objectName(), window->saveGeometry());
  }
  file.endGroup();
  file.sync();
  if (file.status() != QSettings::NoError)
    return QStringLiteral("The settings cannot be kept in %1.").arg(file_);
  return {};
}

RememberedSettings SettingsMemory::Current() const {
  RememberedSettings settings;
  TForm1& form = app_.MainWindow();
  const int type = form.DeviceTypeIndex();
  settings.kind = kMeasureKindNames[type];
  settings.ch1Range = app_.RangeSetForm().CH1Index();
  settings.ch2Range = app_.RangeSetForm().CH2Index();
  if (QComboBox* box = PortBox(form)) settings.port = box->currentText().toStdString();
  settings.waitTime = form.State().WaitTime;
  if (QAction* action = ShowGraphOnStart(app_)) settings.showGraphOnStart = action->isChecked();
  for (const ParameterDialog* dialog : ParameterDialogs(app_)) {
    const std::string& className = dialog->Definition().className;
    auto& texts = settings.dialogTexts[className];
    for (const std::string& box : dialog->Definition().BoxNames())
      texts[box] = dialog->Text(box).toStdString();
    if (dialog->SweepOptionsControls() != nullptr)
      settings.sweepOptions[className] = dialog->CurrentSweepOptions();
  }
  return settings;
}

void SettingsMemory::Apply(const RememberedSettings& settings) {
  TForm1& form = app_.MainWindow();
  if (settings.kind) form.SelectDeviceType(static_cast<int>(ParseKind(*settings.kind)));
  // The ranges before the texts: applying them rebuilds the lists of the
  // boxes that follow a range.
  if (settings.ch1Range) app_.RangeSetForm().SetCH1Index(*settings.ch1Range);
  if (settings.ch2Range) app_.RangeSetForm().SetCH2Index(*settings.ch2Range);
  form.DACComboBoxChangeGuarded();
  for (ParameterDialog* dialog : ParameterDialogs(app_)) {
    const std::string& className = dialog->Definition().className;
    if (const auto boxes = settings.dialogTexts.find(className);
        boxes != settings.dialogTexts.end()) {
      for (const auto& [box, text] : boxes->second)
        dialog->SetText(box, QString::fromStdString(text));
    }
    const auto options = settings.sweepOptions.find(className);
    SweepOptionsGroup* group = dialog->SweepOptionsControls();
    if (options != settings.sweepOptions.end() && group != nullptr)
      group->SetOptions(options->second);
  }
  if (settings.port) {
    if (QComboBox* box = PortBox(form)) box->setCurrentText(QString::fromStdString(*settings.port));
  }
  if (settings.waitTime) form.State().WaitTime = *settings.waitTime;
  if (settings.showGraphOnStart) {
    if (QAction* action = ShowGraphOnStart(app_)) action->setChecked(*settings.showGraphOnStart);
  }
}

void SettingsMemory::ResetToStartUp() {
  RememberedSettings startUp;
  startUp.kind = kMeasureKindNames[0];
  startUp.ch1Range = 0;
  startUp.ch2Range = 0;
  startUp.port = "COM1";
  startUp.waitTime = startWaitTime_;
  startUp.showGraphOnStart = true;
  for (const char* kind : kMeasureKindNames) {
    const DialogDefinition& definition = DialogDefinitionFor(ParseKind(kind));
    for (const ParameterBoxDefinition& box : definition.boxes)
      startUp.dialogTexts[definition.className][box.controlName] = box.defaultText;
    startUp.sweepOptions[definition.className] = SweepOptions{};
  }
  Apply(startUp);
  for (ParameterDialog* dialog : ParameterDialogs(app_)) {
    if (SweepOptionsGroup* group = dialog->SweepOptionsControls()) group->Close();
  }
  QSettings file(file_, QSettings::IniFormat);
  for (const QString& key : file.allKeys()) {
    if (!key.startsWith(QLatin1StringView(kKeptListsPrefix))) file.remove(key);
  }
  file.sync();
}

QStringList SettingsMemory::List(const QString& key) const {
  QSettings file(file_, QSettings::IniFormat);
  return file.value(key).toStringList();
}

void SettingsMemory::SetList(const QString& key, const QStringList& values) {
  QSettings file(file_, QSettings::IniFormat);
  file.setValue(key, values);
  file.sync();
}

}  // namespace semitest
