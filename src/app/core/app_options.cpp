#include "app/core/app_options.h"

namespace semitest {

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  ArgumentReader reader(args);
  while (reader.Next()) {
    const std::string& name = reader.Name();
    if (name == "--help" || name == "-h") {
      reader.NoValue();
      options.help = true;
      continue;
    }
    if (name == "--start-measure") {
      reader.NoValue();
      options.startMeasure = true;
      continue;
    }
    if (name != "--instrument" && name != "--screenshot") {
      throw UsageError("unknown argument '" + reader.Argument() + "'");
    }
    const std::string value = reader.Value();
    if (value.empty()) throw UsageError(name + " needs a value");
    (name == "--instrument" ? options.instrument : options.screenshotFile) = value;
  }
  return options;
}

}  // namespace semitest
