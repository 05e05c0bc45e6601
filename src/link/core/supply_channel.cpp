#include "link/core/supply_channel.h"

#include "link/core/control_word.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

const char* CH1Unit(int) {
  return "mA";
}

// Outside the table: CH1 step 1.0 up to 500.0, CH2 step 0.05 up to 12.5.
RangeListing CH1Listing(int index) {
  if (index < 0 || index >= kCH1RangeCount) return {1.0, 500.0, nullptr, "mA", nullptr};
  const CH1RangeInfo& range = kCH1Ranges[static_cast<std::size_t>(index)];
  return {range.listStep, range.maximum, range.label, "mA", nullptr};
}

RangeListing CH2Listing(int index) {
  if (index < 0 || index >= kCH2RangeCount) return {0.05, 12.5, nullptr, "mA", "12.50"};
  const CH2RangeInfo& range = kCH2Ranges[static_cast<std::size_t>(index)];
  return {range.listStep, range.maximum, range.label, range.unit, range.clampText};
}

}  // namespace

const SupplyChannel kCH1 = {
    1,
    channel::kCH1VoltageDac,
    channel::kCH1CurrentDac,
    channel::kCH1VoltageAdc,
    channel::kCH1CurrentAdc,
    control_word::kCH1PositiveBit,
    kCH1RangeCount,
    &Controller::SetCH1PSPol,
    &InstrumentState::CH1RangeSel,
    &InstrumentState::CH1RangeSent,
    &InstrumentState::CH1MaxCurrent,
    &InstrumentState::CH1PolChanged,
    &VIReading::CH1Volt,
    &VIReading::CH1Current,
    &CH1FullScale,
    &CH1Unit,
    &CH1Listing,
};

const SupplyChannel kCH2 = {
    2,
    channel::kCH2VoltageDac,
    channel::kCH2CurrentDac,
    channel::kCH2VoltageAdc,
    channel::kCH2CurrentAdc,
    control_word::kCH2PositiveBit,
    kCH2RangeCount,
    &Controller::SetCH2PSPol,
    &InstrumentState::CH2RangeSel,
    &InstrumentState::CH2RangeSent,
    &InstrumentState::CH2MaxCurrent,
    &InstrumentState::CH2PolChanged,
    &VIReading::CH2Volt,
    &VIReading::CH2Current,
    &CH2FullScale,
    &CH2UnitOfRange,
    &CH2Listing,
};

}  // namespace semitest
