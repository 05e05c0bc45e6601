#include "app/ui/start_settings.h"

#include "app/core/app_options.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "link/ui/range_set_form.h"
#include "measure/ui/parameter_dialog.h"

namespace semitest {

void ApplyStartSettings(Application& app, const AppOptions& options, bool onlyGiven) {
  const DeviceType type = ParseKind(options.kind);
  TForm1& mainWindow = app.MainWindow();
  // A --set names a box of the kind's dialog, so it chooses that kind too.
  if (!onlyGiven || options.kindGiven || !options.sets.empty())
    mainWindow.SelectDeviceType(static_cast<int>(type));

  // The ranges first: applying them rebuilds the lists of the boxes that
  // follow a range, and the texts set below are to stay.
  if (!onlyGiven || options.ch1RangeGiven) app.RangeSetForm().SetCH1Index(options.ch1Range);
  if (!onlyGiven || options.ch2RangeGiven) app.RangeSetForm().SetCH2Index(options.ch2Range);
  mainWindow.DACComboBoxChangeGuarded();

  if (ParameterDialog* dialog = app.ParameterDialogOf(type)) {
    for (const auto& [name, text] : options.sets)
      dialog->SetText(name, QString::fromStdString(text));
  }
}

}  // namespace semitest
