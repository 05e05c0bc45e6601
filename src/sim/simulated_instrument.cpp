#include "sim/simulated_instrument.h"

#include <algorithm>
#include <cmath>

#include "link/core/control_word.h"
#include "sim/adc_counts.h"
#include "sim/imperfections.h"
#include "sim/output_ranges.h"

namespace semitest {

namespace {

constexpr std::array<std::string_view, 4> kPortNames{"COM1", "COM2", "COM3", "COM4"};
constexpr int32_t kDacFullScaleCode = 4096;
constexpr double kDacFullScaleVolts = 10.0;
constexpr double kCountsAtFullScaleCurrent = 2000.0;
constexpr double kVoltsPerThousandCounts = 5.1;

// The supply whose current or voltage an ADC channel reads; nullptr for none.
const SupplyChannel* SupplyOfAdc(int32_t adChannel) {
  for (const SupplyChannel* channel : kSupplies) {
    if (adChannel == channel->currentAdc || adChannel == channel->voltageAdc) return channel;
  }
  return nullptr;
}

bool IsDacChannel(int32_t channel) {
  return channel >= 0 && channel <= 3;
}

uint64_t Mix(uint64_t key, uint64_t value) {
  constexpr uint64_t kFnvPrime = 0x100000001B3ull;
  return (key ^ value) * kFnvPrime;
}

}  // namespace

SimulatedInstrument::SimulatedInstrument() : SimulatedInstrument(Options{}) {}

SimulatedInstrument::SimulatedInstrument(Options options) : options_(options) {
  SetDevice(DeviceForDeviceType(0));
}

std::vector<std::string> SimulatedInstrument::DeviceNames() {
  return SimulatedDeviceNames();
}

bool SimulatedInstrument::SetDevice(std::string_view name) {
  std::unique_ptr<sim::Device> device = sim::MakeDevice(name);
  if (!device) return false;
  device_ = std::move(device);
  deviceName_ = std::string(name);
  stale_ = true;
  return true;
}

void SimulatedInstrument::SetPortUnavailable(std::string_view portName, bool unavailable) {
  if (unavailable) {
    unavailablePorts_.emplace(portName);
  } else if (auto it = unavailablePorts_.find(portName); it != unavailablePorts_.end()) {
    unavailablePorts_.erase(it);
  }
}

void SimulatedInstrument::SetOffsetsAndGainErrors(bool on) {
  options_.offsetsAndGainErrors = on;
  stale_ = true;
}

void SimulatedInstrument::SetReadingNoise(double counts, uint32_t seed) {
  options_.readingNoiseCounts = counts;
  options_.seed = seed;
  readingsTaken_ = 0;
}

int32_t SimulatedInstrument::RSPortOpen(const char* portName) {
  if (portName == nullptr) return -1;
  const std::string_view name(portName);
  if (std::find(kPortNames.begin(), kPortNames.end(), name) == kPortNames.end()) return -1;
  if (unavailablePorts_.contains(name)) return -1;
  const int32_t handle = nextHandle_++;
  openHandles_.insert(handle);
  return handle;
}

void SimulatedInstrument::RSBuffClr(int32_t) {}

void SimulatedInstrument::RSPortClose(int32_t handle) {
  openHandles_.erase(handle);
}

int32_t SimulatedInstrument::GetWaitTime(int32_t value) {
  return value;
}

void SimulatedInstrument::PortDataSet(int32_t handle, int32_t, uint16_t portWord) {
  if (IsOpen(handle)) ApplyPortWord(portWord);
}

uint16_t SimulatedInstrument::DADataSet(int32_t handle, int32_t, uint16_t portWord, int32_t code,
                                        int32_t channel) {
  if (!IsOpen(handle)) return portWord;
  ApplyPortWord(portWord);
  if (IsDacChannel(channel)) {
    const int32_t clamped = std::clamp(code, 0, kDacFullScaleCode);
    if (dacCodes_[static_cast<size_t>(channel)] != clamped) {
      dacCodes_[static_cast<size_t>(channel)] = clamped;
      stale_ = true;
    }
  }
  return portWord;
}

uint32_t SimulatedInstrument::ADDataGet(int32_t handle, int32_t, uint16_t portWord,
                                        int32_t channel) {
  uint16_t reading = 0;
  if (IsOpen(handle)) {
    ApplyPortWord(portWord);
    reading = static_cast<uint16_t>(Reading(channel));
    ++readingsTaken_;
  }
  return (uint32_t{portWord} << 16) | reading;
}

uint16_t SimulatedInstrument::SetCH1PSPol(uint8_t positive, int32_t handle, int32_t,
                                          uint16_t portWord) {
  return SetPolarity(kCH1, positive, handle, portWord);
}

uint16_t SimulatedInstrument::SetCH2PSPol(uint8_t positive, int32_t handle, int32_t,
                                          uint16_t portWord) {
  return SetPolarity(kCH2, positive, handle, portWord);
}

uint16_t SimulatedInstrument::SetPolarity(const SupplyChannel& channel, uint8_t positive,
                                          int32_t handle, uint16_t portWord) {
  if (!IsOpen(handle)) return portWord;
  const uint16_t word = control_word::WithBit(portWord, channel.positiveBit, positive);
  ApplyPortWord(word);
  return word;
}

void SimulatedInstrument::ApplyPortWord(uint16_t portWord) {
  constexpr uint16_t kOutputBits = control_word::kCH1RangeMask | control_word::kCH2RangeMask |
                                   control_word::kCH2PositiveBit | control_word::kCH1PositiveBit;
  if ((portWord & kOutputBits) != (appliedWord_ & kOutputBits)) stale_ = true;
  appliedWord_ = portWord;
}

int32_t SimulatedInstrument::DacCode(int32_t dacChannel) const {
  return IsDacChannel(dacChannel) ? dacCodes_[static_cast<size_t>(dacChannel)] : 0;
}

sim::ChannelDrive SimulatedInstrument::DriveOf(const SupplyChannel& channel) const {
  const bool positive = appliedWord_ & channel.positiveBit;
  const double fullScale =
      sim::FullScaleAmps(channel, sim::RangeIndexOfWord(channel, appliedWord_));
  const double voltageFraction =
      static_cast<double>(DacCode(channel.voltageDac)) / kDacFullScaleCode;
  const double currentFraction =
      static_cast<double>(DacCode(channel.currentDac)) / kDacFullScaleCode;
  sim::ChannelDrive drive{(positive ? 1.0 : -1.0) * voltageFraction * kDacFullScaleVolts,
                          currentFraction * fullScale};
  if (options_.offsetsAndGainErrors) {
    const sim::DacErrors errors = sim::DacErrorsOfChannel(channel.number);
    drive.volts = drive.volts * (1 + errors.voltageGain) + errors.voltageOffset;
    drive.limitAmps *= 1 + errors.currentGain;
  }
  return drive;
}

const sim::OperatingPoint& SimulatedInstrument::Solved() const {
  if (stale_) {
    solved_ = sim::SolveOperatingPoint(*device_, DriveOf(kCH1), DriveOf(kCH2));
    stale_ = false;
  }
  return solved_;
}

SimulatedInstrument::ChannelState SimulatedInstrument::Channel(int channelNumber) const {
  return StateOf(channelNumber == kCH1.number ? kCH1 : kCH2);
}

SimulatedInstrument::ChannelState SimulatedInstrument::StateOf(const SupplyChannel& channel) const {
  const sim::ChannelDrive drive = DriveOf(channel);
  const sim::ChannelPoint& point = channel.number == kCH1.number ? Solved().ch1 : Solved().ch2;
  ChannelState state;
  state.positive = appliedWord_ & channel.positiveBit;
  state.rangeIndex = sim::RangeIndexOfWord(channel, appliedWord_);
  state.fullScaleAmps = sim::FullScaleAmps(channel, state.rangeIndex);
  state.setVolts = drive.volts;
  state.limitAmps = drive.limitAmps;
  state.volts = point.volts;
  state.amps = point.amps;
  state.currentLimited = point.currentLimited;
  return state;
}

int16_t SimulatedInstrument::Reading(int32_t adChannel) const {
  const SupplyChannel* channel = SupplyOfAdc(adChannel);
  if (channel == nullptr) return 0;
  const ChannelState state = StateOf(*channel);
  double counts = adChannel == channel->currentAdc
                      ? state.amps / state.fullScaleAmps * kCountsAtFullScaleCurrent
                      : state.volts / kVoltsPerThousandCounts * 1000.0;
  if (options_.offsetsAndGainErrors) {
    const sim::AdcErrors errors = sim::AdcErrorsOf(adChannel);
    counts = counts * (1 + errors.gain) + errors.offsetCounts;
  }
  if (options_.noise) {
    counts += sim::kNoiseSigmaCounts * sim::NoiseCounts(options_.seed, StateKey(), adChannel);
  }
  if (options_.readingNoiseCounts > 0) {
    counts +=
        options_.readingNoiseCounts * sim::NoiseCounts(options_.seed, readingsTaken_, adChannel);
  }
  return sim::AdcCount(counts);
}

uint64_t SimulatedInstrument::StateKey() const {
  uint64_t key = 0xCBF29CE484222325ull;
  for (const int32_t code : dacCodes_) key = Mix(key, static_cast<uint32_t>(code));
  key = Mix(key, appliedWord_ & 0xFFC0u);
  for (const char c : deviceName_) key = Mix(key, static_cast<unsigned char>(c));
  return key;
}

}  // namespace semitest
