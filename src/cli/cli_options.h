#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/measure_options.h"
#include "measure/core/sweep_options.h"
#include "text/core/language.h"

namespace semitest {

enum class CliCommand { None, Measure, SelfCheck };

// The sides --plot-size accepts, in pixels.
inline constexpr int kPlotSideMinimum = 16;
inline constexpr int kPlotSideMaximum = 8192;

struct CliOptions {
  CliCommand command = CliCommand::None;  // None only with --help or --version
  bool help = false;
  bool version = false;

  // measure
  std::string kind;              // KIND, or --kind; empty: the --setup file's
  std::vector<BoxSetting> sets;  // in command-line order
  // --start, --limit, --base-start... as given, each with the number of
  // --set that came before it, so both apply in command-line order.
  struct BoxValue {
    std::string option;
    std::string value;
    std::size_t setsBefore = 0;
  };
  std::vector<BoxValue> boxValues;
  std::string setupFile;  // --setup: settings the other options override
  // --power-limit, --stop-current, --average...: the options as given (on top
  // of the setup's), and as given in command-line order.
  SweepOptions sweepOptions;
  std::vector<std::pair<std::string, std::string>> sweepOptionFlags;

  // selfcheck: the answers to the two questions, Yes or Cancel
  bool phase1 = true;
  bool phase2 = true;

  int ch1Range = 0;
  int ch2Range = 0;
  bool ch1RangeGiven = false;  // on the command line, as against a setup's
  bool ch2RangeGiven = false;
  std::string instrument;  // empty: the simulator with the device the run asks for
  bool simErrors = false;  // the simulator's fixed offsets and gain errors
  double simNoise = 0;     // --sim-noise: the simulator's reading noise in counts
  uint32_t simSeed = 1;    // --sim-seed: where its noise generator starts
  std::string port = "COM1";
  std::optional<std::string> waitTime;  // an integer text
  bool virtualTime = false;
  int stopAtWait = 0;  // 0: no STOP request
  std::string traceFile;
  std::string outputFile;
  std::string plotFile;     // --plot: a picture of the curves
  std::string csvFile;      // --csv: the points as CSV
  std::string extractFile;  // --extract: the device's parameters as JSON
  // --plot-size: the picture's width and height in pixels (points for PDF);
  // 0 for the default size.
  int plotWidth = 0;
  int plotHeight = 0;

  // The run history (measure and selfcheck).
  bool noHistory = false;  // --no-history: the run is not recorded
  std::string historyDb;   // --history-db: empty for the default database
  std::string label;       // --label: the device's label
  std::string note;        // --note

  Language language = Language::Japanese;  // --language: of the messages it prints
};

// The arguments after the program name: the command word and its options, in
// any order. "--name value" and "--name=value" are both accepted. Throws
// UsageError (app/core/command_line.h).
CliOptions ParseCliOptions(const std::vector<std::string>& args);

}  // namespace semitest
