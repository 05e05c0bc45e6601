#include "analysis/core/extraction_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace semitest::analysis {

namespace {

nlohmann::ordered_json ValueJson(const ExtractedValue& value) {
  nlohmann::ordered_json json{{"name", value.name}, {"unit", value.unit}};
  if (value.value) {
    json["value"] = *value.value;
    if (value.hasInterval)
      json["interval95"] = {value.low, value.high};
    else
      json["interval95"] = nullptr;
    json["method"] = value.method;
  } else {
    json["value"] = nullptr;
    if (value.hasInterval) json["interval95"] = {value.low, value.high};
    json["reason"] = value.reason;
  }
  return json;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

std::string ExtractionJson(const Extraction& extraction) {
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  for (const ExtractedValue& value : extraction.values) values.push_back(ValueJson(value));
  nlohmann::ordered_json points{{"total", extraction.pointsTotal},
                                {"used", extraction.pointsUsed},
                                {"rule", extraction.pointsRule}};
  if (extraction.pointsUsed > 0) {
    points["volts"] = {extraction.usedVoltsLow, extraction.usedVoltsHigh};
    points["amps"] = {extraction.usedAmpsLow, extraction.usedAmpsHigh};
  }
  nlohmann::ordered_json json{{"kind", ListingKindName(extraction.kind)},
                              {"values", values},
                              {"points", points},
                              {"residual_rms_ln_i", nullptr}};
  if (extraction.residualRms) json["residual_rms_ln_i"] = *extraction.residualRms;
  if (!extraction.series.empty()) {
    nlohmann::ordered_json series = nlohmann::ordered_json::array();
    for (const ExtractedSeries& one : extraction.series)
      series.push_back({{"name", one.name},
                        {"x_unit", one.xUnit},
                        {"y_unit", one.yUnit},
                        {"points", one.points}});
    json["series"] = series;
  }
  return json.dump(2) + "\n";
}

std::string ExtractionText(const Extraction& extraction) {
  std::string text;
  for (const ExtractedValue& value : extraction.values) {
    const std::string unit = value.unit.empty() ? "" : " " + value.unit;
    text += value.name + " = ";
    if (value.value) {
      text += Number(*value.value) + unit;
      if (value.hasInterval)
        text += "  95 % [" + Number(value.low) + ", " + Number(value.high) + "]";
      text += "  (" + value.method + ")\n";
    } else {
      text += "not determined: " + value.reason + "\n";
    }
  }
  text += "points used: " + std::to_string(extraction.pointsUsed) + " of " +
          std::to_string(extraction.pointsTotal) + " (" + extraction.pointsRule + ")\n";
  if (extraction.residualRms)
    text += "residual RMS of ln I: " + Number(*extraction.residualRms) + "\n";
  return text;
}

}  // namespace semitest::analysis
