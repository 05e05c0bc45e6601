#include "support/fault_injecting_controller.h"

namespace semitest::testing {

void FaultInjectingController::Arm(Fault fault, int atCall) {
  fault_ = fault;
  atCall_ = atCall;
  calls_ = 0;
  injected_ = false;
  lastWord_.reset();
}

bool FaultInjectingController::Due() {
  ++calls_;
  if (atCall_ == 0 || calls_ != atCall_) return false;
  if (fault_ == Fault::kLinkFailure) {
    injected_ = true;
    throw LinkFailure();
  }
  return true;
}

uint16_t FaultInjectingController::Word(uint16_t word) {
  lastWord_ = word;
  return word;
}

int32_t FaultInjectingController::RSPortOpen(const char* portName) {
  Due();
  return inner_.RSPortOpen(portName);
}

void FaultInjectingController::RSBuffClr(int32_t handle) {
  Due();
  inner_.RSBuffClr(handle);
}

void FaultInjectingController::RSPortClose(int32_t handle) {
  Due();
  inner_.RSPortClose(handle);
}

int32_t FaultInjectingController::GetWaitTime(int32_t value) {
  Due();
  return inner_.GetWaitTime(value);
}

void FaultInjectingController::PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  Due();
  inner_.PortDataSet(handle, wait, portWord);
}

uint16_t FaultInjectingController::DADataSet(int32_t handle, int32_t wait, uint16_t portWord,
                                             int32_t code, int32_t channel) {
  const bool due = Due();
  uint16_t word = inner_.DADataSet(handle, wait, portWord, code, channel);
  if (due && fault_ == Fault::kChangedWord) {
    word ^= kChangedBits;
    injected_ = true;
  }
  return Word(word);
}

uint32_t FaultInjectingController::ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                             int32_t channel) {
  const bool due = Due();
  uint32_t result = inner_.ADDataGet(handle, wait, portWord, channel);
  uint16_t word = AdPortWord(result);
  uint16_t reading = static_cast<uint16_t>(result & 0xFFFFu);
  if (due) {
    injected_ = true;
    switch (fault_) {
      case Fault::kChangedWord:
        word ^= kChangedBits;
        break;
      case Fault::kAdcLowEnd:
        reading = 0x8000;
        break;
      case Fault::kAdcHighEnd:
        reading = 0x7FFF;
        break;
      case Fault::kLinkFailure:
        break;
    }
  }
  return (static_cast<uint32_t>(Word(word)) << 16) | reading;
}

uint16_t FaultInjectingController::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                               uint16_t portWord) {
  const bool due = Due();
  uint16_t word = inner_.SetCH1PSPol(positive, handle, wait, portWord);
  if (due && fault_ == Fault::kChangedWord) {
    word ^= kChangedBits;
    injected_ = true;
  }
  return Word(word);
}

uint16_t FaultInjectingController::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                               uint16_t portWord) {
  const bool due = Due();
  uint16_t word = inner_.SetCH2PSPol(positive, handle, wait, portWord);
  if (due && fault_ == Fault::kChangedWord) {
    word ^= kChangedBits;
    injected_ = true;
  }
  return Word(word);
}

}  // namespace semitest::testing
