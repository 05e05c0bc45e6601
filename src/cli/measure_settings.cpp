#include "cli/measure_settings.h"

#include "app/core/box_quantities.h"
#include "app/core/command_line.h"
#include "app/core/setup_file.h"
#include "app/core/setup_sweep_options.h"
#include "cli/sweep_option_flags.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

// Fills what the command line left open from the setup; the setup's boxes
// apply only to its own KIND, as another dialog's boxes mean other things.
void ApplySetup(const Setup& setup, MeasureSettings& settings) {
  CliOptions& options = settings.options;
  if (options.kind.empty()) options.kind = setup.kind;
  if (!options.ch1RangeGiven) options.ch1Range = setup.ch1Range;
  if (!options.ch2RangeGiven) options.ch2Range = setup.ch2Range;
  if (!options.waitTime) options.waitTime = std::to_string(setup.waitTime);
  if (options.label.empty() && setup.label) options.label = *setup.label;
  if (options.note.empty() && setup.note) options.note = *setup.note;
  if (options.kind != setup.kind) return;
  const std::optional<DeviceType> type = DeviceTypeOfKind(setup.kind);
  for (const ParameterBoxDefinition& box : DialogDefinitionFor(*type).boxes) {
    if (const auto text = setup.boxes.find(box.controlName); text != setup.boxes.end())
      settings.boxTexts.emplace_back(box.controlName, text->second);
  }
  // The setup's sweep options, each flag given overriding its own.
  const SetupSweepOptions sweep = SweepOptionsFromSetup(setup.sweepOptions);
  if (!sweep.options) throw UsageError("setup '" + options.setupFile + "': " + sweep.error);
  options.sweepOptions = *sweep.options;
  for (const auto& [flag, value] : options.sweepOptionFlags)
    ApplySweepOptionFlag(flag, value, options.sweepOptions);
}

std::string OptionList(const std::vector<BoxOption>& options) {
  std::string list;
  for (const BoxOption& each : options)
    list += (list.empty() ? "" : ", ") + std::string(each.option);
  return list;
}

BoxSetting BoxTextOf(const CliOptions::BoxValue& value, const MeasureSettings& settings) {
  const std::vector<BoxOption> options = BoxOptionsOf(settings.type);
  for (const BoxOption& each : options) {
    if (value.option == each.option) {
      return {std::string(each.box),
              BoxTextOfValue(settings.type, each.box, value.option, value.value,
                             settings.options.ch1Range, settings.options.ch2Range)};
    }
  }
  throw UsageError(value.option + " is not an option of " + settings.options.kind +
                   "; its options: " + OptionList(options));
}

}  // namespace

MeasureSettings ResolveMeasureSettings(const CliOptions& given) {
  MeasureSettings settings{given, {}, {}};
  if (!given.setupFile.empty()) {
    const SetupReading reading = ReadSetup(given.setupFile);
    if (!reading.setup) throw UsageError(reading.error);
    ApplySetup(*reading.setup, settings);
  }
  settings.type = ParseKind(settings.options.kind);
  const auto& values = given.boxValues;
  auto value = values.begin();
  for (std::size_t set = 0; set <= given.sets.size(); ++set) {
    for (; value != values.end() && value->setsBefore == set; ++value)
      settings.boxTexts.push_back(BoxTextOf(*value, settings));
    if (set < given.sets.size()) settings.boxTexts.push_back(given.sets[set]);
  }
  return settings;
}

}  // namespace semitest
