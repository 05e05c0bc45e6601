#pragma once

namespace semitest::sim {

// Thermal voltage kT/q at 25 °C.
inline constexpr double kThermalVolts = 0.025693;

// exp(x), continued as a straight line above x = 80 so that junction currents
// stay finite and rising at any voltage the solver may try.
double LimitedExp(double x);

// W(e^x): the solution w > 0 of w + ln w = x (the Wright omega function).
double WrightOmega(double x);

struct DiodeParameters {
  double saturationAmps;  // Is
  double emission;        // n
  double seriesOhms;      // Rs
};

// Current of a junction diode with series resistance at terminal voltage
// `volts` (anode positive): the exact solution of
// I = Is (exp((V - I Rs) / (n Vt)) - 1).
double DiodeCurrent(const DiodeParameters& diode, double volts);

struct BipolarParameters {
  double saturationAmps;  // Is
  double forwardBeta;     // βF
  double reverseBeta;     // βR
  double earlyVolts;      // VA
};

struct BipolarCurrents {
  double collector;
  double base;
};

// NPN transistor with the emitter on ground (Ebers-Moll transport model with
// the Early effect in forward operation).
BipolarCurrents NpnCurrents(const BipolarParameters& transistor, double collectorVolts,
                            double baseVolts);

struct FetParameters {
  double thresholdVolts;    // pinch-off; negative for a depletion device
  double transconductance;  // k in I = k (Vgs - Vth)^2, A/V^2
  double lengthModulation;  // λ, 1/V
  double gateLeakSiemens;   // gate-to-channel leakage
  double offLeakSiemens;    // drain-source leakage when cut off
};

struct FetCurrents {
  double drain;
  double gate;
};

// N-channel FET with the source on ground: square law with channel-length
// modulation; drain and source swap roles when the drain goes negative.
FetCurrents NFetCurrents(const FetParameters& fet, double drainVolts, double gateVolts);

}  // namespace semitest::sim
