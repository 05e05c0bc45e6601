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

// How driving a point ended.
struct DrivenPoint {
  std::optional<CurveEnd> curveEnd;  // the options ended the curve before it was read
  bool stopped = false;              // a STOP came during its wait
  PointReading reading;              // otherwise: its readings
};

// One point of a swept-voltage curve with the sweep options around it.
// `main` is the supply that carries the device's main current (its power and
// its current are what the options watch); `swept` is the supply whose
// voltage the curve steps: the same supply on the diodes and the families,
// the gate or the base while the drain or the collector is held on the
// transfer curves. An option that is off calls nothing and changes nothing, so with
// every option off a point is driven, waited for and read exactly as the
// plain sweep does it.
class PointOptions {
 public:
  PointOptions(SweepContext& ctx, const SupplyChannel& main, int32_t handle);
  PointOptions(SweepContext& ctx, const SupplyChannel& main, const SupplyChannel& swept,
               int32_t handle);

  // A new curve: no point before it, 0 V the last safe point.
  void StartCurve();
  // The supply changed polarity: 0 V becomes the last safe point.
  void PolarityChanged() { lastSafeCode_ = 0; }

  // Drives the point at `setVolts` (its magnitude; the polarity is the
  // caller's), waits `waitMs` and reads it. With a power limit, a point whose
  // power predicted from the point before it (its current at the new voltage)
  // is over the limit is not driven (no prediction when the main supply is
  // held: its voltage does not change), and one read over it right after it
  // is set goes back to the last safe point at once: either ends the curve. With averaging, the
  // readings after the one wait. A STOP during the wait is the caller's to handle.
  DrivenPoint Drive(uint16_t& word, double setVolts, int32_t waitMs);

  // After the driven point was listed: the end of the curve when its reading
  // was over the power limit (the voltage then goes back to the last safe
  // point) or reached the stop current. Otherwise it becomes the last safe
  // point.
  std::optional<CurveEnd> AfterPoint(uint16_t& word, const PointReading& point);

  // The averaging column for a data line: separator and spread; empty when
  // averaging is off.
  std::string SpreadColumn(const char* separator, const PointReading& point) const;

 private:
  std::optional<CurveEnd> PredictedOverLimit(double setVolts) const;
  std::optional<CurveEnd> CheckAfterSet(uint16_t& word, double setVolts);
  PointReading Read(uint16_t& word);
  double Amps(double current) const;
  double PowerOf(const VIReading& reading) const;
  void SetBackToSafe(uint16_t& word);
  CurveEnd PowerEnd(const std::string& how, double watts, double setVolts) const;

  SweepContext& ctx_;
  const SweepOptions& options_;
  const SupplyChannel& main_;
  const SupplyChannel& swept_;
  int32_t handle_;
  double ampsPerUnit_;
  const char* unit_;
  int32_t lastSafeCode_ = 0;
  double lastSafeVolts_ = 0;
  // The point driven last.
  int32_t drivenCode_ = 0;
  double drivenVolts_ = 0;
  // Points listed on the curve so far, and the last one's current (A).
  int pointsBefore_ = 0;
  double previousAmps_ = 0;
};

// "! Curve ended: " (or "! Run ended: ") and the reason.
void AppendCurveEnd(ListingSink& listing, const CurveEnd& end);

}  // namespace semitest
