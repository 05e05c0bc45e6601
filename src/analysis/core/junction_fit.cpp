#include "analysis/core/junction_fit.h"

#include <gsl/gsl_cdf.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_sf_lambert.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>

#include "analysis/core/least_squares.h"

namespace semitest::analysis {

namespace {

// A straight line y = intercept + slope x by least squares.
struct Line {
  double intercept = 0;
  double slope = 0;
};

std::optional<Line> FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  const double count = static_cast<double>(x.size());
  if (x.size() < 2) return std::nullopt;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double denominator = count * sxx - sx * sx;
  if (denominator == 0) return std::nullopt;
  const double slope = (count * sxy - sx * sy) / denominator;
  return Line{(sy - slope * sx) / count, slope};
}

struct FitData {
  const std::vector<JunctionPoint>* points;
  std::vector<double> sigmas;  // of ln I at each point
};

// A residual for a current the model cannot give: large, so the step is refused.
constexpr double kUnreachable = 1e6;

int Residuals(const gsl_vector* parameters, void* context, gsl_vector* residuals) {
  const FitData& data = *static_cast<const FitData*>(context);
  const double saturation = std::exp(gsl_vector_get(parameters, 0));
  const double ideality = gsl_vector_get(parameters, 1);
  const double ohms = gsl_vector_get(parameters, 2);
  for (std::size_t i = 0; i < data.points->size(); ++i) {
    const JunctionPoint& point = (*data.points)[i];
    const double model = ShockleyCurrent(point.volts, saturation, ideality, ohms);
    const double residual = model > 0 && std::isfinite(model)
                                ? (std::log(model) - std::log(point.amps)) / data.sigmas[i]
                                : kUnreachable;
    gsl_vector_set(residuals, i, residual);
  }
  return GSL_SUCCESS;
}

// Rs shows only as the drop I Rs in the voltage readings. Their rounding is
// not independent from point to point (neighbouring points share a count), so
// the fit's covariance does not average it down: a rounding error of the
// voltage that differs between the lowest and the highest current used is
// indistinguishable from a change of Rs. Its standard uncertainty is added.
double SeriesResistanceResolution(const std::vector<JunctionPoint>& points) {
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(),
      [](const JunctionPoint& a, const JunctionPoint& b) { return a.amps < b.amps; });
  const double span = highest->amps - lowest->amps;
  return span > 0 ? highest->voltsStep / std::sqrt(12.0) / span : 0;
}

}  // namespace

double ShockleyCurrent(double volts, double saturationAmps, double ideality, double seriesOhms) {
  const double nvt = ideality * kThermalVolts;
  if (seriesOhms == 0) return saturationAmps * std::expm1(volts / nvt);
  // I + Is = (n Vt / Rs) W((Is Rs / n Vt) exp((V + Is Rs) / n Vt)).
  const double scaled = saturationAmps * seriesOhms / nvt;
  const double exponent = (volts + saturationAmps * seriesOhms) / nvt;
  if (exponent > 700) return std::nan("");  // no diode of this program gets there
  const double argument = scaled * std::exp(exponent);
  gsl_sf_result w;
  if (gsl_sf_lambert_W0_e(argument, &w) != GSL_SUCCESS) return std::nan("");
  return nvt / seriesOhms * w.val - saturationAmps;
}

