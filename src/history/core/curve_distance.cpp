#include "history/core/curve_distance.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/core/family_points.h"
#include "analysis/core/junction_points.h"

namespace semitest {
namespace {

// One curve in SI units, sorted by voltage.
struct SiCurve {
  double step = 0;
  std::vector<std::pair<double, double>> voltsAmps;
};

bool IsFamily(ListingKind kind) {
  return kind == ListingKind::Transistor || kind == ListingKind::PowerFet ||
         kind == ListingKind::SmallFet;
}

// The step of a family curve in A or V; 0 when its unit is not known.
double StepScale(const PlotModel& model) {
  if (model.parameterUnit == "V") return 1;
  return analysis::AmpsPerUnit(model.parameterUnit);
}

// nullopt when the model's units are not known.
std::optional<std::vector<SiCurve>> SiCurves(const PlotModel& model) {
  const double toAmps = analysis::AmpsPerCurrentUnit(model);
  if (toAmps == 0) return std::nullopt;
  const bool family = IsFamily(model.kind);
  const double stepScale = family ? StepScale(model) : 1;
  if (stepScale == 0) return std::nullopt;
  std::vector<SiCurve> curves;
  if (!family) curves.emplace_back();
  for (const Curve& curve : model.curves) {
    if (family) curves.push_back({curve.parameter * stepScale, {}});
    for (const PlotPoint& point : curve.points)
      curves.back().voltsAmps.emplace_back(point.volts, point.current * toAmps);
  }
  for (SiCurve& curve : curves) std::stable_sort(curve.voltsAmps.begin(), curve.voltsAmps.end());
  return curves;
}

// Steps are read from printed texts: the same text gives the same number,
// up to the unit's conversion.
bool SameStep(double a, double b) {
  return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)) + 1e-15;
}

const SiCurve* PartnerOf(const SiCurve& curve, const std::vector<SiCurve>& others) {
  for (const SiCurve& other : others)
    if (SameStep(curve.step, other.step)) return &other;
  return nullptr;
}

}  // namespace

std::optional<CurveDistance> DistanceBetween(const PlotModel& reference, const PlotModel& other) {
  if (reference.kind != other.kind || !SameAxes(reference, other)) return std::nullopt;
  const std::optional<std::vector<SiCurve>> ours = SiCurves(reference);
  const std::optional<std::vector<SiCurve>> theirs = SiCurves(other);
  if (!ours || !theirs) return std::nullopt;
  double sumOfSquares = 0;
  std::size_t compared = 0;
  for (const SiCurve& curve : *ours) {
    const SiCurve* partner = PartnerOf(curve, *theirs);
    if (partner == nullptr) continue;
    for (const auto& [volts, amps] : curve.voltsAmps) {
      const std::optional<double> theirAmps = analysis::Interpolate(partner->voltsAmps, volts);
      if (!theirAmps) continue;
      const double difference = amps - *theirAmps;
      sumOfSquares += difference * difference;
      ++compared;
    }
  }
  if (compared < kMinimumComparedPoints) return std::nullopt;
  return CurveDistance{std::sqrt(sumOfSquares / static_cast<double>(compared)), compared};
}

}  // namespace semitest
