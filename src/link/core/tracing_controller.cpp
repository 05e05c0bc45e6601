#include "link/core/tracing_controller.h"

#include <algorithm>
#include <cstdio>

namespace semitest {
namespace {

// One trace line, built in a fixed buffer and written in one piece.
class TraceLine {
 public:
  explicit TraceLine(const char* operation) { Append("%s", operation); }

  TraceLine& Int(long long value) { return Append(" %lld", value); }
  TraceLine& Word(uint16_t word) { return Append(" 0x%04X", static_cast<unsigned>(word)); }
  TraceLine& Text(const char* text) { return Append(" %s", text ? text : ""); }
  TraceLine& Result() { return Append("%s", " ->"); }
  TraceLine& LongWord(uint32_t word) {
    return Append(" 0x%08lX", static_cast<unsigned long>(word));
  }

  void WriteTo(std::ostream& out) {
    buffer_[length_++] = '\n';
    out.write(buffer_, static_cast<std::streamsize>(length_));
    out.flush();
  }

 private:
  template <typename... Args>
  TraceLine& Append(const char* format, Args... args) {
    const size_t room = sizeof buffer_ - 1 - length_;  // keep one byte for the newline
    const int written = std::snprintf(buffer_ + length_, room + 1, format, args...);
    if (written > 0) length_ += std::min(static_cast<size_t>(written), room);
    return *this;
  }

  char buffer_[256];
  size_t length_ = 0;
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
