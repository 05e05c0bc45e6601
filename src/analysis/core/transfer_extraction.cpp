#include "analysis/core/transfer_extraction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/core/family_points.h"
#include "analysis/core/junction_fit.h"
#include "analysis/core/junction_points.h"
#include "analysis/core/line_fit.h"
#include "plot/core/compliance.h"

namespace semitest::analysis {
namespace {

// A point in SI units, in the polarity of an N-channel FET or NPN transistor.
struct XY {
  double x = 0;  // V
  double y = 0;  // A
};

// The smallest current worth a logarithm on `curve`: kLogFloorCounts ADC
// counts of its range (of its printed step when the range is unknown), in A.
double LogFloorAmps(const Curve& curve, double ampsPerUnit) {
  const double count = curve.fullScale > 0 ? curve.fullScale / 2000 : curve.printedStep;
  return kLogFloorCounts * count * ampsPerUnit;
}

// The curve's points below its current limit, in N-channel/NPN polarity,
// sorted by voltage.
std::vector<XY> UsablePoints(const PlotModel& model, const Curve& curve, double polarity,
                             double ampsPerUnit) {
  std::vector<XY> points;
  for (const PlotPoint& p : curve.points) {
    if (AtLimit(model, curve, p)) continue;
    points.push_back({polarity * p.volts, polarity * p.current * ampsPerUnit});
  }
  std::sort(points.begin(), points.end(), [](const XY& a, const XY& b) { return a.x < b.x; });
  return points;
}

// Value and slope at points[i] of the least-squares parabola through the
// five points around it (fewer at a short curve's ends, three at least).
struct Local {
  double value = 0;
  double slope = 0;
};
std::optional<Local> LocalParabola(const std::vector<XY>& points, std::size_t i) {
  constexpr std::size_t kWindow = 5;
  const std::size_t n = std::min(kWindow, points.size());
  if (n < 3) return std::nullopt;
  std::size_t first = i >= n / 2 ? i - n / 2 : 0;
  if (first + n > points.size()) first = points.size() - n;
  // Normal equations of y = a + b t + c t^2, t = x - x_i.
  double s[5] = {0, 0, 0, 0, 0};
  double r[3] = {0, 0, 0};
  for (std::size_t j = first; j < first + n; ++j) {
    const double t = points[j].x - points[i].x;
    double power = 1;
    for (int k = 0; k < 5; ++k) {
      s[k] += power;
      if (k < 3) r[k] += power * points[j].y;
      power *= t;
    }
  }
  double m[3][4] = {{s[0], s[1], s[2], r[0]}, {s[1], s[2], s[3], r[1]}, {s[2], s[3], s[4], r[2]}};
  for (int col = 0; col < 3; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 3; ++row)
      if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
    if (std::fabs(m[pivot][col]) < 1e-300) return std::nullopt;
    std::swap(m[col], m[pivot]);
    for (int row = 0; row < 3; ++row) {
      if (row == col) continue;
      const double f = m[row][col] / m[col][col];
      for (int k = col; k < 4; ++k) m[row][k] -= f * m[col][k];
    }
  }
  return Local{m[0][3] / m[0][0], m[1][3] / m[1][1]};
}

// The gate voltage where the rising curve first reaches `amps`, interpolated.
std::optional<double> VoltsAtCurrent(const std::vector<XY>& points, double amps) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const XY& a = points[i - 1];
    const XY& b = points[i];
    if (a.y < amps && b.y >= amps) return a.x + (amps - a.y) * (b.x - a.x) / (b.y - a.y);
  }
  return std::nullopt;
}

// The curve of the chosen drain voltage: the nearest to `drainVolts`, else
// the largest in magnitude.
const Curve* ChosenCurve(const PlotModel& model, std::optional<double> drainVolts) {
  const Curve* chosen = nullptr;
  for (const Curve& curve : model.curves) {
    if (curve.points.empty()) continue;
    const bool better = chosen == nullptr ||
                        (drainVolts ? std::fabs(curve.parameter - *drainVolts) <
                                          std::fabs(chosen->parameter - *drainVolts)
                                    : std::fabs(curve.parameter) > std::fabs(chosen->parameter));
    if (better) chosen = &curve;
  }
  return chosen;
}

// The RMS residual of a line fit, in the units of y.
double ResidualRms(const LineFit& fit, const std::vector<double>& x, const std::vector<double>& y) {
  double squares = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double residual = y[i] - (fit.intercept + fit.slope * x[i]);
    squares += residual * residual;
  }
  return std::sqrt(squares / static_cast<double>(x.size()));
}

