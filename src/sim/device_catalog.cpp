#include "sim/device_catalog.h"

#include <array>
#include <cstddef>

#include "link/core/comma_list.h"
#include "link/core/number_text.h"
#include "sim/junction_physics.h"

namespace semitest {

namespace sim {
namespace {

constexpr double kShortOhms = 1e-3;

constexpr DiodeParameters kSmallDiode{1.0e-9, 1.752, 0.568};
constexpr DiodeParameters kPowerDiode{5.0e-9, 1.9, 0.05};
// A series resistance large enough to read: about 50 voltage counts at 12.5 mA.
constexpr DiodeParameters kResistiveDiode{1.0e-9, 1.752, 20.0};
constexpr BipolarParameters kNpn{1.0e-14, 180, 4, 75};
constexpr BipolarParameters kPnp{1.0e-14, 150, 4, 60};
// Depletion-mode FETs, pinched off a few volts below zero gate voltage.
constexpr FetParameters kPowerFet{-3.0, 2.0e-3, 0.01, 1e-11, 1e-10};
constexpr FetParameters kSmallFet{-2.8, 1.02e-3, 0.02, 1e-11, 1e-10};

enum class Terminal { kCH1, kCH2 };

TerminalCurrents OnTerminal(Terminal terminal, double current) {
  return terminal == Terminal::kCH1 ? TerminalCurrents{current, 0} : TerminalCurrents{0, current};
}

double VoltsOf(Terminal terminal, double ch1Volts, double ch2Volts) {
  return terminal == Terminal::kCH1 ? ch1Volts : ch2Volts;
}

class OpenOutputs final : public Device {
 public:
  TerminalCurrents Currents(double, double) const override { return {}; }
  Coupling coupling() const override { return Coupling::kNone; }
};

class ShortedOutputs final : public Device {
 public:
  TerminalCurrents Currents(double ch1Volts, double ch2Volts) const override {
    return {ch1Volts / kShortOhms, ch2Volts / kShortOhms};
  }
  Coupling coupling() const override { return Coupling::kNone; }
};

class Resistor final : public Device {
 public:
  Resistor(Terminal terminal, double ohms) : terminal_(terminal), ohms_(ohms) {}
  TerminalCurrents Currents(double ch1Volts, double ch2Volts) const override {
    return OnTerminal(terminal_, VoltsOf(terminal_, ch1Volts, ch2Volts) / ohms_);
  }
  Coupling coupling() const override { return Coupling::kNone; }

 private:
  Terminal terminal_;
  double ohms_;
};

// Anode on the channel, cathode on ground.
class Diode final : public Device {
 public:
  Diode(Terminal terminal, DiodeParameters parameters)
      : terminal_(terminal), parameters_(parameters) {}
  TerminalCurrents Currents(double ch1Volts, double ch2Volts) const override {
    return OnTerminal(terminal_, DiodeCurrent(parameters_, VoltsOf(terminal_, ch1Volts, ch2Volts)));
  }
  Coupling coupling() const override { return Coupling::kNone; }

 private:
  Terminal terminal_;
  DiodeParameters parameters_;
};

// CH1 = collector, CH2 = base, emitter on ground. A PNP is the NPN with every
// voltage and current reversed.
class Bipolar final : public Device {
 public:
  Bipolar(BipolarParameters parameters, double sign) : parameters_(parameters), sign_(sign) {}
  TerminalCurrents Currents(double ch1Volts, double ch2Volts) const override {
    const BipolarCurrents c = NpnCurrents(parameters_, sign_ * ch1Volts, sign_ * ch2Volts);
    return {sign_ * c.collector, sign_ * c.base};
  }
  Coupling coupling() const override { return Coupling::kMutual; }

 private:
  BipolarParameters parameters_;
  double sign_;
};

// Source on ground; the drain on one channel and the gate on the other. A
// P-channel FET is the N-channel one with every voltage and current reversed.
class FieldEffect final : public Device {
 public:
  FieldEffect(FetParameters parameters, double sign, Terminal drain)
      : parameters_(parameters), sign_(sign), drain_(drain) {}
  TerminalCurrents Currents(double ch1Volts, double ch2Volts) const override {
    const bool drainOnCH1 = drain_ == Terminal::kCH1;
    const double drainVolts = drainOnCH1 ? ch1Volts : ch2Volts;
    const double gateVolts = drainOnCH1 ? ch2Volts : ch1Volts;
    const FetCurrents c = NFetCurrents(parameters_, sign_ * drainVolts, sign_ * gateVolts);
    const double drain = sign_ * c.drain;
    const double gate = sign_ * c.gate;
    return drainOnCH1 ? TerminalCurrents{drain, gate} : TerminalCurrents{gate, drain};
  }
  Coupling coupling() const override {
    return drain_ == Terminal::kCH1 ? Coupling::kCH1DependsOnCH2 : Coupling::kCH2DependsOnCH1;
  }

