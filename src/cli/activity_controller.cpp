#include "cli/activity_controller.h"

namespace semitest {

int32_t ActivityController::RSPortOpen(const char* portName) {
  active_ = true;
  return inner_.RSPortOpen(portName);
}

void ActivityController::RSBuffClr(int32_t handle) {
  active_ = true;
  inner_.RSBuffClr(handle);
}

void ActivityController::RSPortClose(int32_t handle) {
  active_ = true;
  inner_.RSPortClose(handle);
}

int32_t ActivityController::GetWaitTime(int32_t value) {
  active_ = true;
  return inner_.GetWaitTime(value);
}

void ActivityController::PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  active_ = true;
  inner_.PortDataSet(handle, wait, portWord);
}

uint16_t ActivityController::DADataSet(int32_t handle, int32_t wait, uint16_t portWord,
                                       int32_t code, int32_t channel) {
  active_ = true;
  return inner_.DADataSet(handle, wait, portWord, code, channel);
}

uint32_t ActivityController::ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                       int32_t channel) {
  active_ = true;
  return inner_.ADDataGet(handle, wait, portWord, channel);
}

uint16_t ActivityController::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                         uint16_t portWord) {
  active_ = true;
  return inner_.SetCH1PSPol(positive, handle, wait, portWord);
}

uint16_t ActivityController::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                         uint16_t portWord) {
  active_ = true;
  return inner_.SetCH2PSPol(positive, handle, wait, portWord);
}

}  // namespace semitest