// The swing over the points from the floor upwards for as long as log10 Id
// stays straight against Vgs; given only when that run spans a decade.
ExtractedValue SubthresholdSwing(const std::vector<XY>& points, double floorAmps) {
  const std::string name = "SS";
  const std::string unit = "mV/dec";
  std::vector<double> x, y;
  for (const XY& p : points) {
    if (p.y < floorAmps) continue;
    x.push_back(p.x);
    y.push_back(std::log10(p.y));
  }
  std::size_t straight = 0;  // how many points from the floor lie on one line
  std::optional<LineFit> fit;
  for (std::size_t n = 3; n <= x.size(); ++n) {
    const std::vector<double> xs(x.begin(), x.begin() + static_cast<long>(n));
    const std::vector<double> ys(y.begin(), y.begin() + static_cast<long>(n));
    const std::optional<LineFit> candidate = FitLine(xs, ys);
    if (!candidate || !(candidate->slope > 0) || ResidualRms(*candidate, xs, ys) > kStraightLogRms)
      break;
    straight = n;
    fit = candidate;
  }
  const std::string from = "from " + AmpsText(floorAmps) + " up";
  if (!fit || y[straight - 1] - y.front() < 1)
    return Undetermined(name, unit,
                        "log Id is straight against Vgs over less than a decade " + from +
                            ": no exponential region resolved");
  const double swing = 1000 / fit->slope;
  const double spread = swing * fit->studentT95 * std::sqrt(fit->varianceSlope) / fit->slope;
  return Determined(name, unit, swing, swing - spread, swing + spread,
                    "line fit of log10 Id against Vgs over the " + std::to_string(straight) +
                        " points " + from + " where it stays straight");
}

// n and Is of one current of a Gummel plot from ln I against Vbe.
void AddIdeality(const std::vector<XY>& points, double floorAmps, const std::string& which,
                 Extraction& extraction) {
  std::vector<double> x, y;
  for (const XY& p : points) {
    if (p.y >= floorAmps) {
      x.push_back(p.x);
      y.push_back(std::log(p.y));
    }
  }
  const std::string nName = "n(" + which + ")";
  const std::string isName = "Is(" + which + ")";
  const std::optional<LineFit> fit = x.size() >= 3 ? FitLine(x, y) : std::nullopt;
  if (!fit || !(fit->slope > 0)) {
    const std::string why = "fewer than three rising points of " + which + " from " +
                            AmpsText(floorAmps) + " up to the current limit";
    extraction.values.push_back(Undetermined(nName, "", why));
    extraction.values.push_back(Undetermined(isName, "A", why));
    return;
  }
  const std::string method = "line fit of ln " + which + " against Vbe over " +
                             std::to_string(x.size()) + " points from " + AmpsText(floorAmps) +
                             " up to the current limit, Vt at 25 °C";
  const double n = 1 / (fit->slope * kThermalVolts);
  const double nSpread = n * fit->studentT95 * std::sqrt(fit->varianceSlope) / fit->slope;
  extraction.values.push_back(Determined(nName, "", n, n - nSpread, n + nSpread, method));
  const double lnSpread = fit->studentT95 * std::sqrt(fit->varianceIntercept);
  extraction.values.push_back(Determined(isName, "A", std::exp(fit->intercept),
                                         std::exp(fit->intercept - lnSpread),
                                         std::exp(fit->intercept + lnSpread), method));
}

}  // namespace

