#include "sim/instrument_choice.h"

#include <charconv>

#include "link/core/comma_list.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

namespace semitest {

namespace {

constexpr std::string_view kSimulator = "sim";
constexpr std::string_view kLibraryPrefix = "lib:";
constexpr std::string_view kSeed = " seed ";
constexpr std::string_view kReadingNoise = " reading-noise ";

std::string KnownDevices() {
  return CommaList(SimulatedDeviceNames());
}

std::nullopt_t Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

}  // namespace

std::optional<InstrumentChoice> ParseInstrumentChoice(std::string_view text, std::string* error) {
  if (text == kSimulator) return InstrumentChoice{};
  if (text.starts_with(kLibraryPrefix)) {
    const std::string_view path = text.substr(kLibraryPrefix.size());
    if (path.empty()) return Fail(error, "no library file after \"lib:\"");
    return InstrumentChoice{"", std::string(path)};
  }
  if (!text.starts_with("sim:")) {
    return Fail(error, "unknown instrument \"" + std::string(text) +
                           "\": use \"sim\", \"sim:DEVICE\" or \"lib:PATH\"");
  }
  const std::string_view device = text.substr(kSimulator.size() + 1);
  if (device.empty()) {
    return Fail(error, "no device after \"sim:\"; known devices: " + KnownDevices());
  }
  if (DeviceCaption(device).empty()) return Fail(error, UnknownDeviceMessage(device));
  return InstrumentChoice{std::string(device), ""};
}

std::string SimulatorDescription(const SimulatedInstrument& instrument) {
  const SimulatedInstrument::Options& settings = instrument.options();
  std::string description =
      "sim:" + instrument.DeviceName() + " seed " + std::to_string(settings.seed) + " noise " +
      (settings.noise ? "on" : "off") + " errors " + (settings.offsetsAndGainErrors ? "on" : "off");
  if (settings.readingNoiseCounts > 0) {
    // The shortest text that reads back as the same number.
    char counts[32];
    const auto end = std::to_chars(counts, counts + sizeof counts, settings.readingNoiseCounts).ptr;
    description += std::string(kReadingNoise) + std::string(counts, end);
  }
  return description;
}

std::optional<ReadingNoise> ReadingNoiseOf(std::string_view description) {
  if (!description.starts_with("sim:")) return std::nullopt;
  ReadingNoise noise;
  const std::size_t seedAt = description.find(kSeed);
  if (seedAt == std::string_view::npos) return std::nullopt;
  const char* seedText = description.data() + seedAt + kSeed.size();
  const char* end = description.data() + description.size();
  if (std::from_chars(seedText, end, noise.seed).ec != std::errc()) return std::nullopt;
  const std::size_t countsAt = description.find(kReadingNoise);
  if (countsAt != std::string_view::npos) {
    const char* countsText = description.data() + countsAt + kReadingNoise.size();
    if (std::from_chars(countsText, end, noise.counts).ec != std::errc()) return std::nullopt;
  }
  return noise;
}

}  // namespace semitest
