#include "app/core/app_options.h"

namespace semitest {
namespace {

// Options without a value; false when `name` is none of them.
bool ReadFlag(const std::string& name, AppOptions& options) {
  bool* flag = nullptr;
  if (name == "--help" || name == "-h") flag = &options.help;
  if (name == "--start-measure") flag = &options.startMeasure;
  if (name == "--exit-after-run") flag = &options.exitAfterRun;
  if (name == "--virtual-time") flag = &options.virtualTime;
  if (flag == nullptr) return false;
  *flag = true;
  return true;
}

}  // namespace

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  ArgumentReader reader(args);
  while (reader.Next()) {
    const std::string& name = reader.Name();
    if (ReadFlag(name, options)) {
      reader.NoValue();
    } else if (name == "--set") {
      options.sets.push_back(ParseBoxSetting(reader.Value()));
    } else if (name == "--ch1-range") {
      options.ch1Range = ParseWholeNumberIn(name, reader.Value(), 0, kCH1RangeHighest);
      options.ch1RangeGiven = true;
    } else if (name == "--ch2-range") {
      options.ch2Range = ParseWholeNumberIn(name, reader.Value(), 0, kCH2RangeHighest);
      options.ch2RangeGiven = true;
    } else if (name == "--language") {
      options.language = ParseLanguageOption(reader.Value());
    } else if (name == "--kind") {
      options.kind = reader.Value();
      options.kindGiven = true;
    } else if (name == "--sim-noise") {
      options.simNoise = ParseSimNoise(name, reader.Value());
    } else if (name == "--sim-seed") {
      options.simSeed = ParseSimSeed(name, reader.Value());
    } else if (name == "--instrument" || name == "--screenshot") {
      const std::string value = reader.Value();
      if (value.empty()) throw UsageError(name + " needs a value");
      (name == "--instrument" ? options.instrument : options.screenshotFile) = value;
    } else {
      throw UsageError("unknown argument '" + reader.Argument() + "'");
    }
  }
  if (options.exitAfterRun && !options.startMeasure)
    throw UsageError("--exit-after-run needs --start-measure");
  DialogTextsWithSettings(ParseKind(options.kind), options.kind, options.sets);
  return options;
}

}  // namespace semitest
