#include "link/core/ranges.h"

#include <cmath>

#include "link/core/number_text.h"

namespace semitest {

// clang-format off
const std::array<CH1RangeInfo, kCH1RangeCount> kCH1Ranges = {{
    {"500.0 mA", 0b1111, "(0 - 500.0mA)", 5.0, 500.0},
    {"250.0 mA", 0b1110, "(0 - 250.0mA)", 5.0, 250.0},
    {"166.6 mA", 0b1101, "(0 - 166.6mA)", 4.0, 166.6},
    {"125.0 mA", 0b1100, "(0 - 125.0mA)", 2.5, 125.0},
    {"100.0 mA", 0b1011, "(0 - 100.0mA)", 2.0, 100.0},
    {"83.33 mA", 0b1010, "(0 - 83.33mA)", 2.0, 83.33},
    {"71.42 mA", 0b1001, "(0 - 71.42mA)", 2.0, 71.42},
    {"62.50 mA", 0b1000, "(0 - 62.50mA)", 2.0, 62.5},
    {"55.55 mA", 0b0111, "(0 - 55.55mA)", 2.0, 55.55},
    {"50.00 mA", 0b0110, "(0 - 50.00mA)", 1.0, 50.0},
    {"45.45 mA", 0b0101, "(0 - 45.45mA)", 1.0, 45.45},
    {"41.66 mA", 0b0100, "(0 - 41.66mA)", 1.0, 41.66},
    {"38.46 mA", 0b0011, "(0 - 38.46mA)", 1.0, 38.46},
    {"35.71 mA", 0b0010, "(0 - 35.71mA)", 0.5, 35.71},
    {"33.33 mA", 0b0001, "(0 - 33.33mA)", 0.5, 33.33},
    {"31.25 mA", 0b0000, "(0 - 31.25mA)", 0.5, 31.25},
}};

const std::array<CH2RangeInfo, kCH2RangeCount> kCH2Ranges = {{
    {"12.5 mA", 0b1110, "(0 - 12.5 mA)", "mA", 0.1, 12.5, "12.50"},
    {"4.2 mA", 0b0110, "(0 - 4.20 mA)", "mA", 0.02, 4.2, "4.20"},
    {"1.25 mA", 0b1101, "(0 - 1.25 mA)", "mA", 0.01, 1.25, "1.25"},
    {"420 uA", 0b0101, "(0 -  420 uA)", "uA", 2.0, 420.0, "420.00"},
    {"125 uA", 0b1011, "(0 -  125 uA)", "uA", 1.0, 125.0, "125.00"},
    {"42 uA", 0b0011, "(0 - 42.0 uA)", "uA", 0.2, 42.0, "42.00"},
    {"12.5 uA", 0b1111, "(0 - 12.5 uA)", "uA", 0.1, 12.5, "12.50"},
    {"4.2 uA", 0b0111, "(0 - 4.20 uA)", "uA", 0.02, 4.2, "4.20"},
}};
// clang-format on

namespace {

bool IsCH1Index(int index) {
  return index >= 0 && index < kCH1RangeCount;
}
bool IsCH2Index(int index) {
  return index >= 0 && index < kCH2RangeCount;
}

// Full scales of the CH2 ranges in their own unit; the divisors turn a count
// (2000 = full scale) into that unit. Both held in extended precision.
constexpr long double kCH2FullScales[kCH2RangeCount] = {12.5L,  4.2L,  1.25L, 420.0L,
                                                        125.0L, 42.0L, 12.5L, 4.2L};
constexpr long double kCH2Divisors[kCH2RangeCount] = {
    160.0L, 1000.0L / 2.1L, 1600.0L, 10.0L / 2.1L, 16.0L, 100.0L / 2.1L, 160.0L, 1000.0L / 2.1L};

}  // namespace

long double CH1FullScale(int index) {
  // An index outside the table (no selection) is taken as the widest range
  // instead of dividing by zero.
  return IsCH1Index(index) ? 500.0L / (index + 1) : 500.0L;
}

long double CH2FullScale(int index) {
  return IsCH2Index(index) ? kCH2FullScales[index] : 12.5L;
}

long double CH2ReadbackDivisor(int index) {
  return IsCH2Index(index) ? kCH2Divisors[index] : kCH2Divisors[0];
}

const char* CH2UnitOfRange(int index) {
  return index >= 3 && index < kCH2RangeCount ? "uA" : "mA";
}

uint16_t EncodeRanges(uint16_t portWord, int ch1Index, int ch2Index) {
  const unsigned ch1Code = IsCH1Index(ch1Index) ? kCH1Ranges[ch1Index].code : 0xF;
  const unsigned ch2Code = IsCH2Index(ch2Index) ? kCH2Ranges[ch2Index].code : 0x0;
  return static_cast<uint16_t>((portWord & 0x00FFu) | (ch1Code << 12) | (ch2Code << 8));
}

std::vector<std::string> BuildRangeList(double step, double maximum) {
  std::vector<std::string> items;
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(maximum)) return items;
  if (maximum / step < 100000) items.reserve(static_cast<size_t>(maximum / step) + 2);
  double v = step;
  double last;
  do {
    items.push_back(FormatFloat("##0.00", v));
    last = v;
    v = v + step;
  } while (v < maximum);
  if (maximum - last > step / 2) items.push_back(FormatFloat("##0.00", maximum));
  return items;
}

int32_t VoltageCode(long double volts) {
  return TruncToInt32(volts / 10 * 4096);
}

int32_t CurrentCode(long double current, long double fullScale) {
  return TruncToInt32(current / fullScale * 4096);
}

}  // namespace semitest
