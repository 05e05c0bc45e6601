#include "sim/junction_physics.h"

#include <algorithm>
#include <cmath>

namespace semitest::sim {

namespace {

constexpr double kExpKnee = 80.0;

// Forward drain current of an N-channel FET with Vds >= 0.
double ForwardDrainCurrent(const FetParameters& fet, double vds, double vgs) {
  const double overdrive = vgs - fet.thresholdVolts;
  if (overdrive <= 0) return 0;
  const double modulation = 1 + fet.lengthModulation * vds;
  if (vds < overdrive) {
    return fet.transconductance * (2 * overdrive * vds - vds * vds) * modulation;
  }
  return fet.transconductance * overdrive * overdrive * modulation;
}

}  // namespace

double LimitedExp(double x) {
  if (x <= kExpKnee) return std::exp(x);
  static const double kneeValue = std::exp(kExpKnee);
  return kneeValue * (1 + (x - kExpKnee));
}

double WrightOmega(double x) {
  double w = x > 1 ? x - std::log(x) : std::log1p(std::exp(x));
  if (w <= 0) return 0;  // e^x underflows: no current beyond -Is
  for (int i = 0; i < 50; ++i) {
    const double step = (w + std::log(w) - x) * w / (1 + w);
    const double next = std::max(w - step, w / 16);
    if (std::fabs(next - w) <= 1e-15 * w) return next;
    w = next;
  }
  return w;
}

double DiodeCurrent(const DiodeParameters& diode, double volts) {
  const double nvt = diode.emission * kThermalVolts;
  if (diode.seriesOhms <= 0) return diode.saturationAmps * (LimitedExp(volts / nvt) - 1);
  const double isRs = diode.saturationAmps * diode.seriesOhms;
  const double x = std::log(isRs / nvt) + (volts + isRs) / nvt;
  return nvt / diode.seriesOhms * WrightOmega(x) - diode.saturationAmps;
}

BipolarCurrents NpnCurrents(const BipolarParameters& transistor, double collectorVolts,
                            double baseVolts) {
  const double is = transistor.saturationAmps;
  const double baseEmitter = LimitedExp(baseVolts / kThermalVolts);
  const double baseCollector = LimitedExp((baseVolts - collectorVolts) / kThermalVolts);
  const double early = 1 + std::max(collectorVolts, 0.0) / transistor.earlyVolts;
  const double transport = is * (baseEmitter - baseCollector) * early;
  const double reverseBase = is / transistor.reverseBeta * (baseCollector - 1);
  const double forwardBase = is / transistor.forwardBeta * (baseEmitter - 1);
  return {transport - reverseBase, forwardBase + reverseBase};
}

FetCurrents NFetCurrents(const FetParameters& fet, double drainVolts, double gateVolts) {
  const double channel = drainVolts >= 0
                             ? ForwardDrainCurrent(fet, drainVolts, gateVolts)
                             : -ForwardDrainCurrent(fet, -drainVolts, gateVolts - drainVolts);
  return {channel + fet.offLeakSiemens * drainVolts, fet.gateLeakSiemens * gateVolts};
}

}  // namespace semitest::sim
