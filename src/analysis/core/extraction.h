#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/core/extracted_value.h"
#include "analysis/core/fitted_curve.h"
#include "plot/core/plot_model.h"

namespace semitest::analysis {

// The operating points the values are taken at.
struct ExtractionPoints {
  double forwardAmps = 1e-3;  // Vf is the voltage at this current
  // hFE and the output conductance: defaults the middle of the collector
  // sweep and of the currents measured there.
  std::optional<double> collectorVolts = std::nullopt;
  std::optional<double> collectorAmps = std::nullopt;
  // The FETs' transfer curve and gm: defaults the largest drain voltage and
  // the middle of the gate sweep.
  std::optional<double> drainVolts = std::nullopt;
  std::optional<double> gateVolts = std::nullopt;
  // The transfer curve's constant-current Vth: at this drain current (A);
  // default a share of the curve's largest current (kThresholdCurrentShare).
  std::optional<double> thresholdAmps = std::nullopt;
};

// A value against another, such as hFE against Ic.
struct ExtractedSeries {
  std::string name;  // "hFE(Ic)"
  std::string xUnit, yUnit;
  std::vector<std::pair<double, double>> points;
};

// What the points of one listing tell about its device.
struct Extraction {
  ListingKind kind = ListingKind::SmallDiode;
  std::vector<ExtractedValue> values;
  std::vector<ExtractedSeries> series;
  std::size_t pointsTotal = 0;
  std::size_t pointsUsed = 0;
  std::string pointsRule;  // which points the fit used
  double usedVoltsLow = 0, usedVoltsHigh = 0;
  double usedAmpsLow = 0, usedAmpsHigh = 0;
  std::optional<double> residualRms;  // of ln I; none without a fit
  std::vector<FittedCurve> fitted;    // the fitted models over the points they used
};

// Whether this kind's parameters can be extracted: every kind.
bool CanExtract(ListingKind kind);

// The parameters of the device a listing measured; nullopt for a kind that
// CanExtract refuses.
std::optional<Extraction> Extract(const PlotModel& model, const ExtractionPoints& at = {});

// "1 mA", "2.5 uA": a current for messages.
std::string AmpsText(double amps);

}  // namespace semitest::analysis
