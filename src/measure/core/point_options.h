#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/sweep.h"

namespace semitest {

// One point's readings: their mean, and the standard deviation of the main
// channel's current among them (0 for a single reading).
struct PointReading {
  VIReading mean;
  double currentSpread = 0;
};

// Why a curve ends before its last point, for the listing.
struct CurveEnd {
  std::string reason;
  bool endsRun = false;  // the stop current, when it is to end the whole run
};

// The sweep options at each point of a swept-voltage curve on `main`, the
// supply that carries the device's main current and whose voltage is swept.
// A point loop calls these around its own steps; an option that is off calls
// nothing and changes nothing, so with every option off the loop's calls are
// the plain sweep's.
class PointOptions {
 public:
  PointOptions(SweepContext& ctx, const SupplyChannel& main, int32_t handle);

  // A new curve: no point before it, 0 V the last safe point.
  void StartCurve();
  // The supply changed polarity: 0 V becomes the last safe point.
  void PolarityChanged() { lastSafeCode_ = 0; }

  // Before the point at `setVolts` is driven: the end of the curve when the
  // power the point would take, predicted from the points before it, is over
  // the limit.
  std::optional<CurveEnd> PredictedOverLimit(double setVolts) const;

  // Right after the voltage was set for `setVolts`: with a power
  // limit, one reading; over the limit, the voltage goes back to the last
  // safe point at once and the curve ends.
  std::optional<CurveEnd> CheckAfterSet(uint16_t& word, double setVolts);

  // After the wait: the point's readings (one unless averaging is on).
  PointReading Read(uint16_t& word);

  // After the point was listed: the end of the curve when its reading was
  // over the power limit (the voltage then goes back to the last safe point)
  // or reached the stop current. Otherwise it becomes the last safe point.
  std::optional<CurveEnd> AfterPoint(uint16_t& word, const PointReading& point, int32_t code,
                                     double setVolts);

  // The averaging column for a data line: separator and spread; empty when
  // averaging is off.
  std::string SpreadColumn(const char* separator, const PointReading& point) const;

  // The greatest power a listed point reached (W), for figures and tests.
  double HighestPower() const { return highestPower_; }

 private:
  double Amps(double current) const;
  double PowerOf(const VIReading& reading) const;
  void SetBackToSafe(uint16_t& word);
  CurveEnd PowerEnd(const std::string& how, double watts, double setVolts) const;

  SweepContext& ctx_;
  const SweepOptions& options_;
  const SupplyChannel& main_;
  int32_t handle_;
  double ampsPerUnit_;
  const char* unit_;
  int32_t lastSafeCode_ = 0;
  double lastSafeVolts_ = 0;
  // The points before this one on the curve: set voltage and measured current (A).
  int pointsBefore_ = 0;
  double previousVolts_ = 0;
  double previousAmps_ = 0;
  double earlierVolts_ = 0;
  double earlierAmps_ = 0;
  double highestPower_ = 0;
};

// "! Curve ended: " (or "! Run ended: ") and the reason.
void AppendCurveEnd(ListingSink& listing, const CurveEnd& end);

}  // namespace semitest
