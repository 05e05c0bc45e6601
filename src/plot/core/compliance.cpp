#include "plot/core/compliance.h"

#include <cmath>

namespace semitest {

double ComplianceBand(const Curve& curve, double limit) {
  // Without a known range the limit itself bounds the full scale from below,
  // which gives the narrower band.
  const double fullScale = curve.fullScale > 0 ? curve.fullScale : std::fabs(limit);
  return fullScale / 4096 + kLimitAdcCounts * fullScale / 2000 + curve.printedStep / 2;
}

bool AtLimit(const PlotModel& model, const Curve& curve, const PlotPoint& point) {
  // A family without a point where the supply was seen limiting is only
  // limited by its range's full scale.
  double limit = point.limit;
  if (std::isnan(limit))
    limit = std::isnan(model.familyLimit) ? curve.fullScale : model.familyLimit;
  if (std::isnan(limit) || limit == 0) return false;
  return std::fabs(point.current) >= std::fabs(limit) - ComplianceBand(curve, limit);
}

bool VoltageFellShort(const PlotPoint& point) {
  if (point.setVolts == 0) return false;
  const double sign = point.setVolts > 0 ? 1 : -1;
  return sign * point.volts < sign * point.setVolts - kLimitingShortfallVolts;
}

}  // namespace semitest
