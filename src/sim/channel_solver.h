#pragma once

#include <algorithm>
#include <cmath>

#include "sim/root_finding.h"

namespace semitest::sim {

// What one supply is asked to do: hold `volts` while the load draws no more
// than `limitAmps` (a magnitude) in either direction.
struct ChannelDrive {
  double volts = 0;
  double limitAmps = 0;
};

// Where the supply ends up. `amps` is the current the channel delivers into
// the device (negative when the device pushes current back).
struct ChannelPoint {
  double volts = 0;
  double amps = 0;
  bool currentLimited = false;
};

// Terminal voltages never go beyond this while the solver searches; real
// supplies saturate long before.
inline constexpr double kVoltageSearchLimit = 1000.0;
inline constexpr double kVoltageTolerance = 1e-12;

// The operating point of a constant-voltage / current-limited supply driving
// a load whose current rises with its terminal voltage (`currentAt`). The
// supply holds the set voltage unless the load would then draw more than the
// limit; then the current is pinned at the limit, with the sign of the excess,
// and the voltage settles where the load draws exactly that.
template <typename CurrentAt>
ChannelPoint SolveChannel(const ChannelDrive& drive, CurrentAt&& currentAt) {
  const double limit = std::fabs(drive.limitAmps);
  const double atSet = currentAt(drive.volts);
  if (std::fabs(atSet) <= limit) return {drive.volts, atSet, false};

  const double target = atSet > 0 ? limit : -limit;
  auto excess = [&](double v) { return currentAt(v) - target; };
  // The root lies below the set voltage when the load draws too much, above it
  // when it pushes too much back. Passive loads cross at or before 0 V.
  const double direction = atSet > 0 ? -1.0 : 1.0;
  double near = drive.volts;
  double nearExcess = atSet - target;
  double far = direction < 0 ? std::min(0.0, drive.volts) : std::max(0.0, drive.volts);
  if (far == near) far = near + direction;
  double farExcess = excess(far);
  while ((farExcess > 0) == (nearExcess > 0) && farExcess != 0) {
    if (std::fabs(far) >= kVoltageSearchLimit) return {far, currentAt(far), true};
    near = far;
    nearExcess = farExcess;
    far = std::clamp(far + direction * std::max(1.0, std::fabs(far)), -kVoltageSearchLimit,
                     kVoltageSearchLimit);
    farExcess = excess(far);
  }
  const double volts = FindRoot(excess, near, far, nearExcess, farExcess, kVoltageTolerance);
  return {volts, target, true};
}

}  // namespace semitest::sim
