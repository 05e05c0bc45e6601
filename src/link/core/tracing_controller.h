#pragma once

#include <ostream>

#include "link/core/controller.h"

namespace semitest {

// Wraps any controller and writes one line per call to `out`, e.g.
//   DADataSet 1 500 0x00C5 204 2 -> 0x00C5
// The format is read by tools outside the program: port words as 0x and four
// upper-case hex digits, ADDataGet results as 0x and eight, other integers in
// decimal, " -> result" only for operations whose result callers use.
class TracingController : public Controller {
 public:
  TracingController(Controller& inner, std::ostream& out) : inner_(inner), out_(out) {}

  int32_t RSPortOpen(const char* portName) override;
  void RSBuffClr(int32_t handle) override;
  void RSPortClose(int32_t handle) override;
  int32_t GetWaitTime(int32_t value) override;
  void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) override;
  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override;
  uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) override;
  uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override;
  uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override;

 private:
  Controller& inner_;
  std::ostream& out_;
};

}  // namespace semitest
