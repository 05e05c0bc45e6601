#include "recording_controller.h"

#include <cstdio>

namespace semitest::testing {
namespace {

std::string Word(uint16_t w) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(w));
  return buffer;
}

std::string Long(uint32_t w) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(w));
  return buffer;
}

}  // namespace

int32_t RecordingController::RSPortOpen(const char* portName) {
  calls.push_back(std::string("RSPortOpen ") + portName + " -> " + std::to_string(openResult));
  return openResult;
}

void RecordingController::RSBuffClr(int32_t handle) {
  calls.push_back("RSBuffClr " + std::to_string(handle));
}

void RecordingController::RSPortClose(int32_t handle) {
  calls.push_back("RSPortClose " + std::to_string(handle));
}

int32_t RecordingController::GetWaitTime(int32_t value) {
  calls.push_back("GetWaitTime " + std::to_string(value) + " -> " + std::to_string(waitTimeResult));
  return waitTimeResult;
}

void RecordingController::PortDataSet(int32_t handle, int32_t wait, uint16_t portWord) {
  calls.push_back("PortDataSet " + std::to_string(handle) + " " + std::to_string(wait) + " " +
                  Word(portWord));
}

uint16_t RecordingController::DADataSet(int32_t handle, int32_t wait, uint16_t portWord,
                                        int32_t code, int32_t channel) {
  calls.push_back("DADataSet " + std::to_string(handle) + " " + std::to_string(wait) + " " +
                  Word(portWord) + " " + std::to_string(code) + " " + std::to_string(channel) +
                  " -> " + Word(portWord));
  return portWord;
}

uint32_t RecordingController::ADDataGet(int32_t handle, int32_t wait, uint16_t portWord,
                                        int32_t channel) {
  int16_t reading = 0;
  auto& queue = readings[channel];
  if (!queue.empty()) {
    reading = queue.front();
    queue.pop_front();
  }
  const uint32_t result = (static_cast<uint32_t>(portWord) << 16) | static_cast<uint16_t>(reading);
  calls.push_back("ADDataGet " + std::to_string(handle) + " " + std::to_string(wait) + " " +
                  Word(portWord) + " " + std::to_string(channel) + " -> " + Long(result));
  return result;
}

uint16_t RecordingController::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                          uint16_t portWord) {
  uint16_t result = portWord;
  if (applyPolarityBits)
    result = static_cast<uint16_t>(positive ? (portWord | 0x40) : (portWord & ~0x40));
  calls.push_back("SetCH1PSPol " + std::to_string(positive) + " " + std::to_string(handle) + " " +
                  std::to_string(wait) + " " + Word(portWord) + " -> " + Word(result));
  return result;
}

uint16_t RecordingController::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t wait,
                                          uint16_t portWord) {
  uint16_t result = portWord;
  if (applyPolarityBits)
    result = static_cast<uint16_t>(positive ? (portWord | 0x80) : (portWord & ~0x80));
  calls.push_back("SetCH2PSPol " + std::to_string(positive) + " " + std::to_string(handle) + " " +
                  std::to_string(wait) + " " + Word(portWord) + " -> " + Word(result));
  return result;
}

std::vector<std::string> RecordingController::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& call : calls)
    if (call.rfind(prefix, 0) == 0) out.push_back(call);
  return out;
}

}  // namespace semitest::testing
