#include "analysis/core/transistor_extraction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/core/family_points.h"
#include "analysis/core/line_fit.h"

namespace semitest::analysis {

namespace {

// One base current's curve at the chosen collector voltage.
struct CurveAtPoint {
  double baseAmps = 0;
  double collectorAmps = 0;
  std::optional<LineFit> active;  // Ic against Vce over the active region
  double activeVoltsLow = 0, activeVoltsHigh = 0;
};

CurveAtPoint AtPoint(const FamilyCurve& curve, double collectorAmps) {
  CurveAtPoint at;
  at.baseAmps = curve.parameter;
  at.collectorAmps = collectorAmps;
  std::vector<double> volts, amps;
  for (const FamilyPoint& point : curve.points) {
    if (point.volts < kActiveRegionVolts || point.atLimit) continue;
    volts.push_back(point.volts);
    amps.push_back(point.amps);
  }
  at.active = FitLine(volts, amps);
  if (at.active) {
    const auto [low, high] = std::minmax_element(volts.begin(), volts.end());
    at.activeVoltsLow = *low;
    at.activeVoltsHigh = *high;
  }
  return at;
}

ExtractedValue EarlyVoltage(const std::vector<CurveAtPoint>& curves) {
  std::vector<double> early;
  for (const CurveAtPoint& curve : curves)
    if (curve.active && curve.active->slope > 0 && curve.active->intercept > 0)
      early.push_back(curve.active->intercept / curve.active->slope);
  if (early.size() < 2)
    return Undetermined("VA", "V",
                        "fewer than two curves rise in the active region (Vce >= " +
                            VoltsText(kActiveRegionVolts) + ")");
  const CurveMean va = MeanOverCurves(early);
  char method[200];
  std::snprintf(method, sizeof method,
                "mean over %zu curves of intercept/slope of straight lines through Ic(Vce) at "
                "Vce >= %g V; spread between curves %.3g V",
                early.size(), kActiveRegionVolts, va.spread);
  return Determined("VA", "V", va.mean, va.low, va.high, method);
}

// The collector voltage where Ic = 10 Ib on the largest base current whose
// curve crosses it.
ExtractedValue SaturationVoltage(const Family& family) {
  for (auto curve = family.curves.rbegin(); curve != family.curves.rend(); ++curve) {
    const double target = 10 * curve->parameter;
    if (!(target > 0)) continue;
    const std::vector<FamilyPoint>& points = curve->points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      if (points[i].amps <= target && target < points[i + 1].amps) {
        const double weight = (target - points[i].amps) / (points[i + 1].amps - points[i].amps);
        const double volts = points[i].volts + weight * (points[i + 1].volts - points[i].volts);
        return ReadOff("Vce(sat)", "V", volts * family.polarity,
                       "Vce where Ic = 10 Ib on the Ib = " + AmpsText(curve->parameter) +
                           " curve, interpolated between its points");
      }
    }
  }
  return Undetermined("Vce(sat)", "V",
                      "no curve reaches Ic = 10 Ib: the collector sweep starts at " +
                          VoltsText(family.voltsLow * family.polarity) +
                          ", already past saturation");
}

}  // namespace

