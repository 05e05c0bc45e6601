#include "link/core/tracing_controller.h"

#include <cstdio>
#include <string>

namespace semitest {
namespace {

// One trace line, built in full (a port name of any length keeps its result)
// and written in one piece.
class TraceLine {
 public:
  explicit TraceLine(const char* operation) : line_(operation) {}

  TraceLine& Int(long long value) {
    line_ += ' ';
    line_ += std::to_string(value);
    return *this;
  }
  TraceLine& Word(uint16_t word) { return Hex(word, 4); }
  TraceLine& LongWord(uint32_t word) { return Hex(word, 8); }
  TraceLine& Text(const char* text) {
    line_ += ' ';
    if (text) line_ += text;
    return *this;
  }
  TraceLine& Result() {
    line_ += " ->";
    return *this;
  }

  void WriteTo(std::ostream& out) {
    line_ += '\n';
    out.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    out.flush();
  }

 private:
  TraceLine& Hex(uint32_t value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " 0x%0*lX", digits, static_cast<unsigned long>(value));
    line_ += buffer;
    return *this;
  }

  std::string line_;
};

}  // namespace

int32_t TracingController::RSPortOpen(const char* portName) {
  const int32_t handle = inner_.RSPortOpen(portName);
  TraceLine("RSPortOpen").Text(portName).Result().Int(handle).WriteTo(out_);
  return handle;
}

void TracingController::RSBuffClr(int32_t handle) {
  inner_.RSBuffClr(handle);
  TraceLine("RSBuffClr").Int(handle).WriteTo(out_);
}

void TracingController::RSPortClose(int32_t handle) {
  inner_.RSPortClose(handle);
  TraceLine("RSPortClose").Int(handle).WriteTo(out_);
}

int32_t TracingController::GetWaitTime(int32_t value) {
  const int32_t wait = inner_.GetWaitTime(value);
  TraceLine("GetWaitTime").Int(value).Result().Int(wait).WriteTo(out_);
  return wait;
}

void TracingController::PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  inner_.PortDataSet(handle, wait, portWord);
  TraceLine("PortDataSet").Int(handle).Int(wait).Word(portWord).WriteTo(out_);
}

uint16_t TracingController::DADataSet(int32_t handle, int32_t wait, uint16_t portWord, int32_t code,
                                      int32_t channel) {
  const uint16_t word = inner_.DADataSet(handle, wait, portWord, code, channel);
  TraceLine("DADataSet")
      .Int(handle)
      .Int(wait)
      .Word(portWord)
      .Int(code)
      .Int(channel)
      .Result()
      .Word(word)
      .WriteTo(out_);
  return word;
}

uint32_t TracingController::ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                      int32_t channel) {
  const uint32_t result = inner_.ADDataGet(handle, wait, portWord, channel);
  TraceLine("ADDataGet")
      .Int(handle)
      .Int(wait)
      .Word(portWord)
      .Int(channel)
      .Result()
      .LongWord(result)
      .WriteTo(out_);
  return result;
}

uint16_t TracingController::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                        uint16_t portWord) {
  const uint16_t word = inner_.SetCH1PSPol(positive, handle, wait, portWord);
  TraceLine("SetCH1PSPol")
      .Int(positive)
      .Int(handle)
      .Int(wait)
      .Word(portWord)
      .Result()
      .Word(word)
      .WriteTo(out_);
  return word;
}

uint16_t TracingController::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                        uint16_t portWord) {
  const uint16_t word = inner_.SetCH2PSPol(positive, handle, wait, portWord);
  TraceLine("SetCH2PSPol")
      .Int(positive)
      .Int(handle)
      .Int(wait)
      .Word(portWord)
      .Result()
      .Word(word)
      .WriteTo(out_);
  return word;
}

}  // namespace semitest
