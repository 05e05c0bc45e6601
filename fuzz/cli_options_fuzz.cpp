// The runner's command line: any arguments give options or a usage error,
// and the options given keep to their documented ranges.
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/app_options.h"
#include "app/core/box_quantities.h"
#include "app/core/measure_options.h"
#include "cli/cli_options.h"
#include "fuzz_check.h"
#include "link/core/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Arguments separated by NUL bytes, as the system passes them.
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.emplace_back();
    } else {
      args.back().push_back(static_cast<char>(data[i]));
    }
  }
  semitest::CliOptions options;
  try {
    options = semitest::ParseCliOptions(args);
  } catch (const semitest::UsageError& error) {
    FUZZ_CHECK(error.what()[0] != '\0', "a usage error without a reason");
    return 0;
  }
  FUZZ_CHECK(options.ch1Range >= 0 && options.ch1Range <= 15, std::to_string(options.ch1Range));
  FUZZ_CHECK(options.ch2Range >= 0 && options.ch2Range <= 7, std::to_string(options.ch2Range));
  FUZZ_CHECK(options.stopAtWait >= 0, std::to_string(options.stopAtWait));
  FUZZ_CHECK(options.help || options.version || options.command != semitest::CliCommand::None,
             "neither a command nor --help nor --version");
  // KIND itself, even an empty one, is the runner's to refuse.
  FUZZ_CHECK(options.command != semitest::CliCommand::Measure || args.size() >= 2,
             "a KIND from nowhere");
  FUZZ_CHECK(options.port.find_first_of("\r\n") == std::string::npos, "a line break in --port");
  for (const auto& [name, text] : options.sets) {
    FUZZ_CHECK(!name.empty(), "--set with no NAME");
    FUZZ_CHECK(text.find_first_of("\r\n") == std::string::npos, "a line break in --set " + name);
  }
  // A value converted into a box is a number the sweep reads back.
  for (const auto& value : options.boxValues) {
    for (const char* kind : semitest::kMeasureKindNames) {
      const semitest::DeviceType type = *semitest::DeviceTypeOfKind(kind);
      for (const semitest::BoxOption& each : semitest::BoxOptionsOf(type)) {
        if (value.option != each.option) continue;
        std::string text;
        try {
          text = semitest::BoxTextOfValue(type, each.box, each.option, value.value,
                                          options.ch1Range, options.ch2Range);
        } catch (const semitest::UsageError& error) {
          FUZZ_CHECK(error.what()[0] != '\0', "a refused value without a reason");
          continue;
        }
        if (text == value.value) continue;  // a bare number, as given
        try {
          semitest::ParseFloatText(text);
        } catch (const semitest::ConversionError&) {
          FUZZ_CHECK(false, value.option + " " + value.value + " gave '" + text + "'");
        }
      }
    }
  }
  if (options.outputFile.empty()) {
    for (const std::string& arg : args) FUZZ_CHECK(arg != "-o" || options.help, "-o lost");
  }
  return 0;
}
