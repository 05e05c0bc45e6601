#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "measure/core/sweep_options.h"

namespace semitest {

// What the program keeps between its starts, apart from window places and
// the language (kept beside it by the windows). Each field is absent until
// it was first kept; an absent field leaves the start-up setting as it is.
struct RememberedSettings {
  std::optional<std::string> kind;  // the Device Type menu's item, by its KIND name
  std::optional<int> ch1Range;
  std::optional<int> ch2Range;
  std::optional<std::string> port;
  std::optional<int> waitTime;
  std::optional<bool> showGraphOnStart;
  // Parameter dialog (by window class) -> box name -> text, as typed.
  std::map<std::string, std::map<std::string, std::string>> dialogTexts;
  // Parameter dialog (by window class) -> its "Sweep options" group's values,
  // kept beside its texts as "dialogs/TSDForm/sweep.average" and so on (the
  // run history's names), only those that are on.
  std::map<std::string, SweepOptions> sweepOptions;
};

// The settings file as key -> text ("ch1Range" -> "3",
// "dialogs/TSDForm/MptsComboBox" -> "50"); keys of other owners (the
// language, window places, recent setups) are not read here.
using SettingTexts = std::map<std::string, std::string>;

class RememberedSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the kept settings; `ports` are the names the port list offers.
// Throws RememberedSettingsError naming the key and what is wrong with it:
// a number that is not one, a range index outside its table, an unknown
// device type or port, a wait time below 1, a text holding a line break, a
// sweep option the "Sweep options" group cannot hold.
// Boxes and dialogs this version does not have are passed over.
RememberedSettings ReadRememberedSettings(const SettingTexts& texts,
                                          const std::vector<std::string>& ports);
SettingTexts WriteRememberedSettings(const RememberedSettings& settings);

// The keys ReadRememberedSettings reads.
inline constexpr const char kKindKey[] = "deviceType";
inline constexpr const char kCH1RangeKey[] = "ch1Range";
inline constexpr const char kCH2RangeKey[] = "ch2Range";
inline constexpr const char kPortKey[] = "port";
inline constexpr const char kWaitTimeKey[] = "waitTime";
inline constexpr const char kShowGraphOnStartKey[] = "showGraphOnStart";
inline constexpr const char kDialogTextsGroup[] = "dialogs/";

}  // namespace semitest
