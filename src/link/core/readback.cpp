#include "link/core/readback.h"

#include "link/core/ranges.h"

namespace semitest {

// Each conversion runs in extended precision step by step, in a fixed order,
// and is stored as double only at the end: the listing's last digits depend
// on it.
double CH1CurrentFromCount(int16_t count, int ch1RangeSent) {
  // An index outside the table was sent as the 500 mA range (code 1111).
  const int divisor = ch1RangeSent >= 0 && ch1RangeSent < kCH1RangeCount ? ch1RangeSent + 1 : 1;
  const long double perRange = static_cast<long double>(count) / 4;
  return static_cast<double>(perRange / divisor);
}

double VoltFromCount(int16_t count) {
  return static_cast<double>(static_cast<long double>(count) / 1000 * 5.1L);
}

double CH2CurrentFromCount(int16_t count, int ch2RangeSent) {
  return static_cast<double>(static_cast<long double>(count) / CH2ReadbackDivisor(ch2RangeSent));
}

VIReading ReadBack(Controller& controller, int32_t handle, int32_t wait, uint16_t portWord,
                   int ch1RangeSent, int ch2RangeSent) {
  VIReading reading;
  uint32_t result = controller.ADDataGet(handle, wait, portWord, channel::kCH1CurrentAdc);
  reading.CH1Current = CH1CurrentFromCount(AdReading(result), ch1RangeSent);
  result = controller.ADDataGet(handle, wait, AdPortWord(result), channel::kCH1VoltageAdc);
  reading.CH1Volt = VoltFromCount(AdReading(result));
  result = controller.ADDataGet(handle, wait, AdPortWord(result), channel::kCH2CurrentAdc);
  reading.CH2Current = CH2CurrentFromCount(AdReading(result), ch2RangeSent);
  result = controller.ADDataGet(handle, wait, AdPortWord(result), channel::kCH2VoltageAdc);
  reading.CH2Volt = VoltFromCount(AdReading(result));
  reading.PortWord = AdPortWord(result);
  return reading;
}

}  // namespace semitest
