#include "app/core/box_quantities.h"

#include <charconv>
#include <cmath>

#include "app/core/command_line.h"
#include "app/core/measure_options.h"
#include "link/core/quantity_text.h"
#include "link/core/ranges.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

// What a box reads its number as, with the ranges of the run.
struct BoxUnit {
  QuantityDimension dimension = QuantityDimension::kNone;
  int unitExponent = 0;       // the box's unit as a power of ten of the SI unit
  long double fullScale = 0;  // a current's largest magnitude, in the box's unit
  std::string range;          // "the CH2 range 125 uA (--ch2-range 4)"
};

// The diode auto-range sweep probes with its current limit on the widest
// CH2 range, whichever range is selected.
constexpr long double kProbingFullScaleMilliamperes = 12.5L;

BoxUnit UnitOfBox(const ParameterBoxDefinition& box, int ch1Range, int ch2Range) {
  BoxUnit unit;
  if (box.follows == RangeFollow::CH1) {
    // The sweeps hold a CH1 limit to the range's table maximum (166.6, not
    // 500/3), so that is where a value given here stops too.
    const CH1RangeInfo& range = kCH1Ranges[static_cast<std::size_t>(ch1Range)];
    unit = {QuantityDimension::kAmpere, -3, range.maximum,
            std::string("the CH1 range ") + range.dialogItem + " (--ch1-range " +
                std::to_string(ch1Range) + ")"};
  } else if (box.follows == RangeFollow::CH2) {
    const bool micro = std::string_view(CH2UnitOfRange(ch2Range)) == "uA";
    unit = {QuantityDimension::kAmpere, micro ? -6 : -3, CH2FullScale(ch2Range),
            std::string("the CH2 range ") +
                kCH2Ranges[static_cast<std::size_t>(ch2Range)].dialogItem + " (--ch2-range " +
                std::to_string(ch2Range) + ")"};
  } else if (box.unitText == "mA") {
    unit = {QuantityDimension::kAmpere, -3, kProbingFullScaleMilliamperes,
            "the probing range 12.5 mA"};
  } else if (box.unitText == "V") {
    unit.dimension = QuantityDimension::kVolt;
  } else if (box.unitText == "S") {
    unit.dimension = QuantityDimension::kSecond;
  }
  return unit;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

double NumberOf(const std::string& digits) {
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// Full scales in amperes, for matching a range to a written full scale.
long double CH1FullScaleAmperes(int index) {
  return CH1FullScale(index) / 1000;
}
long double CH2FullScaleAmperes(int index) {
  const bool micro = std::string_view(CH2UnitOfRange(index)) == "uA";
  return CH2FullScale(index) / (micro ? 1e6L : 1e3L);
}

template <typename Ranges>
int ParseRangeOption(std::string_view option, const std::string& text, int highest,
                     long double (*fullScaleAmperes)(int), const char* channel,
                     const Ranges& ranges) {
  const QuantityReading reading = ReadQuantity(text);
  if (!reading.quantity || reading.quantity->dimension == QuantityDimension::kNone)
    return ParseWholeNumberIn(option, text, 0, highest);
  const QuantityDimension dimension = reading.quantity->dimension;
  if (dimension != QuantityDimension::kAmpere) {
    throw UsageError(std::string(option) + " needs a range index or a full-scale current, not " +
                     Quoted(text) + " (a " + DimensionName(dimension) + ")");
  }
  const long double wanted = reading.quantity->Value();
  std::string list;
  for (int index = 0; index <= highest; ++index) {
    const long double fullScale = fullScaleAmperes(index);
    if (std::fabs(wanted - fullScale) <= fullScale / 100) return index;
    list +=
        (index == 0 ? "" : ", ") + std::string(ranges[static_cast<std::size_t>(index)].dialogItem);
  }
  throw UsageError(std::string(option) + ": no " + channel +
                   " range has a full scale within 1 % of " + Quoted(text) +
                   "; the full scales: " + list);
}

}  // namespace

std::vector<BoxOption> BoxOptionsOf(DeviceType type) {
  switch (type) {
    case DeviceType::SmallDiode:
    case DeviceType::DiodeAutoRange:
    case DeviceType::PowerDiode:
      return {{"--start", diode_box::kStart},
              {"--end", diode_box::kEnd},
              {"--points", diode_box::kPoints},
              {"--limit", diode_box::kMaxCurrent},
              {"--point-wait", diode_box::kWait}};
    case DeviceType::Transistor:
      return {{"--start", transistor_box::kCollectorStart},
              {"--end", transistor_box::kCollectorEnd},
              {"--points", transistor_box::kCollectorPoints},
              {"--limit", transistor_box::kCollectorMaxCurrent},
              {"--base-start", transistor_box::kBaseStart},
              {"--base-end", transistor_box::kBaseEnd},
              {"--base-points", transistor_box::kBasePoints},
              {"--base-max-voltage", transistor_box::kBaseMaxVoltage},
              {"--point-wait", transistor_box::kWait}};
    case DeviceType::PowerFet:
    case DeviceType::SmallFet:
      return {{"--start", fet_box::kDrainStart},       {"--end", fet_box::kDrainEnd},
              {"--points", fet_box::kDrainPoints},     {"--limit", fet_box::kDrainMaxCurrent},
              {"--gate-start", fet_box::kGateStart},   {"--gate-end", fet_box::kGateEnd},
              {"--gate-points", fet_box::kGatePoints}, {"--gate-limit", fet_box::kGateMaxCurrent},
              {"--point-wait", fet_box::kWait}};
  }
  return {};
}

bool IsBoxOptionName(std::string_view option) {
  for (const char* kind : kMeasureKindNames) {
    for (const BoxOption& each : BoxOptionsOf(*DeviceTypeOfKind(kind))) {
      if (option == each.option) return true;
    }
  }
  return false;
}

std::string BoxTextOfValue(DeviceType type, std::string_view box, std::string_view option,
                           const std::string& value, int ch1Range, int ch2Range) {
  const QuantityReading reading = ReadQuantity(value);
  if (!reading.quantity) throw UsageError(std::string(option) + ": " + reading.error);
  const Quantity& quantity = *reading.quantity;
  if (quantity.dimension == QuantityDimension::kNone) return value;

  const ParameterBoxDefinition* definition = DialogDefinitionFor(type).Box(box);
  if (definition == nullptr) throw UsageError(std::string(option) + ": no such box");
  if (ch1Range < 0 || ch1Range > kCH1RangeHighest || ch2Range < 0 || ch2Range > kCH2RangeHighest)
    throw UsageError(std::string(option) + ": no range selected");
  const BoxUnit unit = UnitOfBox(*definition, ch1Range, ch2Range);
  if (unit.dimension == QuantityDimension::kNone) {
    throw UsageError(std::string(option) + " needs a number without a unit, not " + Quoted(value));
  }
  if (quantity.dimension != unit.dimension) {
    std::string wanted =
        std::string("a ") + DimensionName(unit.dimension) + " (" + UnitSymbol(unit.dimension) + ")";
    if (!unit.range.empty()) wanted += " in " + unit.range;
    throw UsageError(std::string(option) + " needs " + wanted + ", not " + Quoted(value) + " (a " +
                     DimensionName(quantity.dimension) + ")");
  }
  const std::string text = quantity.TextIn(unit.unitExponent);
  // A hair of tolerance for the full scales that are not exact in binary.
  if (unit.fullScale > 0 && std::fabs(NumberOf(text)) > unit.fullScale * (1 + 1e-12L)) {
    throw UsageError(std::string(option) + ": " + Quoted(value) + " is beyond the full scale of " +
                     unit.range);
  }
  return text;
}

int ParseCH1RangeOption(std::string_view option, const std::string& text) {
  return ParseRangeOption(option, text, kCH1RangeHighest, CH1FullScaleAmperes, "CH1", kCH1Ranges);
}

int ParseCH2RangeOption(std::string_view option, const std::string& text) {
  return ParseRangeOption(option, text, kCH2RangeHighest, CH2FullScaleAmperes, "CH2", kCH2Ranges);
}

}  // namespace semitest
