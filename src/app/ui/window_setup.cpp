#include "app/ui/window_setup.h"

#include "app/core/measure_options.h"
#include "app/core/setup_sweep_options.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "link/ui/range_set_form.h"
#include "measure/core/sweep_option_checks.h"
#include "measure/core/sweep_option_settings.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"

namespace semitest {

Setup CurrentSetup(Application& app) {
  TForm1& form = app.MainWindow();
  const int type = form.DeviceTypeIndex();
  Setup setup;
  setup.kind = kMeasureKindNames[type];
  if (const ParameterDialog* dialog = app.ParameterDialogOf(static_cast<DeviceType>(type))) {
    for (const std::string& box : dialog->Definition().BoxNames())
      setup.boxes[box] = dialog->Text(box).toStdString();
    setup.sweepOptions = SetupSweepOptionsJson(dialog->CurrentSweepOptions());
  }
  setup.ch1Range = app.RangeSetForm().CH1Index();
  setup.ch2Range = app.RangeSetForm().CH2Index();
  setup.waitTime = form.State().WaitTime;
  return setup;
}

void ApplySetup(Application& app, const Setup& setup) {
  const DeviceType type = ParseKind(setup.kind);
  TForm1& form = app.MainWindow();
  form.SelectDeviceType(static_cast<int>(type));
  // The ranges before the texts: applying them rebuilds the lists of the
  // boxes that follow a range.
  app.RangeSetForm().SetCH1Index(setup.ch1Range);
  app.RangeSetForm().SetCH2Index(setup.ch2Range);
  form.DACComboBoxChangeGuarded();
  if (ParameterDialog* dialog = app.ParameterDialogOf(type)) {
    for (const ParameterBoxDefinition& box : dialog->Definition().boxes) {
      const auto text = setup.boxes.find(box.controlName);
      dialog->SetText(
          box.controlName,
          QString::fromStdString(text != setup.boxes.end() ? text->second : box.defaultText));
    }
    if (SweepOptionsGroup* options = dialog->SweepOptionsControls())
      options->SetOptions(SweepOptionsOfSetup(setup, nullptr).value_or(SweepOptions{}));
  }
  if (setup.waitTime >= 1) form.State().WaitTime = setup.waitTime;
}

std::optional<SweepOptions> SweepOptionsOfSetup(const Setup& setup, std::string* why) {
  const SetupSweepOptions reading = SweepOptionsFromSetup(setup.sweepOptions);
  std::optional<std::string> problem;
  if (!reading.options) {
    problem = reading.error;
  } else if (const std::optional<DeviceType> type = DeviceTypeOfKind(setup.kind)) {
    problem = SweepOptionsProblem(*reading.options, *type);
  }
  if (!problem) return reading.options;
  if (why != nullptr) *why = *problem;
  return std::nullopt;
}

std::optional<Setup> SetupOfRun(const RunRecord& run, std::string* why) {
  const std::optional<DeviceType> type = DeviceTypeOfKind(run.kind);
  if (!type) {
    if (why != nullptr) *why = "run " + std::to_string(run.id) + " is not a measurement";
    return std::nullopt;
  }
  Setup setup;
  setup.kind = run.kind;
  const DialogDefinition& definition = DialogDefinitionFor(*type);
  for (const auto& [name, text] : run.settings) {
    if (definition.Box(name) != nullptr) setup.boxes[name] = text;
  }
  setup.sweepOptions = SetupSweepOptionsJson(SweepOptionsFromSettings(run.settings));
  setup.ch1Range = run.ch1Range;
  setup.ch2Range = run.ch2Range;
  setup.waitTime = run.waitTime;
  if (!run.label.empty()) setup.label = run.label;
  if (!run.note.empty()) setup.note = run.note;
  return setup;
}

}  // namespace semitest
