#include "recording_controller.h"

#include <string>

namespace semitest::testing {
namespace {

uint16_t WithPolarity(uint16_t portWord, uint16_t bit, uint8_t positive) {
  return static_cast<uint16_t>(positive ? (portWord | bit) : (portWord & ~bit));
}

}  // namespace

RecordingController::RecordingController() = default;

uint32_t RecordingController::Script::ADDataGet(int32_t, int32_t, uint16_t portWord,
                                                int32_t channel) {
  int16_t reading = 0;
  auto& queue = owner_.readings[channel];
  if (!queue.empty()) {
    reading = queue.front();
    queue.pop_front();
  }
  return (static_cast<uint32_t>(owner_.Advanced(portWord)) << 16) | static_cast<uint16_t>(reading);
}

uint16_t RecordingController::Script::SetCH1PSPol(uint8_t positive, int32_t, int32_t,
                                                  uint16_t portWord) {
  return owner_.Advanced(owner_.applyPolarityBits ? WithPolarity(portWord, 0x40, positive)
                                                  : portWord);
}

uint16_t RecordingController::Script::SetCH2PSPol(uint8_t positive, int32_t, int32_t,
                                                  uint16_t portWord) {
  return owner_.Advanced(owner_.applyPolarityBits ? WithPolarity(portWord, 0x80, positive)
                                                  : portWord);
}

uint16_t RecordingController::Advanced(uint16_t portWord) const {
  if (!advanceLowBits) return portWord;
  return static_cast<uint16_t>((portWord & ~0x3Fu) | ((portWord + 1u) & 0x3Fu));
}

void RecordingController::TakeTracedLines() {
  std::istringstream lines(trace_.str());
  for (std::string line; std::getline(lines, line);) calls.push_back(line);
  trace_.str("");
}

int32_t RecordingController::RSPortOpen(const char* portName) {
  const int32_t result = tracer_.RSPortOpen(portName);
  TakeTracedLines();
  return result;
}

void RecordingController::RSBuffClr(int32_t handle) {
  tracer_.RSBuffClr(handle);
  TakeTracedLines();
}

void RecordingController::RSPortClose(int32_t handle) {
  tracer_.RSPortClose(handle);
  TakeTracedLines();
}

int32_t RecordingController::GetWaitTime(int32_t value) {
  const int32_t result = tracer_.GetWaitTime(value);
  TakeTracedLines();
  return result;
}

void RecordingController::PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  tracer_.PortDataSet(handle, wait, portWord);
  TakeTracedLines();
}

uint16_t RecordingController::DADataSet(int32_t handle, int32_t wait, uint16_t portWord,
                                        int32_t code, int32_t channel) {
  const uint16_t result = tracer_.DADataSet(handle, wait, portWord, code, channel);
  TakeTracedLines();
  return result;
}

uint32_t RecordingController::ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                        int32_t channel) {
  const uint32_t result = tracer_.ADDataGet(handle, wait, portWord, channel);
  TakeTracedLines();
  return result;
}

uint16_t RecordingController::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                          uint16_t portWord) {
  const uint16_t result = tracer_.SetCH1PSPol(positive, handle, wait, portWord);
  TakeTracedLines();
  return result;
}

uint16_t RecordingController::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                          uint16_t portWord) {
  const uint16_t result = tracer_.SetCH2PSPol(positive, handle, wait, portWord);
  TakeTracedLines();
  return result;
}

std::vector<std::string> RecordingController::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls)
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  return out;
}

}  // namespace semitest::testing
