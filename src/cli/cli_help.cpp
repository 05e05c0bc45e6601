#include "cli/cli_help.h"

#include "cli/cli_options.h"
#include "cli/measure_kinds.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "sim/device_catalog.h"

namespace semitest {
namespace {

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string BoxesOfEachKind() {
  std::string text = "\nBoxes for --set, by KIND (start-up text in quotes):\n";
  for (const char* kind : kMeasureKindNames) {
    const std::optional<DeviceType> type = DeviceTypeOfKind(kind);
    const DialogDefinition* dialog = type ? DialogDefinitionFor(*type) : nullptr;
    if (dialog == nullptr || !SweepExists(*type)) continue;
    text += "  " + std::string(kind) + ":\n";
    for (const ParameterBoxDefinition& box : dialog->boxes) {
      // In a dialog of titled groups the group says whose value it is.
      std::string label = box.label;
      if (box.panel >= 0 && static_cast<std::size_t>(box.panel) < dialog->panels.size() &&
          !dialog->panels[static_cast<std::size_t>(box.panel)].title.empty()) {
        label = dialog->panels[static_cast<std::size_t>(box.panel)].title + " " + label;
      }
      std::string line =
          "    " + Padded(box.controlName, 19) + Padded("\"" + box.defaultText + "\"", 8) + label;
      if (box.unitFollowsRange) {
        line += " (" + box.unitText + "; uA with --ch2-range 3 to 7)";
      } else if (!box.unitText.empty()) {
        line += " (" + box.unitText + ")";
      }
      text += line + "\n";
    }
  }
  return text;
}

std::string SimulatedDevices() {
  std::string text = "\nDEVICE for --instrument sim:DEVICE:\n";
  for (const std::string& name : SimulatedDeviceNames()) {
    text += "  " + Padded(name, 19) + DeviceCaption(name) + "\n";
  }
  return text;
}

}  // namespace

std::string CliHelpText() {
  return kCliUsage + BoxesOfEachKind() + SimulatedDevices();
}

}  // namespace semitest
