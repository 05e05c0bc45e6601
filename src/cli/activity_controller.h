#pragma once

#include "link/core/controller.h"

namespace semitest {

// Passes every call on and notes that one happened, so the runner can tell
// one wait of a measurement from the next: a sweep always talks to the
// instrument between two waits.
class ActivityController : public Controller {
 public:
  explicit ActivityController(Controller& inner) : inner_(inner) {}

  // Whether a call happened since the last time this was asked.
  bool TakeActivity() {
    const bool was = active_;
    active_ = false;
    return was;
  }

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
  bool active_ = false;
};

}  // namespace semitest
