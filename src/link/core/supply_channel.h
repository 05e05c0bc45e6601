#pragma once

#include <cstdint>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/readback.h"

namespace semitest {

// What the range application shows and records for a range index of a supply.
struct RangeListing {
  double step;        // between the items of the current lists
  double maximum;     // the lists' end and the supply's maximum current
  const char* label;  // the range label; nullptr outside the table (labels kept)
  const char* unit;   // the unit labels' text
  // The current text when it lies above the maximum; nullptr for a supply
  // whose current text is never clamped.
  const char* clampText;
};

// One of the instrument's two supplies, described once: where its DACs, ADCs
// and polarity bit are, how it switches polarity, where the program keeps its
// range and maximum current, and how its currents are scaled and named. Code
// that works the same on either supply takes a SupplyChannel as an argument
// (a small FET has its gate on CH1 and its drain on CH2, a power FET the other
// way round).
struct SupplyChannel {
  int number;  // 1 or 2
  int32_t voltageDac;
  int32_t currentDac;
  int32_t voltageAdc;
  int32_t currentAdc;
  uint16_t positiveBit;  // in the control word; set = positive
  int rangeCount;

  // SetCH1PSPol or SetCH2PSPol.
  uint16_t (Controller::*setPolarity)(uint8_t positive, int32_t handle, int32_t wait,
                                      uint16_t portWord);

  uint8_t InstrumentState::*rangeSel;
  uint8_t InstrumentState::*rangeSent;
  double InstrumentState::*maxCurrent;
  bool InstrumentState::*polarityChanged;

  double VIReading::*volt;
  double VIReading::*current;

  // Full scale of the current DAC for a range index (CH1 in mA, CH2 in the
  // range's unit), and the unit of its currents ("mA" or "uA").
  long double (*fullScale)(int rangeIndex);
  const char* (*unitOfRange)(int rangeIndex);
  // Lists, labels and maximum of a range index (fallbacks outside the table).
  RangeListing (*rangeListing)(int rangeIndex);

  // Sets the polarity (1 = positive) and returns the new word.
  uint16_t SetPolarity(Controller& controller, bool positive, int32_t handle, int32_t wait,
                       uint16_t portWord) const {
    return (controller.*setPolarity)(positive ? 1 : 0, handle, wait, portWord);
  }
  const char* UnitSent(const InstrumentState& state) const { return unitOfRange(state.*rangeSent); }
};

// CH1, the large-current supply (±10 V, 500 mA, sixteen ranges, mA).
extern const SupplyChannel kCH1;
// CH2, the small-current supply (±10 V, 12.5 mA, eight ranges, mA or uA).
extern const SupplyChannel kCH2;
// Both supplies, CH1 first: the order in which operations on both handle them.
inline constexpr const SupplyChannel* kSupplies[] = {&kCH1, &kCH2};

}  // namespace semitest
