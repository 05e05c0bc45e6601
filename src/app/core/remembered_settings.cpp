#include "app/core/remembered_settings.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "app/core/measure_options.h"
#include "app/core/remembered_sweep_options.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

[[noreturn]] void Refuse(const std::string& key, const std::string& text, const std::string& why) {
  throw RememberedSettingsError(key + "='" + text + "': " + why);
}

std::optional<std::string> Find(const SettingTexts& texts, const std::string& key) {
  const auto found = texts.find(key);
  if (found == texts.end()) return std::nullopt;
  return found->second;
}

std::optional<int> ReadWholeNumber(const SettingTexts& texts, const std::string& key, int lowest,
                                   int highest) {
  const std::optional<std::string> text = Find(texts, key);
  if (!text) return std::nullopt;
  int value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (text->empty() || ec != std::errc() || ptr != end) Refuse(key, *text, "not a whole number");
  if (value < lowest || value > highest) {
    Refuse(key, *text, "not from " + std::to_string(lowest) + " to " + std::to_string(highest));
  }
  return value;
}

std::optional<bool> ReadTruth(const SettingTexts& texts, const std::string& key) {
  const std::optional<std::string> text = Find(texts, key);
  if (!text) return std::nullopt;
  if (*text == "true") return true;
  if (*text == "false") return false;
  Refuse(key, *text, "neither true nor false");
}

// "dialogs/TSDForm/sweep.average": an option of the dialog's "Sweep options"
// group; other names are passed over.
void ReadSweepOption(const std::string& key, const std::string& dialog, const std::string& name,
                     const std::string& text, RememberedSettings& settings) {
  const auto kept = settings.sweepOptions.find(dialog);
  SweepOptions options = kept != settings.sweepOptions.end() ? kept->second : SweepOptions{};
  try {
    if (ReadRememberedSweepOption(name, text, options)) settings.sweepOptions[dialog] = options;
  } catch (const std::invalid_argument& error) {
    Refuse(key, text, error.what());
  }
}

// "dialogs/TSDForm/MptsComboBox": the dialog's texts, of the dialogs and
// boxes this version has.
void ReadDialogTexts(const SettingTexts& texts, RememberedSettings& settings) {
  for (const auto& [key, text] : texts) {
    if (!key.starts_with(kDialogTextsGroup)) continue;
    const std::string path = key.substr(sizeof kDialogTextsGroup - 1);
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) continue;
    const std::string dialog = path.substr(0, slash);
    const std::string box = path.substr(slash + 1);
    for (const char* kind : kMeasureKindNames) {
      const DialogDefinition& definition = DialogDefinitionFor(ParseKind(kind));
      if (definition.className != dialog) continue;
      if (definition.Box(box) == nullptr) {
        ReadSweepOption(key, dialog, box, text, settings);
        continue;
      }
      if (text.find_first_of("\r\n") != std::string::npos)
        Refuse(key, text, "a box holds one line");
      settings.dialogTexts[dialog][box] = text;
    }
  }
}

}  // namespace

RememberedSettings ReadRememberedSettings(const SettingTexts& texts,
                                          const std::vector<std::string>& ports) {
  RememberedSettings settings;
  settings.kind = Find(texts, kKindKey);
  if (settings.kind && !DeviceTypeOfKind(*settings.kind))
    Refuse(kKindKey, *settings.kind, "no such device type");
  settings.ch1Range = ReadWholeNumber(texts, kCH1RangeKey, 0, kCH1RangeHighest);
  settings.ch2Range = ReadWholeNumber(texts, kCH2RangeKey, 0, kCH2RangeHighest);
  settings.port = Find(texts, kPortKey);
  if (settings.port && std::find(ports.begin(), ports.end(), *settings.port) == ports.end())
    Refuse(kPortKey, *settings.port, "no such port");
  settings.waitTime = ReadWholeNumber(texts, kWaitTimeKey, 1, 2147483647);
  settings.showGraphOnStart = ReadTruth(texts, kShowGraphOnStartKey);
  ReadDialogTexts(texts, settings);
  return settings;
}

SettingTexts WriteRememberedSettings(const RememberedSettings& settings) {
  SettingTexts texts;
  if (settings.kind) texts[kKindKey] = *settings.kind;
  if (settings.ch1Range) texts[kCH1RangeKey] = std::to_string(*settings.ch1Range);
  if (settings.ch2Range) texts[kCH2RangeKey] = std::to_string(*settings.ch2Range);
  if (settings.port) texts[kPortKey] = *settings.port;
  if (settings.waitTime) texts[kWaitTimeKey] = std::to_string(*settings.waitTime);
  if (settings.showGraphOnStart)
    texts[kShowGraphOnStartKey] = *settings.showGraphOnStart ? "true" : "false";
  for (const auto& [dialog, boxes] : settings.dialogTexts) {
    for (const auto& [box, text] : boxes) texts[kDialogTextsGroup + dialog + "/" + box] = text;
  }
  for (const auto& [dialog, options] : settings.sweepOptions) {
    for (const auto& [name, text] : RememberedSweepOptionTexts(options))
      texts[kDialogTextsGroup + dialog + "/" + name] = text;
  }
  return texts;
}

}  // namespace semitest
