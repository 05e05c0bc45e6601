#pragma once

#include "link/core/controller.h"

namespace semitest::bench {

// Returns the word it was given and reads 0 on every channel: what a sweep
// costs by itself, without an instrument behind it.
class ImmediateController : public Controller {
 public:
  int32_t RSPortOpen(const char*) override { return 1; }
  void RSBuffClr(int32_t) override {}
  void RSPortClose(int32_t) override {}
  int32_t GetWaitTime(int32_t value) override { return value; }
  void PortDataSet(int32_t, int32_t, uint16_t) override {}
  uint16_t DADataSet(int32_t, int32_t, uint16_t word, int32_t, int32_t) override { return word; }
  uint32_t ADDataGet(int32_t, int32_t, uint16_t word, int32_t) override {
    return static_cast<uint32_t>(word) << 16;
  }
  uint16_t SetCH1PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
  uint16_t SetCH2PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
};

}  // namespace semitest::bench