Extraction ExtractFetTransfer(const PlotModel& model, const ExtractionPoints& at) {
  Extraction extraction;
  extraction.kind = model.kind;
  extraction.pointsTotal = model.pointCount;
  const double perUnit = AmpsPerUnit(model.currentUnit);
  const Curve* curve = ChosenCurve(model, at.drainVolts);
  const auto none = [&](const std::string& why) {
    for (const auto& [name, unit] :
         {std::pair{"Vth(gm)", "V"}, {"Vth(Id)", "V"}, {"gm(max)", "S"}, {"SS", "mV/dec"}})
      extraction.values.push_back(Undetermined(name, unit, why));
    return extraction;
  };
  if (perUnit == 0) return none("the listing does not state its drain current's unit");
  if (curve == nullptr) return none("the listing holds no points");
  // A P-channel FET (negative drain voltage) is read as an N-channel one.
  const double polarity = curve->parameter < 0 ? -1 : 1;
  const std::vector<XY> points = UsablePoints(model, *curve, polarity, perUnit);
  extraction.pointsUsed = points.size();
  extraction.pointsRule =
      "the curve at Vds = " + VoltsText(curve->parameter) + ", below the drain current limit";
  if (!points.empty()) {
    extraction.usedVoltsLow = polarity * points.front().x;
    extraction.usedVoltsHigh = polarity * points.back().x;
  }

  std::optional<std::size_t> best;
  std::vector<Local> local(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::optional<Local> fitted = LocalParabola(points, i);
    if (!fitted) continue;
    local[i] = *fitted;
    if (!best || fitted->slope > local[*best].slope) best = i;
  }
  if (!best || !(local[*best].slope > 0))
    return none("the drain current does not rise with the gate voltage on the curve at Vds = " +
                VoltsText(curve->parameter));

  const Local& top = local[*best];
  const double gateAtMax = points[*best].x;
  extraction.values.push_back(
      ReadOff("Vth(gm)", "V", polarity * (gateAtMax - top.value / top.slope),
              "tangent at the largest gm (Vgs = " + VoltsText(polarity * gateAtMax) +
                  ") extrapolated to Id = 0; Vds = " + VoltsText(curve->parameter)));

  double largest = 0;
  for (const XY& p : points) largest = std::max(largest, p.y);
  const double thresholdAmps = at.thresholdAmps.value_or(kThresholdCurrentShare * largest);
  const std::optional<double> atCurrent = VoltsAtCurrent(points, thresholdAmps);
  extraction.values.push_back(
      atCurrent ? ReadOff("Vth(Id)", "V", polarity * *atCurrent,
                          "gate voltage where Id reaches " + AmpsText(thresholdAmps) +
                              ", interpolated; Vds = " + VoltsText(curve->parameter))
                : Undetermined("Vth(Id)", "V",
                               "the curve does not rise through Id = " + AmpsText(thresholdAmps)));

  extraction.values.push_back(ReadOff("gm(max)", "S", top.slope,
                                      "slope of a parabola through the five points around Vgs = " +
                                          VoltsText(polarity * gateAtMax)));
  extraction.values.push_back(SubthresholdSwing(points, LogFloorAmps(*curve, perUnit)));
  return extraction;
}

Extraction ExtractGummel(const PlotModel& model, const ExtractionPoints&) {
  Extraction extraction;
  extraction.kind = model.kind;
  extraction.pointsTotal = model.pointCount;
  const double perUnit = AmpsPerUnit(model.currentUnit);
  if (model.curves.size() != 2 || perUnit == 0) {
    for (const auto& [name, unit] : {std::pair{"beta(max)", ""},
                                     {"n(Ic)", ""},
                                     {"Is(Ic)", "A"},
                                     {"n(Ib)", ""},
                                     {"Is(Ib)", "A"}})
      extraction.values.push_back(Undetermined(name, unit, "not a Gummel plot listing"));
    return extraction;
  }
  const Curve& collector = model.curves[0];
  const Curve& base = model.curves[1];
  // A PNP transistor (negative collector voltage) is read as an NPN one.
  const std::string& firstRow =
      collector.points.empty() ? std::string() : model.rows[collector.points.front().row].front();
  const double polarity = !firstRow.empty() && firstRow.front() == '-' ? -1 : 1;
  const std::vector<XY> ic = UsablePoints(model, collector, polarity, perUnit);
  const std::vector<XY> ib = UsablePoints(model, base, polarity, perUnit);
  const double icFloor = LogFloorAmps(collector, perUnit);
  const double ibFloor = LogFloorAmps(base, perUnit);
  extraction.pointsRule = "Ic and Ib each from " +
                          std::to_string(static_cast<int>(kLogFloorCounts)) +
                          " counts of their range up to their current limit";

  // β where both currents are resolved: the rows of the two curves.
  ExtractedSeries beta{"beta(Ic)", "A", "", {}};
  double bestBeta = 0, icAtBest = 0;
  for (std::size_t i = 0; i < collector.points.size() && i < base.points.size(); ++i) {
    const double c = polarity * collector.points[i].current * perUnit;
    const double b = polarity * base.points[i].current * perUnit;
    if (c < icFloor || b < ibFloor) continue;
    if (AtLimit(model, collector, collector.points[i]) || AtLimit(model, base, base.points[i]))
      continue;
    beta.points.emplace_back(c, c / b);
    if (c / b > bestBeta) {
      bestBeta = c / b;
      icAtBest = c;
    }
  }
  extraction.pointsUsed = beta.points.size();
  extraction.values.push_back(
      beta.points.empty()
          ? Undetermined("beta(max)", "",
                         "no point where both Ic (from " + AmpsText(icFloor) + ") and Ib (from " +
                             AmpsText(ibFloor) + ") are resolved below their limits")
          : ReadOff("beta(max)", "", bestBeta, "largest Ic / Ib, at Ic = " + AmpsText(icAtBest)));
  if (!beta.points.empty()) extraction.series.push_back(std::move(beta));
  AddIdeality(ic, icFloor, "Ic", extraction);
  AddIdeality(ib, ibFloor, "Ib", extraction);
  if (!ic.empty()) {
    extraction.usedVoltsLow = polarity * ic.front().x;
    extraction.usedVoltsHigh = polarity * ic.back().x;
  }
  return extraction;
}

}  // namespace semitest::analysis
