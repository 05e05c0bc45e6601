#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "link/core/quantity_text.h"
#include "measure/core/sweep_options.h"

namespace semitest {

// A power limit or a stop current as written ("0.25W", "250 mW", "5mA"; a
// bare number in W or A): its value in W or A, or nullopt with why it is not
// a positive quantity of `dimension` in *why.
std::optional<double> PositiveSweepQuantity(std::string_view text, QuantityDimension dimension,
                                            std::string* why);

// A setup's "sweep_options" object (docs/sweep-options.md): "power_limit"
// ("0.25W"), "stop_current" ("5mA"), "stop_ends" ("curve" or "run"),
// "average" (1 to 100), "log_steps" (points per decade), "double" (true or
// false); each optional, an option left out is off.
struct SetupSweepOptions {
  std::optional<SweepOptions> options;
  std::string error;  // why the object does not read, when it does not
};
SetupSweepOptions SweepOptionsFromSetup(const nlohmann::json& object);

// The object for the options that are on; null when all are off.
nlohmann::json SetupSweepOptionsJson(const SweepOptions& options);

}  // namespace semitest
