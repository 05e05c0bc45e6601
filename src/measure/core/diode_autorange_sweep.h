#pragma once

#include <array>
#include <cstdint>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The forward characteristic of a PN junction on CH2 across all eight CH2
// current ranges. Ranges are numbered by probing order: Range 0 is the 4.2 uA
// range (item 7 of the CH2 range list), Range 7 the 12.5 mA range (item 0).

inline constexpr int kAutoRangeCount = 8;

// What probing decided for one range.
struct RangePlanEntry {
  double startVolts = 0;
  double stopVolts = 0;
  bool used = false;  // the range is measured
};
using RangePlan = std::array<RangePlanEntry, kAutoRangeCount>;

// The result of one probe.
struct ProbeResult {
  double volts = 0;       // CH2Volt read back; 0 when stopped
  bool stopped = false;   // a STOP in one of the probe's waits: nothing was read
  uint16_t portWord = 0;  // the word after the probe
};

// GetVfromI: one probe. Selects CH2 range item `ch2Item` in the Range Setting
// dialog and sends it (RangeDataSet), shows its unit in CH2Label, waits
// `settleMs`, forces `current` (mA) on the CH2 current DAC with the code
// Trunc(4096 x current / fullScale) (fullScale in mA), waits 1000 ms and reads
// the CH2 voltage back. A STOP in the first wait returns at once with the
// word of the range change and no current written; a STOP in the second
// returns with the word of the current write and nothing read.
ProbeResult GetVfromI(SweepContext& ctx, int32_t handle, uint16_t portWord, int32_t settleMs,
                      double fullScale, double current, int ch2Item, int32_t wait);

// DiodeAutoRangeSweep: probes the ranges from Range 0 up with about 95 % of
// each full scale to find the voltage interval each range resolves, shows the
// result in its dialog, then steps the CH2 voltage through every range that
// takes part, in that range. Takes PortHandle and PortData and returns the
// new PortData; leaves the last range measured (or probed) selected in the
// Range Setting dialog and sent. A STOP in any wait ends the run with the CH2
// voltage at 0. A parameter text that is not a number ends it with
// ConversionError before anything is sent.
uint16_t DiodeAutoRangeSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

inline constexpr const char* kAutoRangeStopMessage = JapaneseText(MessageId::StoppedByUser);

}  // namespace semitest
