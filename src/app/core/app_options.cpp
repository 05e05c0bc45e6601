#include "app/core/app_options.h"

namespace semitest {

AppOptions ParseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      hasValue = true;
    }
    if (name == "--help" || name == "-h" || name == "--start-measure") {
      if (hasValue) throw UsageError(name + " takes no value");
      (name == "--start-measure" ? options.startMeasure : options.help) = true;
      continue;
    }
    if (name != "--instrument" && name != "--screenshot") {
      throw UsageError("unknown argument '" + args[i] + "'");
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      value = args[++i];
    }
    if (value.empty()) throw UsageError(name + " needs a value");
    (name == "--instrument" ? options.instrument : options.screenshotFile) = value;
  }
  return options;
}

}  // namespace semitest