Extraction ExtractTransistor(const PlotModel& model, const ExtractionPoints& at) {
  Extraction extraction;
  extraction.kind = model.kind;
  extraction.pointsTotal = model.pointCount;
  extraction.pointsRule = "the curves at the chosen Vce; Vce >= " + VoltsText(kActiveRegionVolts) +
                          " below the current limit for the slopes";
  std::string why;
  const std::optional<Family> family = ReadFamily(model, &why);
  const auto undetermined = [&](const std::string& reason) {
    for (const auto& [name, unit] :
         {std::pair{"hFE", ""}, {"VA", "V"}, {"Vce(sat)", "V"}, {"go", "S"}})
      extraction.values.push_back(Undetermined(name, unit, reason));
    return extraction;
  };
  if (!family) return undetermined(why);

  const double vce = at.collectorVolts ? *at.collectorVolts * family->polarity
                                       : (family->voltsLow + family->voltsHigh) / 2;
  std::vector<CurveAtPoint> curves;
  for (const FamilyCurve& curve : family->curves) {
    const std::optional<double> ic = AmpsAt(curve, vce);
    if (curve.parameter <= 0 || !ic || *ic <= 0 || NearLimit(curve, vce)) continue;
    curves.push_back(AtPoint(curve, *ic));
    extraction.pointsUsed += curve.points.size();
  }
  std::sort(curves.begin(), curves.end(), [](const CurveAtPoint& a, const CurveAtPoint& b) {
    return a.collectorAmps < b.collectorAmps;
  });
  if (curves.empty())
    return undetermined("no curve with a base current has a collector current at Vce = " +
                        VoltsText(vce * family->polarity));
  extraction.usedVoltsLow = family->voltsLow * family->polarity;
  extraction.usedVoltsHigh = family->voltsHigh * family->polarity;
  extraction.usedAmpsLow = curves.front().collectorAmps * family->polarity;
  extraction.usedAmpsHigh = curves.back().collectorAmps * family->polarity;

  ExtractedSeries gain{"hFE(Ic)", "A", "", {}};
  std::vector<std::pair<double, double>> slopes, slopeHalfWidths;
  for (const CurveAtPoint& curve : curves) {
    gain.points.emplace_back(curve.collectorAmps, curve.collectorAmps / curve.baseAmps);
    if (curve.active) {
      extraction.fitted.push_back(
          SampleActiveLine(*curve.active, "Ib = " + AmpsText(curve.baseAmps * family->polarity),
                           curve.activeVoltsLow, curve.activeVoltsHigh, family->polarity));
      slopes.emplace_back(curve.collectorAmps, curve.active->slope);
      slopeHalfWidths.emplace_back(
          curve.collectorAmps, curve.active->studentT95 * std::sqrt(curve.active->varianceSlope));
    }
  }
  const double ic = at.collectorAmps
                        ? *at.collectorAmps * family->polarity
                        : (curves.front().collectorAmps + curves.back().collectorAmps) / 2;
  const std::string where =
      "Vce = " + VoltsText(vce * family->polarity) + ", Ic = " + AmpsText(ic * family->polarity);
  const std::string outside =
      AmpsText(ic * family->polarity) +
      " lies outside the collector currents at Vce = " + VoltsText(vce * family->polarity) + " (" +
      AmpsText(extraction.usedAmpsLow) + " to " + AmpsText(extraction.usedAmpsHigh) + ")";
  const std::optional<double> hfe = Interpolate(gain.points, ic);
  extraction.values.push_back(
      hfe ? ReadOff("hFE", "", *hfe,
                    "Ic/Ib of the curves at " + where + ", interpolated in Ic between them")
          : Undetermined("hFE", "", outside));
  extraction.values.push_back(EarlyVoltage(curves));
  extraction.values.push_back(SaturationVoltage(*family));
  const std::optional<double> go = Interpolate(slopes, ic);
  const std::optional<double> goHalf = Interpolate(slopeHalfWidths, ic);
  if (go && goHalf && curves.size() > 0 && slopes.size() == curves.size())
    extraction.values.push_back(Determined(
        "go", "S", *go, *go - *goHalf, *go + *goHalf,
        "slope dIc/dVce of straight lines through the active region, interpolated in Ic to " +
            where));
  else
    extraction.values.push_back(
        Undetermined("go", "S", go ? "a curve has too few active-region points" : outside));
  if (gain.points.size() > 0) {
    for (auto& [amps, value] : gain.points) amps *= family->polarity;
    extraction.series.push_back(std::move(gain));
  }
  return extraction;
}

}  // namespace semitest::analysis
