#pragma once

#include <cstdint>

namespace semitest {

// A range index recorded as sent when the instrument's range is not known:
// the control word after Port Open selects no CH2 range. It lies outside both
// tables, so the next Manual SET sends the selected ranges, and read-back
// converts as for an index outside the table (the supply's widest range).
inline constexpr uint8_t kRangeUnknown = 0xFF;

// The process-wide instrument state, owned by the main window (or by the
// headless runner). Plain data: every operation reads and writes it directly.
struct InstrumentState {
  int32_t PortHandle = 0;
  bool PortOpened = false;
  bool ADBusy = false;
  int32_t WaitTime = 0;
  uint16_t PortData = 0;
  bool CH1PolChanged = false;
  bool CH2PolChanged = false;
  uint8_t CH1RangeSent = 0;
  uint8_t CH2RangeSent = 0;
  uint8_t CH1RangeSel = 0;
  uint8_t CH2RangeSel = 0;
  double CH1MaxCurrent = 500.0;  // mA
  double CH2MaxCurrent = 12.5;   // mA or uA, the unit of the CH2 range
  bool StopRequested = false;
};

}  // namespace semitest
