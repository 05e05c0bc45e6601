#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace semitest {

struct CH1RangeInfo {
  const char* dialogItem;  // "500.0 mA"
  uint8_t code;            // bits 15-12 of the control word
  const char* label;       // CH1Label, "(0 - 500.0mA)"
  double listStep;         // mA
  double maximum;          // CH1MaxCurrent, mA (the rounded table value)
};

struct CH2RangeInfo {
  const char* dialogItem;  // "12.5 mA"
  uint8_t code;            // bits 11-8 of the control word
  const char* label;       // CH2Label, "(0 - 12.5 mA)"
  const char* unit;        // "mA" or "uA"
  double listStep;
  double maximum;         // CH2MaxCurrent, in the range unit
  const char* clampText;  // DACDComboBox text when it exceeds the maximum
};

inline constexpr int kCH1RangeCount = 16;
inline constexpr int kCH2RangeCount = 8;
extern const std::array<CH1RangeInfo, kCH1RangeCount> kCH1Ranges;
extern const std::array<CH2RangeInfo, kCH2RangeCount> kCH2Ranges;

// Full scale used for DA codes and read-back: CH1 500/(index + 1) mA (not
// the rounded table maximum); CH2 by index, 12.5 outside the table.
long double CH1FullScale(int index);
long double CH2FullScale(int index);

// Read-back divisor of the CH2 current (count / divisor = current in unit)
// and its unit. An index outside the table was sent as the CH2 code 0000,
// which leaves the supply on its 12.5 mA range: divisor and unit of index 0.
long double CH2ReadbackDivisor(int index);
const char* CH2UnitOfRange(int index);  // "uA" for 3..7, "mA" otherwise

// RangeDataSet's encoding: bits 15-12 = 15 - ch1Index (1111 outside 0..15),
// bits 11-8 = CH2 code (0000 outside 0..7), bits 7-0 as passed.
uint16_t EncodeRanges(uint16_t portWord, int ch1Index, int ch2Index);

// List building: v = step, append "##0.00" of v, v += step while v < maximum;
// then the maximum when the last value is more than step/2 below it.
std::vector<std::string> BuildRangeList(double step, double maximum);

// DA codes, evaluated in extended precision, truncated toward zero.
// VoltageCode(v) = Trunc(v / 10 * 4096) (callers pass |v| where the sign is
// carried by the polarity); CurrentCode(i, fs) = Trunc(i / fs * 4096).
int32_t VoltageCode(long double volts);
int32_t CurrentCode(long double current, long double fullScale);

}  // namespace semitest
