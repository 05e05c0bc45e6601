#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "link/core/controller.h"
#include "link/core/supply_channel.h"
#include "sim/device.h"
#include "sim/device_catalog.h"
#include "sim/instrument_choice.h"
#include "sim/operating_point.h"

namespace semitest {

// The instrument in software: two current-limited voltage supplies driving a
// chosen device, reached through the controller calls as the hardware is.
//
// - "COM1" to "COM4" open, each open giving a new handle >= 1; any other
//   name, or a port marked unavailable, gives -1.
// - Every call that takes the port word first applies it to the digital
//   outputs (ranges, polarity relays) and returns it with bits 5-0 untouched.
//   SetCH1PSPol/SetCH2PSPol switch the relay and return the word with its
//   polarity bit to match.
// - DAC codes outside 0..4096 are clamped to that range. A CH2 range code no
//   range uses leaves the CH2 supply on its 12.5 mA range.
// - A current limit holds the magnitude of the current in both directions.
// - Calls with a closed or unknown handle change nothing and return the word
//   passed in (ADDataGet reads 0).
// A new instrument measures "diode-ch2" with every output at zero and both
// relays negative (the state of an all-zero port word).
class SimulatedInstrument : public Controller {
 public:
  struct Options {
    bool offsetsAndGainErrors = false;  // small fixed offsets/gain errors of the ADCs/DACs
    // Reproducible noise from a fixed seed: a function of the seed and the
    // instrument state, so reading the same state twice gives the same count.
    bool noise = false;
    uint32_t seed = 1;
    // Noise drawn afresh for every reading (standard deviation in counts; 0
    // for none) from a generator started at `seed`: repeated readings of one
    // state differ, and a run is reproducible from its seed.
    double readingNoiseCounts = 0;
  };

  // One supply as the device sees it.
  struct ChannelState {
    bool positive = false;        // polarity relay
    int rangeIndex = 0;           // CH2: -1 when the word selects no range
    double fullScaleAmps = 0;     // of the range in force
    double setVolts = 0;          // signed, from the voltage DAC and the relay
    double limitAmps = 0;         // magnitude, from the current DAC and the range
    double volts = 0;             // terminal voltage
    double amps = 0;              // terminal current into the device
    bool currentLimited = false;  // the limit, not the set voltage, holds
  };

  SimulatedInstrument();
  explicit SimulatedInstrument(Options options);

  static std::vector<std::string> DeviceNames();  // every device, in menu order
  bool SetDevice(std::string_view name);          // false (and no change) for an unknown name
  const std::string& DeviceName() const { return deviceName_; }
  void SetPortUnavailable(std::string_view portName, bool unavailable);
  // The fixed offsets and gain errors of the DACs and ADCs, on or off.
  void SetOffsetsAndGainErrors(bool on);
  // Noise of standard deviation `counts` on every reading, drawn from a
  // generator started at `seed`; 0 turns it off.
  void SetReadingNoise(double counts, uint32_t seed);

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

  // Inspection.
  bool IsOpen(int32_t handle) const { return openHandles_.contains(handle); }
  ChannelState Channel(int channelNumber) const;  // 1 or 2
  int32_t DacCode(int32_t dacChannel) const;      // 0..3; 0 for other channels
  uint16_t AppliedPortWord() const { return appliedWord_; }
  const Options& options() const { return options_; }

 private:
  void ApplyPortWord(uint16_t portWord);
  uint16_t SetPolarity(const SupplyChannel& channel, uint8_t positive, int32_t handle,
                       uint16_t portWord);
  const sim::OperatingPoint& Solved() const;
  sim::ChannelDrive DriveOf(const SupplyChannel& channel) const;
  ChannelState StateOf(const SupplyChannel& channel) const;
  int16_t Reading(int32_t adChannel) const;
  uint64_t StateKey() const;

  Options options_;
  std::string deviceName_;
  std::unique_ptr<sim::Device> device_;
  std::set<std::string, std::less<>> unavailablePorts_;
  std::set<int32_t> openHandles_;
  int32_t nextHandle_ = 1;

  uint16_t appliedWord_ = 0;
  std::array<int32_t, 4> dacCodes_{};
  mutable bool stale_ = true;
  mutable sim::OperatingPoint solved_;
  uint64_t readingsTaken_ = 0;  // the reading-noise generator's position
};

}  // namespace semitest
