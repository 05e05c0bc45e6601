#pragma once

#include <cstdint>

namespace semitest {

// The instrument controller: exactly the nine operations of the controller
// library, with its argument order and types. Every operation that takes the
// port word returns the word as the controller left it; callers pass the
// latest word to their next call.
//
// `wait` is the program's wait time as it stands: the counter GetWaitTime(500)
// returned at program start, or, once the user set one (the WaitTime dialog,
// semitest-cli --wait-time), the number entered, passed as it is.
class Controller {
 public:
  virtual ~Controller() = default;

  // Returns a handle, or -1 when the port cannot be opened.
  virtual int32_t RSPortOpen(const char* portName) = 0;
  virtual void RSBuffClr(int32_t handle) = 0;
  virtual void RSPortClose(int32_t handle) = 0;
  virtual int32_t GetWaitTime(int32_t value) = 0;
  virtual void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) = 0;
  // Returns the new port word.
  virtual uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                             int32_t channel) = 0;
  // Low half: the signed 16-bit reading; high half: the new port word.
  virtual uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) = 0;
  // positive: 1 = positive, 0 = negative. Returns the new port word.
  virtual uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                               uint16_t portWord) = 0;
  virtual uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                               uint16_t portWord) = 0;
};

// DAC and ADC channel numbers.
namespace channel {
inline constexpr int32_t kCH1VoltageDac = 0;
inline constexpr int32_t kCH1CurrentDac = 1;
inline constexpr int32_t kCH2VoltageDac = 2;
inline constexpr int32_t kCH2CurrentDac = 3;
inline constexpr int32_t kCH1CurrentAdc = 4;
inline constexpr int32_t kCH1VoltageAdc = 5;
inline constexpr int32_t kCH2CurrentAdc = 6;
inline constexpr int32_t kCH2VoltageAdc = 7;
}  // namespace channel

inline int16_t AdReading(uint32_t adResult) {
  return static_cast<int16_t>(adResult & 0xFFFFu);
}
inline uint16_t AdPortWord(uint32_t adResult) {
  return static_cast<uint16_t>(adResult >> 16);
}

}  // namespace semitest
