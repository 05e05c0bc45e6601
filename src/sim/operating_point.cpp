#include "sim/operating_point.h"

namespace semitest::sim {

OperatingPoint SolveOperatingPoint(const Device& device, const ChannelDrive& ch1,
                                   const ChannelDrive& ch2) {
  auto solveCH1 = [&](double ch2Volts) {
    return SolveChannel(ch1, [&](double v) { return device.Currents(v, ch2Volts).ch1; });
  };
  auto solveCH2 = [&](double ch1Volts) {
    return SolveChannel(ch2, [&](double v) { return device.Currents(ch1Volts, v).ch2; });
  };
  OperatingPoint point;
  switch (device.coupling()) {
    case Coupling::kNone:
      point.ch1 = solveCH1(0);
      point.ch2 = solveCH2(0);
      break;
    case Coupling::kCH1DependsOnCH2:
      point.ch2 = solveCH2(0);
      point.ch1 = solveCH1(point.ch2.volts);
      break;
    case Coupling::kCH2DependsOnCH1:
      point.ch1 = solveCH1(0);
      point.ch2 = solveCH2(point.ch1.volts);
      break;
    case Coupling::kMutual:
      // CH1 settles for every CH2 voltage tried; the CH2 current along that
      // path still rises with the CH2 voltage for a passive device, so the
      // outer search stays bracketed.
      point.ch2 =
          SolveChannel(ch2, [&](double v) { return device.Currents(solveCH1(v).volts, v).ch2; });
      point.ch1 = solveCH1(point.ch2.volts);
      break;
  }
  return point;
}

}  // namespace semitest::sim
