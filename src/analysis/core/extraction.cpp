#include "analysis/core/extraction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/core/fet_extraction.h"
#include "analysis/core/junction_fit.h"
#include "analysis/core/junction_points.h"
#include "analysis/core/propagated_spread.h"
#include "analysis/core/transfer_extraction.h"
#include "analysis/core/transistor_extraction.h"

namespace semitest::analysis {

namespace {

constexpr const char* kFitMethod =
    "least-squares fit of I = Is (exp((V - I Rs) / (n Vt)) - 1) solved with Lambert W, "
    "Vt at 25 °C, each point weighted by its readings' resolution";

double Spread(const JunctionFit& fit, const std::array<double, 3>& gradient) {
  return PropagatedSpread(fit.covariance, fit.studentT95, gradient);
}

// A series resistance whose interval reaches zero is not resolved: the drop
// across it stays within the readings' resolution. Its upper bound is still
// worth knowing.
ExtractedValue SeriesResistance(const JunctionFit& fit) {
  const double spread = fit.studentT95 * std::sqrt(fit.covariance[2][2]);
  const double low = fit.seriesOhms - spread;
  const double high = fit.seriesOhms + spread;
  if (low <= 0) {
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, "[%.3g, %.3g] Ω; at most %.3g Ω", low, high, high);
    ExtractedValue bound = Undetermined(
        "Rs", "Ω",
        std::string("the sweep does not resolve it: its 95 % interval reaches 0 ") + bounds);
    bound.hasInterval = true;
    bound.low = low;
    bound.high = high;
    return bound;
  }
  return Determined("Rs", "Ω", fit.seriesOhms, low, high, kFitMethod);
}

ExtractedValue ForwardVoltage(const JunctionFit& fit, const Extraction& extraction, double amps) {
  const std::string name = "Vf";
  if (!(amps > 0))
    return Undetermined(name, "V", "the forward current must be positive, not " + AmpsText(amps));
  if (amps < extraction.usedAmpsLow || amps > extraction.usedAmpsHigh)
    return Undetermined(name, "V",
                        AmpsText(amps) + " lies outside the fitted currents (" +
                            AmpsText(extraction.usedAmpsLow) + " to " +
                            AmpsText(extraction.usedAmpsHigh) + ")");
  const double nvt = fit.ideality * kThermalVolts;
  const double ratio = amps / std::exp(fit.lnSaturationAmps);
  const double volts = nvt * std::log1p(ratio) + amps * fit.seriesOhms;
  const double spread =
      Spread(fit, {-nvt * ratio / (ratio + 1), kThermalVolts * std::log1p(ratio), amps});
  return Determined(name, "V", volts, volts - spread, volts + spread,
                    "fitted curve at I = " + AmpsText(amps));
}

}  // namespace

bool CanExtract(ListingKind kind) {
  return kind == ListingKind::SmallDiode || kind == ListingKind::DiodeAutoRange ||
         kind == ListingKind::PowerDiode || kind == ListingKind::Transistor ||
         kind == ListingKind::PowerFet || kind == ListingKind::SmallFet ||
         kind == ListingKind::PowerFetTransfer || kind == ListingKind::SmallFetTransfer ||
         kind == ListingKind::Gummel;
}

std::string AmpsText(double amps) {
  struct Prefix {
    double scale;
    const char* unit;
  };
  static constexpr Prefix kPrefixes[] = {{1, "A"}, {1e-3, "mA"}, {1e-6, "uA"}, {1e-9, "nA"}};
  Prefix chosen = kPrefixes[3];
  for (const Prefix& prefix : kPrefixes) {
    if (std::fabs(amps) >= prefix.scale) {
      chosen = prefix;
      break;
    }
  }
  char text[48];
  std::snprintf(text, sizeof text, "%g %s", amps / chosen.scale, chosen.unit);
  return text;
}

std::optional<Extraction> Extract(const PlotModel& model, const ExtractionPoints& at) {
  if (!CanExtract(model.kind)) return std::nullopt;
  if (model.kind == ListingKind::Transistor) return ExtractTransistor(model, at);
  if (model.kind == ListingKind::PowerFet || model.kind == ListingKind::SmallFet)
    return ExtractFet(model, at);
  if (model.kind == ListingKind::PowerFetTransfer || model.kind == ListingKind::SmallFetTransfer)
    return ExtractFetTransfer(model, at);
  if (model.kind == ListingKind::Gummel) return ExtractGummel(model, at);
  Extraction extraction;
  extraction.kind = model.kind;
  extraction.pointsTotal = model.pointCount;
  extraction.pointsRule = "forward, at least " +
                          std::to_string(static_cast<int>(kNoiseFloorCounts)) +
                          " counts of their range, below the current limit";
  const std::vector<JunctionPoint> points = ForwardJunctionPoints(model);
  extraction.pointsUsed = points.size();
  if (!points.empty()) {
    extraction.usedVoltsLow = points.front().volts;
    extraction.usedVoltsHigh = points.back().volts;
    const auto [lowest, highest] = std::minmax_element(
        points.begin(), points.end(),
        [](const JunctionPoint& a, const JunctionPoint& b) { return a.amps < b.amps; });
    extraction.usedAmpsLow = lowest->amps;
    extraction.usedAmpsHigh = highest->amps;
  }

  std::string why;
  const std::optional<JunctionFit> fit = FitJunction(points, &why);
  if (!fit) {
    for (const auto& [name, unit] : {std::pair{"Is", "A"}, {"n", ""}, {"Rs", "Ω"}, {"Vf", "V"}})
      extraction.values.push_back(Undetermined(name, unit, why));
    return extraction;
  }
  extraction.residualRms = fit->residualRms;
  extraction.fitted.push_back(
      SampleJunction(*fit, extraction.usedVoltsLow, extraction.usedVoltsHigh));
  const double lnSpread = fit->studentT95 * std::sqrt(fit->covariance[0][0]);
  extraction.values.push_back(Determined("Is", "A", std::exp(fit->lnSaturationAmps),
                                         std::exp(fit->lnSaturationAmps - lnSpread),
                                         std::exp(fit->lnSaturationAmps + lnSpread), kFitMethod));
  const double nSpread = fit->studentT95 * std::sqrt(fit->covariance[1][1]);
  extraction.values.push_back(Determined("n", "", fit->ideality, fit->ideality - nSpread,
                                         fit->ideality + nSpread, kFitMethod));
  extraction.values.push_back(SeriesResistance(*fit));
  extraction.values.push_back(ForwardVoltage(*fit, extraction, at.forwardAmps));
  return extraction;
}

}  // namespace semitest::analysis
