#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace semitest {

inline constexpr const char kAppUsage[] =
    "usage: semitest [--instrument sim[:DEVICE]|lib:PATH] [--start-measure]\n"
    "  --start-measure   open the port and START Measure once the program is up\n"
    "                    (for unattended runs)";

struct AppOptions {
  std::string instrument = "sim";  // "sim", "sim:DEVICE" or "lib:PATH"
  std::string screenshotFile;      // hidden: grab the main window after start, then quit
  bool startMeasure = false;       // Port Open and START Measure after start
  bool help = false;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program's arguments, without the program name. "--name value" and
// "--name=value" are both accepted. Throws UsageError.
AppOptions ParseAppOptions(const std::vector<std::string>& args);

}  // namespace semitest
