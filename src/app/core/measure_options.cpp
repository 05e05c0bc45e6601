#include "app/core/measure_options.h"

#include <charconv>
#include <iterator>

#include "app/core/command_line.h"
#include "link/core/comma_list.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {

std::optional<DeviceType> DeviceTypeOfKind(std::string_view kind) {
  for (std::size_t i = 0; i < std::size(kMeasureKindNames); ++i) {
    if (kind == kMeasureKindNames[i]) return static_cast<DeviceType>(i);
  }
  return std::nullopt;
}

std::string KindList() {
  return CommaList(kMeasureKindNames);
}

DeviceType ParseKind(const std::string& kind) {
  const std::optional<DeviceType> type = DeviceTypeOfKind(kind);
  if (!type) throw UsageError("unknown KIND '" + kind + "'; one of: " + KindList());
  return *type;
}

int ParseWholeNumberIn(std::string_view option, const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < lowest || value > highest) {
    throw UsageError(std::string(option) + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'");
  }
  return value;
}

double ParseSimNoise(std::string_view option, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end ||
      !(value >= 0 && value <= kSimNoiseHighest)) {
    throw UsageError(std::string(option) + " needs a number from 0 to " +
                     std::to_string(static_cast<int>(kSimNoiseHighest)) + ", not '" + text + "'");
  }
  return value;
}

uint32_t ParseSimSeed(std::string_view option, const std::string& text) {
  return static_cast<uint32_t>(ParseWholeNumberIn(option, text, 0, 2147483647));
}

BoxSetting ParseBoxSetting(const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--set needs NAME=TEXT, not '" + assignment + "'");
  }
  // A dialog box holds one line; a line break here (say a CR LF file read
  // into the TEXT) would also split the message line that reports it.
  if (assignment.find_first_of("\r\n") != std::string::npos) {
    throw UsageError("--set " + assignment.substr(0, equals) +
                     ": the TEXT holds a line break; a dialog box holds one line");
  }
  return {assignment.substr(0, equals), assignment.substr(equals + 1)};
}

ParameterTextMap DialogTextsWithSettings(DeviceType type, const std::string& kind,
                                         const std::vector<BoxSetting>& settings) {
  const DialogDefinition& definition = DialogDefinitionFor(type);
  ParameterTextMap texts;
  for (const ParameterBoxDefinition& box : definition.boxes)
    texts[box.controlName] = box.defaultText;
  for (const auto& [name, text] : settings) {
    if (definition.Box(name) == nullptr) {
      throw UsageError("the " + kind + " dialog has no box '" + name +
                       "'; valid names: " + CommaList(definition.BoxNames()));
    }
    texts[name] = text;
  }
  return texts;
}

}  // namespace semitest
