#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace semitest {

// The setup format this version writes, and the newest it reads.
inline constexpr int kSetupFormat = 1;

// A measurement's settings as a small JSON file (described in
// docs/setups.md): what the runner's `measure` and the program's parameter
// dialogs need to repeat a run.
struct Setup {
  int format = kSetupFormat;
  std::string kind;                          // the runner's KIND: "diode-ch2", "transistor", ...
  std::map<std::string, std::string> boxes;  // box objectName -> its text
  int ch1Range = 0;                          // 0..15
  int ch2Range = 0;                          // 0..7
  int waitTime = 0;                          // the RS232C wait counter
  std::optional<std::string> label, note;    // the device's label and a note
  nlohmann::json sweepOptions;               // an object, or null when absent; kept as read
};

// A setup read from a file, or why the file is not one: a message that names
// the file and what is wrong ("setup 'a.json': not JSON: ...").
struct SetupReading {
  std::optional<Setup> setup;
  std::string error;
};

// Reads and checks a setup: a JSON object with a whole-number "format" (one
// newer than kSetupFormat is refused as written by a newer version), a known
// "kind", "boxes" naming only boxes of that kind's dialog (a box left out
// keeps the dialog's start-up text), ranges within their tables, and the
// right type for every field. Unknown fields are ignored.
SetupReading ReadSetup(const std::string& path);
// The same for text already read; `fileName` is for the messages.
SetupReading ParseSetup(std::string_view json, const std::string& fileName);

// The setup as the file holds it (UTF-8, two-space indent, boxes in the
// dialog's order, a final newline).
std::string SetupJson(const Setup& setup);
// Writes the setup so that a failure leaves any old file as it was; false
// with a readable reason in *error.
bool WriteSetup(const std::string& path, const Setup& setup, std::string* error);

// $XDG_CONFIG_HOME/semitest/setups (~/.config/semitest/setups without it);
// empty when neither is set. Not created here.
std::string DefaultSetupFolder();

}  // namespace semitest