 private:
  FetParameters parameters_;
  double sign_;
  Terminal drain_;
};

struct CatalogEntry {
  const char* name;
  const char* caption;
  std::unique_ptr<Device> (*make)();
};

const std::array<CatalogEntry, 14> kCatalog{{
    {"open", "Nothing connected",
     []() -> std::unique_ptr<Device> { return std::make_unique<OpenOutputs>(); }},
    {"short", "Both outputs shorted to ground",
     []() -> std::unique_ptr<Device> { return std::make_unique<ShortedOutputs>(); }},
    {"resistor-1k-ch1", "1 kΩ resistor on CH1",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Resistor>(Terminal::kCH1, 1000.0);
     }},
    {"resistor-1k-ch2", "1 kΩ resistor on CH2",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Resistor>(Terminal::kCH2, 1000.0);
     }},
    {"diode-ch2", "Silicon diode on CH2",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Diode>(Terminal::kCH2, kSmallDiode);
     }},
    {"diode-ch1", "Silicon diode on CH1",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Diode>(Terminal::kCH1, kSmallDiode);
     }},
    {"power-diode-ch1", "Power diode (1 A) on CH1",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Diode>(Terminal::kCH1, kPowerDiode);
     }},
    {"npn", "NPN transistor (CH1=C, CH2=B)",
     []() -> std::unique_ptr<Device> { return std::make_unique<Bipolar>(kNpn, 1.0); }},
    {"pnp", "PNP transistor (CH1=C, CH2=B)",
     []() -> std::unique_ptr<Device> { return std::make_unique<Bipolar>(kPnp, -1.0); }},
    {"nfet-power", "N-channel power FET (CH1=D, CH2=G)",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<FieldEffect>(kPowerFet, 1.0, Terminal::kCH1);
     }},
    {"pfet-power", "P-channel power FET (CH1=D, CH2=G)",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<FieldEffect>(kPowerFet, -1.0, Terminal::kCH1);
     }},
    {"nfet-small", "N-channel small FET (CH1=G, CH2=D)",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<FieldEffect>(kSmallFet, 1.0, Terminal::kCH2);
     }},
    {"pfet-small", "P-channel small FET (CH1=G, CH2=D)",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<FieldEffect>(kSmallFet, -1.0, Terminal::kCH2);
     }},
    {"diode-rs", "Silicon diode with 20 Ω series resistance on CH2",
     []() -> std::unique_ptr<Device> {
       return std::make_unique<Diode>(Terminal::kCH2, kResistiveDiode);
     }},
}};

const CatalogEntry* FindEntry(std::string_view name) {
  for (const CatalogEntry& entry : kCatalog) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<Device> MakeDevice(std::string_view name) {
  const CatalogEntry* entry = FindEntry(name);
  return entry ? entry->make() : nullptr;
}

std::optional<DiodeParameters> DiodeParametersOf(std::string_view name) {
  if (name == "diode-ch1" || name == "diode-ch2") return kSmallDiode;
  if (name == "power-diode-ch1") return kPowerDiode;
  if (name == "diode-rs") return kResistiveDiode;
  return std::nullopt;
}

std::optional<BipolarParameters> BipolarParametersOf(std::string_view name) {
  if (name == "npn") return kNpn;
  if (name == "pnp") return kPnp;
  return std::nullopt;
}

std::optional<FetParameters> FetParametersOf(std::string_view name) {
  if (name == "nfet-power" || name == "pfet-power") return kPowerFet;
  if (name == "nfet-small" || name == "pfet-small") return kSmallFet;
  return std::nullopt;
}

}  // namespace sim

std::vector<std::string> SimulatedDeviceNames() {
  std::vector<std::string> names;
  for (const sim::CatalogEntry& entry : sim::kCatalog) names.emplace_back(entry.name);
  return names;
}

std::string DeviceCaption(std::string_view name) {
  const sim::CatalogEntry* entry = sim::FindEntry(name);
  return entry ? entry->caption : "";
}

std::string DeviceForDeviceType(int menuIndex) {
  static constexpr std::array<const char*, 6> kByMenuIndex{
      "diode-ch2", "diode-ch2", "power-diode-ch1", "npn", "nfet-power", "nfet-small"};
  if (menuIndex < 0 || menuIndex >= static_cast<int>(kByMenuIndex.size())) return "";
  return kByMenuIndex[static_cast<std::size_t>(menuIndex)];
}

std::string DeviceForRun(int menuIndex, std::string_view endText) {
  // The transistor and the two FETs, in menu order from 3.
  static constexpr std::array<const char*, 3> kReversed{"pnp", "pfet-power", "pfet-small"};
  constexpr int kFirstReversible = 3;
  const int reversible = menuIndex - kFirstReversible;
  if (reversible < 0 || reversible >= static_cast<int>(kReversed.size()))
    return DeviceForDeviceType(menuIndex);
  try {
    if (ParseFloatText(endText) < 0) return kReversed[static_cast<std::size_t>(reversible)];
  } catch (const ConversionError&) {
    // START reports the text; until then the usual device stays attached.
  }
  return DeviceForDeviceType(menuIndex);
}

std::string UnknownDeviceMessage(std::string_view name) {
  return "unknown simulated device \"" + std::string(name) +
         "\"; known devices: " + CommaList(SimulatedDeviceNames());
}

}  // namespace semitest
