#include "app/core/setup_sweep_options.h"

#include <stdexcept>

namespace semitest {
namespace {

class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

double PositiveQuantity(const nlohmann::json& object, const char* name,
                        QuantityDimension dimension) {
  const nlohmann::json& value = object.at(name);
  if (!value.is_string()) throw Refused(std::string("\"") + name + "\" is not a text");
  std::string why;
  const std::optional<double> quantity =
      PositiveSweepQuantity(value.get<std::string>(), dimension, &why);
  if (!quantity) throw Refused(std::string("\"") + name + "\": " + why);
  return *quantity;
}

int WholeNumber(const nlohmann::json& object, const char* name, int lowest, int highest) {
  const nlohmann::json& value = object.at(name);
  if (!value.is_number_integer() || value.get<long long>() < lowest ||
      value.get<long long>() > highest) {
    throw Refused(std::string("\"") + name + "\" needs a whole number from " +
                  std::to_string(lowest) + " to " + std::to_string(highest));
  }
  return value.get<int>();
}

}  // namespace

std::optional<double> PositiveSweepQuantity(std::string_view text, QuantityDimension dimension,
                                            std::string* why) {
  const QuantityReading reading = ReadQuantity(text);
  const std::string wanted = std::string("a positive ") + DimensionName(dimension) +
                             " such as 0.25" + UnitSymbol(dimension);
  if (!reading.quantity) {
    *why = "needs " + wanted + ": " + reading.error;
    return std::nullopt;
  }
  const Quantity& quantity = *reading.quantity;
  if ((quantity.dimension != dimension && quantity.dimension != QuantityDimension::kNone) ||
      quantity.negative || !(quantity.Value() > 0)) {
    *why = "needs " + wanted + ", not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return quantity.Value();
}

SetupSweepOptions SweepOptionsFromSetup(const nlohmann::json& object) {
  if (object.is_null()) return {SweepOptions{}, {}};
  if (!object.is_object()) return {std::nullopt, "\"sweep_options\" is not an object"};
  SweepOptions options;
  try {
    if (object.contains("power_limit"))
      options.powerLimitWatts = PositiveQuantity(object, "power_limit", QuantityDimension::kWatt);
    if (object.contains("stop_current")) {
      options.stopCurrentAmps =
          PositiveQuantity(object, "stop_current", QuantityDimension::kAmpere);
    }
    if (object.contains("stop_ends")) {
      const nlohmann::json& ends = object.at("stop_ends");
      if (ends != "curve" && ends != "run") throw Refused("\"stop_ends\" needs curve or run");
      options.stopEndsRun = ends == "run";
    }
    if (object.contains("average"))
      options.readingsPerPoint = WholeNumber(object, "average", 1, kMostReadingsPerPoint);
    if (object.contains("log_steps"))
      options.logStepsPerDecade = WholeNumber(object, "log_steps", 0, kMostLogStepsPerDecade);
    if (object.contains("double")) {
      if (!object.at("double").is_boolean()) throw Refused("\"double\" needs true or false");
      options.doubleSweep = object.at("double").get<bool>();
    }
  } catch (const Refused& refused) {
    return {std::nullopt, "sweep_options: " + std::string(refused.what())};
  }
  return {options, {}};
}

nlohmann::json SetupSweepOptionsJson(const SweepOptions& options) {
  if (!options.AnyOn()) return nullptr;
  nlohmann::json object = nlohmann::json::object();
  if (options.PowerLimitOn()) object["power_limit"] = ShortestNumber(options.powerLimitWatts) + "W";
  if (options.StopCurrentOn()) {
    object["stop_current"] = ShortestNumber(options.stopCurrentAmps) + "A";
    object["stop_ends"] = options.stopEndsRun ? "run" : "curve";
  }
  if (options.AveragingOn()) object["average"] = options.readingsPerPoint;
  if (options.LogStepsOn()) object["log_steps"] = options.logStepsPerDecade;
  if (options.doubleSweep) object["double"] = true;
  return object;
}

}  // namespace semitest
