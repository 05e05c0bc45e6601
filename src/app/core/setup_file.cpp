#include "app/core/setup_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/core/measure_options.h"
#include "data/core/listing_file.h"
#include "link/core/comma_list.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A setup is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kSetupSizeMaximum = 1 << 20;

class SetupProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const Json& Field(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end()) throw SetupProblem(std::string("no \"") + name + "\" field");
  return *found;
}

int WholeNumberIn(const Json& object, const char* name, long long lowest, long long highest) {
  const Json& value = Field(object, name);
  if (!value.is_number_integer()) {
    throw SetupProblem(std::string("\"") + name + "\" is not a whole number: " + value.dump());
  }
  const long long number = value.get<long long>();
  if (number < lowest || number > highest) {
    throw SetupProblem(std::string("\"") + name + "\" is " + std::to_string(number) + ", outside " +
                       std::to_string(lowest) + " to " + std::to_string(highest));
  }
  return static_cast<int>(number);
}

std::optional<std::string> OptionalText(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw SetupProblem(std::string("\"") + name + "\" is not a text");
  return found->get<std::string>();
}

int Format(const Json& root) {
  const Json& format = Field(root, "format");
  if (!format.is_number_integer())
    throw SetupProblem("\"format\" is not a whole number: " + format.dump());
  const long long number = format.get<long long>();
  if (number > kSetupFormat) {
    throw SetupProblem("written by a newer version of semitest (format " + std::to_string(number) +
                       "; this version reads format " + std::to_string(kSetupFormat) + ")");
  }
  if (number < 1) throw SetupProblem("format " + std::to_string(number) + " is not a setup format");
  return static_cast<int>(number);
}

std::map<std::string, std::string> Boxes(const Json& root, const std::string& kind,
                                         const DialogDefinition& dialog) {
  const Json& boxes = Field(root, "boxes");
  if (!boxes.is_object()) throw SetupProblem("\"boxes\" is not an object");
  std::map<std::string, std::string> texts;
  for (const auto& [name, text] : boxes.items()) {
    if (dialog.Box(name) == nullptr) {
      throw SetupProblem("the " + kind + " dialog has no box '" + name +
                         "'; its boxes: " + CommaList(dialog.BoxNames()));
    }
    if (!text.is_string()) throw SetupProblem("the text of box '" + name + "' is not a text");
    const std::string value = text.get<std::string>();
    if (value.find_first_of("\r\n") != std::string::npos)
      throw SetupProblem("the text of box '" + name + "' holds a line break");
    texts[name] = value;
  }
  return texts;
}

Setup SetupOf(const Json& root) {
  if (!root.is_object()) throw SetupProblem("not a JSON object");
  Setup setup;
  setup.format = Format(root);
  const Json& kind = Field(root, "kind");
  if (!kind.is_string()) throw SetupProblem("\"kind\" is not a text");
  setup.kind = kind.get<std::string>();
  const std::optional<DeviceType> type = DeviceTypeOfKind(setup.kind);
  if (!type) throw SetupProblem("unknown kind '" + setup.kind + "'; one of: " + KindList());
  setup.boxes = Boxes(root, setup.kind, DialogDefinitionFor(*type));
  setup.ch1Range = WholeNumberIn(root, "ch1_range", 0, kCH1RangeHighest);
  setup.ch2Range = WholeNumberIn(root, "ch2_range", 0, kCH2RangeHighest);
  setup.waitTime = WholeNumberIn(root, "wait_time", 1, std::numeric_limits<int32_t>::max());
  setup.label = OptionalText(root, "label");
  setup.note = OptionalText(root, "note");
  if (const auto options = root.find("sweep_options");
      options != root.end() && !options->is_null()) {
    if (!options->is_object()) throw SetupProblem("\"sweep_options\" is not an object");
    setup.sweepOptions = *options;
  }
  return setup;
}

SetupReading Refused(const std::string& fileName, const std::string& why) {
  return {std::nullopt, "setup '" + fileName + "': " + why};
}

}  // namespace

SetupReading ParseSetup(std::string_view json, const std::string& fileName) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    return Refused(fileName, std::string("not JSON: ") + e.what());
  }
  try {
    return {SetupOf(root), ""};
  } catch (const SetupProblem& e) {
    return Refused(fileName, e.what());
  }
}

SetupReading ReadSetup(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return Refused(path, "no such file");
  if (!fs::is_regular_file(status)) return Refused(path, "not a file");
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return Refused(path, "cannot be read: " + error.message());
  if (size > kSetupSizeMaximum) return Refused(path, "too large to be a setup");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) return Refused(path, "cannot be read");
  return ParseSetup(bytes.str(), path);
}

std::string SetupJson(const Setup& setup) {
  nlohmann::ordered_json root;
  root["format"] = setup.format;
  root["kind"] = setup.kind;
  nlohmann::ordered_json boxes = nlohmann::ordered_json::object();
  if (const std::optional<DeviceType> type = DeviceTypeOfKind(setup.kind)) {
    for (const ParameterBoxDefinition& box : DialogDefinitionFor(*type).boxes) {
      if (const auto text = setup.boxes.find(box.controlName); text != setup.boxes.end())
        boxes[box.controlName] = text->second;
    }
  }
  for (const auto& [name, text] : setup.boxes) {
    if (!boxes.contains(name)) boxes[name] = text;
  }
  root["boxes"] = std::move(boxes);
  root["ch1_range"] = setup.ch1Range;
  root["ch2_range"] = setup.ch2Range;
  root["wait_time"] = setup.waitTime;
  if (setup.label) root["label"] = *setup.label;
  if (setup.note) root["note"] = *setup.note;
  if (setup.sweepOptions.is_object())
    root["sweep_options"] = nlohmann::ordered_json::parse(setup.sweepOptions.dump());
  return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool WriteSetup(const std::string& path, const Setup& setup, std::string* error) {
  return WriteFileAtomically(path, SetupJson(setup), error);
}

std::string DefaultSetupFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/')
    return (fs::path(config) / "semitest" / "setups").string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return (fs::path(home) / ".config" / "semitest" / "setups").string();
}

}  // namespace semitest
