#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "link/core/controller.h"

namespace semitest::testing {

// What the controller does wrong at the chosen call.
enum class Fault {
  kLinkFailure,  // throws LinkFailure (the link broke); later calls answer again
  kChangedWord,  // returns the port word with other bits changed
  kAdcLowEnd,    // ADDataGet reads the lowest count, -32768
  kAdcHighEnd,   // ADDataGet reads the highest count, 32767
};

class LinkFailure : public std::runtime_error {
 public:
  LinkFailure() : std::runtime_error("the instrument link failed") {}
};

// Wraps any controller and injects one fault at the N-th call after Arm
// (counted from 1). A fault that does not fit the call (a changed word for
// RSBuffClr, a reading for DADataSet) injects nothing.
class FaultInjectingController : public Controller {
 public:
  // Bits changed by kChangedWord: range codes, both polarity bits and the
  // controller's own low bits.
  static constexpr uint16_t kChangedBits = 0x5AE5;

  explicit FaultInjectingController(Controller& inner) : inner_(inner) {}

  void Arm(Fault fault, int atCall);
  void Disarm() { atCall_ = 0; }
  int CallsSinceArm() const { return calls_; }
  bool Injected() const { return injected_; }
  // The last port word a call returned since Arm, nullopt when none did.
  std::optional<uint16_t> LastReturnedWord() const { return lastWord_; }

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
  // Counts the call; true when this is the one to fail. Throws for kLinkFailure.
  bool Due();
  uint16_t Word(uint16_t word);

  Controller& inner_;
  Fault fault_ = Fault::kLinkFailure;
  int atCall_ = 0;
  int calls_ = 0;
  bool injected_ = false;
  std::optional<uint16_t> lastWord_;
};

}  // namespace semitest::testing
