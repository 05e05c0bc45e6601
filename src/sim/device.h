#pragma once

namespace semitest::sim {

// Currents flowing from each channel's terminal into the device, in amperes.
struct TerminalCurrents {
  double ch1 = 0;
  double ch2 = 0;
};

// Which terminal currents depend on which terminal voltages; lets the
// operating-point solver take the cheapest exact route.
enum class Coupling {
  kNone,             // each current depends on its own terminal only
  kCH1DependsOnCH2,  // the CH2 current depends on CH2 alone
  kCH2DependsOnCH1,  // the CH1 current depends on CH1 alone
  kMutual,
};

// A device under test between the CH1 and CH2 terminals and ground. Each
// terminal current rises with its own terminal voltage (a passive device).
class Device {
 public:
  virtual ~Device() = default;
  virtual TerminalCurrents Currents(double ch1Volts, double ch2Volts) const = 0;
  virtual Coupling coupling() const = 0;
};

}  // namespace semitest::sim
