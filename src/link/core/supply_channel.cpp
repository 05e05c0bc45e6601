#include "link/core/supply_channel.h"

#include "link/core/control_word.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

const char* CH1Unit(int) {
  return "mA";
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
};

}  // namespace semitest
