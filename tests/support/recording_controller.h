#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "link/core/controller.h"
#include "link/core/tracing_controller.h"

namespace semitest::testing {

// A controller that records every call as a line of the trace format (written
// by TracingController) and answers from a script. By default it returns the port word it was
// given, opens every port as handle 1 and reads 0 on every ADC channel.
class RecordingController : public Controller {
 public:
  std::vector<std::string> calls;

  int32_t openResult = 1;
  int32_t waitTimeResult = 500;
  // Readings returned per ADC channel, in order; 0 when the queue is empty.
  std::map<int32_t, std::deque<int16_t>> readings;
  // When true, SetCH1PSPol/SetCH2PSPol return the word with bit 6/7 set or
  // cleared, as a controller that mirrors the relays in the word would.
  bool applyPolarityBits = false;
  // When true, every call that returns the word counts its bits 5-0 (which the
  // program never writes) up by one, so a test sees whether each caller
  // passes on the word the previous call returned.
  bool advanceLowBits = false;

  RecordingController();
  RecordingController(const RecordingController&) = delete;
  RecordingController& operator=(const RecordingController&) = delete;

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

  // The recorded calls whose line starts with `prefix` ("DADataSet", ...).
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
  void Clear() { calls.clear(); }

 private:
  // The scripted instrument behind the trace.
  class Script : public Controller {
   public:
    explicit Script(RecordingController& owner) : owner_(owner) {}
    int32_t RSPortOpen(const char*) override { return owner_.openResult; }
    void RSBuffClr(int32_t) override {}
    void RSPortClose(int32_t) override {}
    int32_t GetWaitTime(int32_t) override { return owner_.waitTimeResult; }
    void PortDataSet(int32_t, int32_t, uint16_t) override {}
    uint16_t DADataSet(int32_t, int32_t, uint16_t portWord, int32_t, int32_t) override {
      return owner_.Advanced(portWord);
    }
    uint32_t ADDataGet(int32_t, int32_t, uint16_t portWord, int32_t channel) override;
    uint16_t SetCH1PSPol(uint8_t positive, int32_t, int32_t, uint16_t portWord) override;
    uint16_t SetCH2PSPol(uint8_t positive, int32_t, int32_t, uint16_t portWord) override;

   private:
    RecordingController& owner_;
  };

  uint16_t Advanced(uint16_t portWord) const;

  // Moves the lines the tracer wrote into `calls`.
  void TakeTracedLines();

  Script script_{*this};
  std::ostringstream trace_;
  TracingController tracer_{script_, trace_};
};

}  // namespace semitest::testing
