#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "plot/core/plot_model.h"

namespace semitest {

struct PointRef {
  std::size_t curve = 0;
  std::size_t point = 0;
  bool operator==(const PointRef&) const = default;
};

// The measured point nearest to (x, y), distances measured in pixels: one
// pixel is `xPerPixel` volts across and `yPerPixel` current units (decades on
// a logarithmic axis) up. nullopt when the model has no point.
std::optional<PointRef> NearestPoint(const PlotModel& model, double x, double y, double xPerPixel,
                                     double yPerPixel, bool logY = false);

// Amperes per unit of a current unit text ("mA", "uA"); nullopt for "".
std::optional<double> AmperesPerUnit(const std::string& unit);

// Between two cursors: ΔV in V, ΔI in the model's unit, ΔV/ΔI in Ω (nullopt
// when ΔI is 0, the unit is unknown, or the cursors lie on two curves at one
// voltage).
struct DeltaReadout {
  double deltaVolts = 0;
  double deltaCurrent = 0;
  std::optional<double> ohms;
};
DeltaReadout Delta(const PlotModel& model, PointRef a, PointRef b);

// The current of `curve` at voltage `volts`, interpolated linearly between the
// measured points on either side (in the order measured); nullopt outside
// the curve's voltages.
std::optional<double> CurrentAt(const Curve& curve, double volts);

// Transistor families: hFE = ΔIc / ΔIb between the cursor's base curve and its
// neighbour (the next one, or the previous one for the last curve), both read
// at the cursor's collector voltage. nullopt for other kinds, a single curve,
// an unknown base unit, or equal base currents.
std::optional<double> Hfe(const PlotModel& model, PointRef cursor);

// FET families: gm = ΔId / ΔVgs in siemens between neighbouring gate curves at
// the cursor's drain voltage; nullopt as for Hfe.
std::optional<double> Gm(const PlotModel& model, PointRef cursor);

}  // namespace semitest
