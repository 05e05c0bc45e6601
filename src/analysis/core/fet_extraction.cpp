#include "analysis/core/fet_extraction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/core/family_points.h"
#include "analysis/core/line_fit.h"
#include "analysis/core/propagated_spread.h"
#include "analysis/core/square_law_fit.h"

namespace semitest::analysis {

namespace {

double Spread(const SquareLawFit& fit, const std::array<double, 3>& gradient) {
  return PropagatedSpread(fit.covariance, fit.studentT95, gradient);
}

bool Saturated(const FamilyPoint& point, double gateVolts, double pinchOff) {
  return !point.atLimit && point.amps > 0 && point.volts >= gateVolts - pinchOff;
}

// The start of the square-law fit: a straight line through sqrt(Id) of the
// transfer curve.
std::optional<std::pair<double, double>> SquareLawStart(
    const std::vector<std::pair<double, double>>& transfer) {
  std::vector<double> gate, root;
  for (const auto& [volts, amps] : transfer) {
    if (amps <= 0) continue;
    gate.push_back(volts);
    root.push_back(std::sqrt(amps));
  }
  const std::optional<LineFit> line = FitLine(gate, root);
  if (!line || !(line->slope > 0)) return std::nullopt;
  return std::pair{line->slope * line->slope, -line->intercept / line->slope};
}

ExtractedValue ConstantCurrentPinchOff(const std::vector<std::pair<double, double>>& transfer,
                                       double polarity) {
  double largest = 0;
  for (const auto& point : transfer) largest = std::max(largest, point.second);
  const double threshold = kPinchOffCurrentShare * largest;
  for (std::size_t i = 0; i + 1 < transfer.size(); ++i) {
    const auto& [lowVolts, lowAmps] = transfer[i];
    const auto& [highVolts, highAmps] = transfer[i + 1];
    if (lowAmps <= threshold && threshold < highAmps) {
      const double weight = (threshold - lowAmps) / (highAmps - lowAmps);
      return ReadOff("Vp(cc)", "V", (lowVolts + weight * (highVolts - lowVolts)) * polarity,
                     "constant-current method: Vgs where the transfer curve falls to 1 % of its "
                     "largest current, interpolated between the curves");
    }
  }
  return Undetermined("Vp(cc)", "V",
                      "no curve's current falls to 1 % of the largest: the gate sweep stops "
                      "before pinch-off");
}

// λ of each curve from a straight line through its saturated points.
ExtractedValue LengthModulation(const Family& family, double pinchOff) {
  std::vector<double> lambdas;
  for (const FamilyCurve& curve : family.curves) {
    std::vector<double> volts, amps;
    for (const FamilyPoint& point : curve.points) {
      if (!Saturated(point, curve.parameter, pinchOff)) continue;
      volts.push_back(point.volts);
      amps.push_back(point.amps);
    }
    const std::optional<LineFit> line = volts.size() >= 3 ? FitLine(volts, amps) : std::nullopt;
    if (line && line->intercept > 0) lambdas.push_back(line->slope / line->intercept);
  }
  if (lambdas.size() < 2)
    return Undetermined("lambda", "1/V", "fewer than two curves have three saturated points");
  const CurveMean lambda = MeanOverCurves(lambdas);
  char method[200];
  std::snprintf(method, sizeof method,
                "mean over %zu curves of slope/intercept of straight lines through their "
                "saturated points; spread between curves %.3g 1/V",
                lambdas.size(), lambda.spread);
  return Determined("lambda", "1/V", lambda.mean, lambda.low, lambda.high, method);
}

// 1 / the slope at the origin of Id = a Vds + b Vds^2 fitted to the Vgs = 0
// curve's points below saturation.
ExtractedValue OnResistance(const Family& family, double pinchOff) {
  const auto zero =
      std::find_if(family.curves.begin(), family.curves.end(),
                   [](const FamilyCurve& c) { return std::fabs(c.parameter) < 1e-3; });
  if (zero == family.curves.end())
    return Undetermined("Rds(on)", "Ω", "the family has no curve at Vgs = 0 V");
  std::vector<double> volts, conductance;
  for (const FamilyPoint& point : zero->points) {
    if (point.volts <= 0 || point.atLimit || point.volts >= -pinchOff) continue;
    volts.push_back(point.volts);
    conductance.push_back(point.amps / point.volts);
  }
  const std::optional<LineFit> line =
      volts.size() >= 3 ? FitLine(volts, conductance) : std::nullopt;
  if (!line || !(line->intercept > 0))
    return Undetermined("Rds(on)", "Ω",
                        "the Vgs = 0 V curve has fewer than three points below saturation "
                        "(Vds < " +
                            VoltsText(-pinchOff * family.polarity) + ")");
  const double half = line->studentT95 * std::sqrt(line->varianceIntercept);
  const double ohms = 1 / line->intercept;
  const double low = 1 / (line->intercept + half);
  const double high = line->intercept > half ? 1 / (line->intercept - half) : INFINITY;
  return Determined("Rds(on)", "Ω", ohms, low, high,
                    "1 / slope at the origin of Id = a Vds + b Vds^2 fitted to the Vgs = 0 V "
                    "curve below saturation");
}

// The fit along each gate voltage's curve, over the saturated points of that
// curve (they come curve by curve).
void AddSquareLawCurves(const SquareLawFit& fit, const std::vector<SaturatedPoint>& saturated,
                        double polarity, std::vector<FittedCurve>& fitted) {
  for (std::size_t first = 0; first < saturated.size();) {
    const double gate = saturated[first].gateVolts;
    double low = saturated[first].drainVolts, high = low;
    std::size_t next = first + 1;
    for (; next < saturated.size() && saturated[next].gateVolts == gate; ++next) {
      low = std::min(low, saturated[next].drainVolts);
      high = std::max(high, saturated[next].drainVolts);
    }
    if (gate > fit.pinchOffVolts && high > low)
      fitted.push_back(SampleSquareLaw(fit, gate, low, high, polarity));
    first = next;
  }
}

}  // namespace

Extraction ExtractFet(const PlotModel& model, const ExtractionPoints& at) {
  static const std::vector<std::pair<const char*, const char*>> kNames = {
      {"Idss", "A"},    {"Vp", "V"},      {"Vp(cc)", "V"},  {"gm", "S"},
      {"gm(max)", "S"}, {"Rds(on)", "Ω"}, {"lambda", "1/V"}};
  Extraction extraction;
  extraction.kind = model.kind;
  extraction.pointsTotal = model.pointCount;
  extraction.pointsRule =
      "saturated (Vds >= Vgs - Vp) below the current limit for the square-law fit";
  const auto undetermined = [&](const std::string& reason) {
    for (const auto& [name, unit] : kNames)
      extraction.values.push_back(Undetermined(name, unit, reason));
    return extraction;
  };
  std::string why;
  const std::optional<Family> family = ReadFamily(model, &why);
  if (!family) return undetermined(why);
  const double polarity = family->polarity;

  const double vds = at.drainVolts ? *at.drainVolts * polarity : family->voltsHigh;
  ExtractedSeries transfer{"Id(Vgs) at Vds = " + VoltsText(vds * polarity), "V", "A", {}};
  for (const FamilyCurve& curve : family->curves) {
    const std::optional<double> id = AmpsAt(curve, vds);
    if (id && !NearLimit(curve, vds)) transfer.points.emplace_back(curve.parameter, *id);
  }
  if (transfer.points.size() < 2)
    return undetermined("fewer than two curves reach Vds = " + VoltsText(vds * polarity) +
                        " below the current limit");

  const std::optional<double> idss = Interpolate(transfer.points, 0.0);
  extraction.values.push_back(
      idss ? ReadOff("Idss", "A", *idss * polarity,
                     "Id at Vgs = 0 V on the transfer curve at Vds = " + VoltsText(vds * polarity))
           : Undetermined("Idss", "A", "the gate sweep does not reach Vgs = 0 V"));

  const std::optional<std::pair<double, double>> start = SquareLawStart(transfer.points);
  std::optional<SquareLawFit> fit;
  std::vector<SaturatedPoint> saturated;
  if (start) {
    for (const FamilyCurve& curve : family->curves)
      for (const FamilyPoint& point : curve.points)
        if (Saturated(point, curve.parameter, start->second))
          saturated.push_back({curve.parameter, point.volts, point.amps});
    fit = FitSquareLaw(saturated, start->first, start->second, &why);
  } else {
    why = "the transfer curve does not rise with Vgs";
  }
  extraction.pointsUsed = fit ? saturated.size() : 0;
  if (fit) {
    AddSquareLawCurves(*fit, saturated, polarity, extraction.fitted);
    const double half = fit->studentT95 * std::sqrt(fit->covariance[1][1]);
    extraction.values.push_back(Determined(
        "Vp", "V", fit->pinchOffVolts * polarity, (fit->pinchOffVolts - half) * polarity,
        (fit->pinchOffVolts + half) * polarity,
        "least-squares fit of Id = k (Vgs - Vp)^2 (1 + lambda Vds) to the saturated points"));
    if (polarity < 0) std::swap(extraction.values.back().low, extraction.values.back().high);
  } else {
    extraction.values.push_back(Undetermined("Vp", "V", why));
  }
  extraction.values.push_back(ConstantCurrentPinchOff(transfer.points, polarity));

  const double gateLow = family->curves.front().parameter;
  const double gateHigh = family->curves.back().parameter;
  const double vgs = at.gateVolts ? *at.gateVolts * polarity : (gateLow + gateHigh) / 2;
  if (fit && vgs > fit->pinchOffVolts) {
    const double overdrive = vgs - fit->pinchOffVolts;
    const double modulation = 1 + fit->lambda * vds;
    const double gm = 2 * fit->k * overdrive * modulation;
    const double half = Spread(
        *fit, {2 * overdrive * modulation, -2 * fit->k * modulation, 2 * fit->k * overdrive * vds});
    extraction.values.push_back(
        Determined("gm", "S", gm, gm - half, gm + half,
                   "derivative of the fitted square law at Vgs = " + VoltsText(vgs * polarity) +
                       ", Vds = " + VoltsText(vds * polarity)));
  } else {
    extraction.values.push_back(Undetermined(
        "gm", "S", fit ? "Vgs = " + VoltsText(vgs * polarity) + " lies beyond pinch-off" : why));
  }
  double steepest = 0, steepestAt = 0;
  for (std::size_t i = 0; i + 1 < transfer.points.size(); ++i) {
    const auto& [lowVolts, lowAmps] = transfer.points[i];
    const auto& [highVolts, highAmps] = transfer.points[i + 1];
    const double slope = (highAmps - lowAmps) / (highVolts - lowVolts);
    if (slope > steepest) {
      steepest = slope;
      steepestAt = (lowVolts + highVolts) / 2;
    }
  }
  extraction.values.push_back(
      steepest > 0 ? ReadOff("gm(max)", "S", steepest,
                             "largest slope of the transfer curve between neighbouring curves, "
                             "at Vgs = " +
                                 VoltsText(steepestAt * polarity))
                   : Undetermined("gm(max)", "S", "the transfer curve does not rise with Vgs"));
  extraction.values.push_back(fit ? OnResistance(*family, fit->pinchOffVolts)
                                  : Undetermined("Rds(on)", "Ω", why));
  extraction.values.push_back(fit ? LengthModulation(*family, fit->pinchOffVolts)
                                  : Undetermined("lambda", "1/V", why));
  if (!saturated.empty()) {
    extraction.usedVoltsLow = family->voltsLow * polarity;
    extraction.usedVoltsHigh = family->voltsHigh * polarity;
  }
  for (auto& [volts, amps] : transfer.points) {
    volts *= polarity;
    amps *= polarity;
  }
  extraction.series.push_back(std::move(transfer));
  return extraction;
}

}  // namespace semitest::analysis
