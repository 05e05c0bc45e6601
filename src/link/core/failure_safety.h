#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"

namespace semitest {

// After an operation failed half-way: writes 0 to both voltage DACs, so no
// device is left driven, as far as the controller still answers (a call that
// fails is skipped). PortData follows the words returned.
void SetVoltagesToZero(Controller& controller, InstrumentState& state);
// The same on `handle` and `wait` from `portWord`; returns the last word.
uint16_t SetVoltagesToZero(Controller& controller, int32_t handle, int32_t wait, uint16_t portWord);

// While an operation drives the outputs: when a failure (say in an event
// handler during a wait) ends it half-way, runs `beforeOff` and writes 0 to
// `dacs` in order, from the last word the operation reached, so the device is
// not left driven; then lets the failure travel on. The first call that fails
// ends the clean-up: the failure already on its way is the one to report.
class OutputsOffOnFailure {
 public:
  OutputsOffOnFailure(Controller& controller, const InstrumentState& state, int32_t handle,
                      const uint16_t& word, std::span<const int32_t> dacs,
                      std::function<void()> beforeOff = {})
      : controller_(controller),
        state_(state),
        handle_(handle),
        word_(word),
        dacs_(dacs),
        beforeOff_(std::move(beforeOff)) {}
  ~OutputsOffOnFailure();
  OutputsOffOnFailure(const OutputsOffOnFailure&) = delete;
  OutputsOffOnFailure& operator=(const OutputsOffOnFailure&) = delete;

 private:
  Controller& controller_;
  const InstrumentState& state_;
  int32_t handle_;
  const uint16_t& word_;
  std::span<const int32_t> dacs_;
  std::function<void()> beforeOff_;
  int failuresAtStart_ = std::uncaught_exceptions();
};

// Passes every call on and remembers the last port word a call returned, so
// an operation that fails half-way can still leave PortData as the
// controller left it.
class WordTrackingController : public Controller {
 public:
  explicit WordTrackingController(Controller& inner) : inner_(inner) {}

  std::optional<uint16_t> LastWord() const { return lastWord_; }

  int32_t RSPortOpen(const char* portName) override { return inner_.RSPortOpen(portName); }
  void RSBuffClr(int32_t handle) override { inner_.RSBuffClr(handle); }
  void RSPortClose(int32_t handle) override { inner_.RSPortClose(handle); }
  int32_t GetWaitTime(int32_t value) override { return inner_.GetWaitTime(value); }
  void PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) override {
    inner_.PortDataSet(handle, wait, portWord);
  }
  uint16_t DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                     int32_t channel) override {
    return Keep(inner_.DADataSet(handle, wait, portWord, code, channel));
  }
  uint32_t ADDataGet(int32_t handle, int32_t wait, uint16_t portWord, int32_t channel) override {
    const uint32_t result = inner_.ADDataGet(handle, wait, portWord, channel);
    Keep(AdPortWord(result));
    return result;
  }
  uint16_t SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return Keep(inner_.SetCH1PSPol(positive, handle, wait, portWord));
  }
  uint16_t SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait, uint16_t portWord) override {
    return Keep(inner_.SetCH2PSPol(positive, handle, wait, portWord));
  }

 private:
  uint16_t Keep(uint16_t word) {
    lastWord_ = word;
    return word;
  }

  Controller& inner_;
  std::optional<uint16_t> lastWord_;
};

}  // namespace semitest