std::optional<JunctionStart> EstimateJunctionStart(const std::vector<JunctionPoint>& points) {
  if (points.size() < 3) return std::nullopt;
  // The lower half by current, where the drop across Rs is smallest.
  std::vector<JunctionPoint> byCurrent = points;
  std::sort(byCurrent.begin(), byCurrent.end(),
            [](const JunctionPoint& a, const JunctionPoint& b) { return a.amps < b.amps; });
  const std::size_t lower = std::max<std::size_t>(3, byCurrent.size() / 2);
  std::vector<double> volts, lnAmps;
  for (std::size_t i = 0; i < lower; ++i) {
    volts.push_back(byCurrent[i].volts);
    lnAmps.push_back(std::log(byCurrent[i].amps));
  }
  const std::optional<Line> slope = FitLine(volts, lnAmps);
  if (!slope || slope->slope <= 0) return std::nullopt;
  JunctionStart start;
  start.ideality = 1 / (slope->slope * kThermalVolts);
  start.lnSaturationAmps = slope->intercept;
  // Cheung: dV/d(ln I) = n Vt + I Rs, from neighbouring points by current.
  std::vector<double> amps, voltsPerLn;
  for (std::size_t i = 1; i < byCurrent.size(); ++i) {
    const double dLn = std::log(byCurrent[i].amps) - std::log(byCurrent[i - 1].amps);
    if (dLn <= 1e-3) continue;
    amps.push_back(0.5 * (byCurrent[i].amps + byCurrent[i - 1].amps));
    voltsPerLn.push_back((byCurrent[i].volts - byCurrent[i - 1].volts) / dLn);
  }
  if (const std::optional<Line> cheung = FitLine(amps, voltsPerLn))
    start.seriesOhms = std::max(0.0, cheung->slope);
  return start;
}

std::optional<JunctionFit> FitJunction(const std::vector<JunctionPoint>& points, std::string* why) {
  if (points.size() < kFewestFitPoints) {
    if (why)
      *why = std::to_string(points.size()) +
             " forward points between the noise floor and the current limit; the fit needs " +
             std::to_string(kFewestFitPoints);
    return std::nullopt;
  }
  const std::optional<JunctionStart> start = EstimateJunctionStart(points);
  if (!start) {
    if (why) *why = "the current does not rise with the voltage";
    return std::nullopt;
  }

  FitData data{&points, {}};
  const double startNvt = start->ideality * kThermalVolts;
  for (const JunctionPoint& point : points) {
    // A reading's resolution is a uniform error of one step: sigma = step / sqrt(12).
    const double relativeAmps = point.ampsStep / std::sqrt(12.0) / point.amps;
    const double lnPerVolt = 1 / (startNvt + point.amps * start->seriesOhms);
    const double fromVolts = point.voltsStep / std::sqrt(12.0) * lnPerVolt;
    data.sigmas.push_back(std::hypot(relativeAmps, fromVolts));
  }

  const std::size_t count = points.size();
  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = Residuals;
  fdf.df = nullptr;  // finite differences
  fdf.fvv = nullptr;
  fdf.n = count;
  fdf.params = &data;
  int status = GSL_SUCCESS;
  const std::optional<LeastSquaresSolution> solution =
      SolveLeastSquares(fdf, {start->lnSaturationAmps, start->ideality, start->seriesOhms},
                        {.keepAtIterationLimit = true}, &status);
  if (!solution) {
    if (why) *why = std::string("the fit did not converge (") + gsl_strerror(status) + ")";
    return std::nullopt;
  }

  const double freedom = static_cast<double>(count - kFitParameters);
  const double scale = std::max(1.0, solution->sumSquares / freedom);

  JunctionFit fit;
  fit.lnSaturationAmps = solution->parameters[0];
  fit.ideality = solution->parameters[1];
  fit.seriesOhms = solution->parameters[2];
  for (std::size_t i = 0; i < kFitParameters; ++i)
    for (std::size_t j = 0; j < kFitParameters; ++j)
      fit.covariance[i][j] = solution->covariance[i][j] * scale;
  const double ohmsResolution = SeriesResistanceResolution(points);
  fit.covariance[2][2] += ohmsResolution * ohmsResolution;
  double sumSquares = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double lnResidual = solution->residuals[i] * data.sigmas[i];
    sumSquares += lnResidual * lnResidual;
  }
  fit.residualRms = std::sqrt(sumSquares / static_cast<double>(count));
  fit.studentT95 = gsl_cdf_tdist_Pinv(0.975, freedom);
  return fit;
}

}  // namespace semitest::analysis
