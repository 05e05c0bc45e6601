#include "plot/render/plot_renderer.h"

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "measure/core/sweep_options.h"
#include "plot/core/compliance.h"

namespace semitest {
namespace {

// Markers are drawn while a run has at most this many points: beyond, they
// merge into a band and cost more than they show (each is an antialiased
// ellipse).
constexpr std::size_t kMarkerLimit = 400;

// Pens by what is drawn in all, current and dimmed runs together. A wide
// antialiased pen costs the raster engine about a quarter of a millisecond
// per curve, however short (200 curves of 5 points took 55 ms), so it is
// kept for a few curves of few points; beyond, a one-pixel antialiased pen
// costs some twenty times less, and without antialiasing a plot of many
// points redraws in a few milliseconds and shows no difference.
struct LineStyle {
  double width;
  bool antialiased;
};
constexpr std::size_t kThickLinePoints = 1500;
constexpr std::size_t kThickLineCurves = 20;
constexpr std::size_t kAntialiasedPoints = 15000;
constexpr LineStyle kLineStyles[] = {{1.5, true}, {1.0, true}, {1.0, false}};

int LineStyleFor(std::size_t points, std::size_t curves) {
  if (points <= kThickLinePoints && curves <= kThickLineCurves) return 0;
  if (points <= kAntialiasedPoints) return 1;
  return 2;
}

// A family of many curves names a few of them, evenly spread: a legend of
// every curve would be taller than the plot.
constexpr std::size_t kLegendCurves = 12;

// Points beyond this magnitude are left out: with the margins around them
// an axis range would leave what a double can hold.
constexpr double kLargestDrawn = 1e200;
// Currents below this are left out of a logarithmic axis (its range, with
// the margins, must stay one QCustomPlot accepts).
constexpr double kSmallestLogDrawn = 1e-200;
// The narrowest value span an axis is given, relative to its values.
constexpr double kNarrowestSpan = 1e-9;

// Where a point goes on the plot, if it has a place there: a logarithmic
// current axis shows |I| above zero only.
std::optional<QPointF> Drawable(const PlotPoint& point, bool logCurrent) {
  double value = logCurrent ? std::fabs(point.current) : point.current;
  const bool shown = std::isfinite(point.volts) && std::fabs(point.volts) <= kLargestDrawn &&
                     std::isfinite(value) && std::fabs(value) <= kLargestDrawn &&
                     (!logCurrent || value >= kSmallestLogDrawn);
  if (!shown) return std::nullopt;
  return QPointF(point.volts, value);
}

// A linear range around [lower, upper] with `margin` of its span on each
// side; a single value gets a span of its own.
QCPRange LinearRange(double lower, double upper, double margin) {
  double span = upper - lower;
  const double scale = std::max({std::fabs(lower), std::fabs(upper), 1.0});
  if (!(span > scale * kNarrowestSpan)) {
    span = scale;
    margin = 0.05;
    const double middle = lower / 2 + upper / 2;
    lower = upper = middle;
  }
  return QCPRange(lower - span * margin, upper + span * margin);
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The auto-range sweep's ranges keep their colour from run to run.
QColor ColourOf(const Curve& curve, std::size_t index) {
  return PlotRenderer::CurveColour(curve.range >= 0 ? static_cast<std::size_t>(curve.range)
                                                    : index);
}

}  // namespace

PlotRenderer::PlotRenderer(QCustomPlot& plot) : plot_(plot) {
  // Tick labels with '.' as every listing writes them, not the decimal comma
  // of the system's locale.
  plot_.setLocale(QLocale::c());
  plot_.setNoAntialiasingOnDrag(true);
  plot_.setPlottingHint(QCP::phCacheLabels, true);
  plot_.legend->setVisible(true);
  // Graphs join the legend when asked: removing an entry lays the whole
  // legend out again, which for many dimmed curves costs their square.
  plot_.setAutoAddPlottableToLegend(false);
  plot_.legend->setFont(QFont(plot_.font().family(), 9));
  // The legend beside the plot area, at its top: inside it would hide points.
  plot_.axisRect()->insetLayout()->take(plot_.legend);
  auto* side = new QCPLayoutGrid;
  plot_.plotLayout()->addElement(0, 1, side);
  plot_.plotLayout()->setColumnStretchFactor(1, 0.001);
  side->setMargins(QMargins(0, 10, 6, 10));
  side->addElement(0, 0, plot_.legend);
  side->addElement(1, 0, new QCPLayoutElement(&plot_));
  side->setRowStretchFactors({0.001, 1});
  for (QCPAxis* axis : {plot_.xAxis, plot_.yAxis}) {
    axis->grid()->setSubGridVisible(true);
    axis->grid()->setSubGridPen(QPen(QColor(230, 230, 230), 0, Qt::DotLine));
  }
  // Dimmed runs above the grid and below the current run; the hollow circles
  // of the limit above everything drawn.
  plot_.addLayer(QStringLiteral("dimmed"), plot_.layer(QStringLiteral("grid")),
                 QCustomPlot::limAbove);
  plot_.addLayer(QStringLiteral("limits"), plot_.layer(QStringLiteral("main")),
                 QCustomPlot::limAbove);
  plot_.addLayer(QStringLiteral("fits"), plot_.layer(QStringLiteral("main")),
                 QCustomPlot::limAbove);
  plot_.xAxis->setLabel(QStringLiteral("Voltage (V)"));
  plot_.yAxis->setLabel(QStringLiteral("Current (mA)"));
}

QColor PlotRenderer::CurveColour(std::size_t index) {
  static const QColor kColours[] = {
      QColor(31, 119, 180),  QColor(214, 39, 40), QColor(44, 160, 44),   QColor(255, 127, 14),
      QColor(148, 103, 189), QColor(140, 86, 75), QColor(227, 119, 194), QColor(23, 190, 207),
      QColor(188, 189, 34),  QColor(80, 80, 80)};
  return kColours[index % (sizeof kColours / sizeof kColours[0])];
}

QColor PlotRenderer::BackgroundTone(std::size_t index) {
  static const QColor kTones[] = {
      QColor(150, 170, 200), QColor(215, 170, 130), QColor(150, 195, 150), QColor(190, 160, 205),
      QColor(200, 150, 160), QColor(130, 195, 200), QColor(195, 190, 125), QColor(170, 170, 170)};
  return kTones[index % (sizeof kTones / sizeof kTones[0])];
}

QCPGraph* PlotRenderer::NewCurveGraph(const Curve& curve, QColor colour) {
  QCPGraph* graph = plot_.addGraph();
  const LineStyle style = kLineStyles[std::max(lineStyle_, 0)];
  graph->setPen(QPen(colour, style.width));
  graph->setAntialiased(style.antialiased);
  graph->setAdaptiveSampling(true);
  graph->setName(Text(curve.label.empty() ? std::string("I-V") : curve.label));
  return graph;
}

void PlotRenderer::AddPoints(QCPGraph* graph, const Curve& curve, std::size_t from, std::size_t to,
                             bool logCurrent) {
  const auto& points = curve.points;
  to = std::min(to, points.size());
  if (from >= to) return;
  QVector<double> keys, values;
  keys.reserve(static_cast<int>(to - from));
  values.reserve(static_cast<int>(to - from));
  for (std::size_t i = from; i < to; ++i) {
    const std::optional<QPointF> at = Drawable(points[i], logCurrent);
    if (!at) continue;
    keys << at->x();
    values << at->y();
  }
  graph->addData(keys, values);
}

void PlotRenderer::AddCurvePoints(std::size_t index, const Curve& curve, std::size_t from,
                                  bool logCurrent) {
  const std::size_t split = curve.returnStart.value_or(curve.points.size());
  AddPoints(graphs_.curves[index], curve, from, split, logCurrent);
  if (curve.points.size() <= split) return;
  if (graphs_.returns.size() <= index) graphs_.returns.resize(index + 1, nullptr);
  QCPGraph*& back = graphs_.returns[index];
  if (back == nullptr) {
    back = plot_.addGraph();
    QPen pen = graphs_.curves[index]->pen();
    pen.setStyle(Qt::DashLine);
    back->setPen(pen);
    back->setAntialiased(graphs_.curves[index]->antialiased());
    back->removeFromLegend();
  }
  // The way back starts from the turning point.
  const std::size_t start = from <= split && split > 0 ? split - 1 : std::max(from, split);
  AddPoints(back, curve, start, curve.points.size(), logCurrent);
}

std::vector<QCPGraph*> PlotRenderer::CurveGraphs() const {
  std::vector<QCPGraph*> graphs = graphs_.curves;
  for (QCPGraph* back : graphs_.returns)
    if (back != nullptr) graphs.push_back(back);
  return graphs;
}

void PlotRenderer::DrawPowerLimit(const PlotModel& model) {
  if (graphs_.powerLimit != nullptr || !(model.powerLimitWatts > 0) || model.pointCount == 0 ||
      model.logCurrent)
    return;
  // I = P / V in the model's current unit, on either side of 0 V, with a gap at 0.
  const double perAmp = model.currentUnit == "uA" ? 1e6 : 1e3;
  // From 10 mV to 11 V, evenly on a log scale.
  constexpr int kSteps = 240;
  const auto volts = [](int step) { return 0.01 * std::pow(1100.0, double(step) / kSteps); };
  QVector<double> keys, values;
  for (int i = kSteps; i >= 0; --i) {
    keys << -volts(i);
    values << -model.powerLimitWatts / volts(i) * perAmp;
  }
  keys << 0;
  values << std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i <= kSteps; ++i) {
    keys << volts(i);
    values << model.powerLimitWatts / volts(i) * perAmp;
  }
  graphs_.powerLimit = plot_.addGraph();
  graphs_.powerLimit->setPen(QPen(QColor(120, 120, 120), 1.0, Qt::DashDotLine));
  graphs_.powerLimit->setName(
      QStringLiteral("power limit %1 W")
          .arg(QString::fromStdString(ShortestNumber(model.powerLimitWatts))));
  graphs_.powerLimit->setData(keys, values, true);
}

void PlotRenderer::ApplyLineStyle() {
  const std::size_t points = (current_ != nullptr ? current_->pointCount : 0) + backgroundPoints_;
  const int tier = LineStyleFor(points, graphs_.curves.size() + background_.size());
  if (tier == lineStyle_) return;
  lineStyle_ = tier;
  const LineStyle style = kLineStyles[tier];
  for (QCPGraph* graph : CurveGraphs()) {
    QPen pen = graph->pen();
    pen.setWidthF(style.width);
    graph->setPen(pen);
    graph->setAntialiased(style.antialiased);
  }
  for (QCPGraph* graph : background_) graph->setAntialiased(style.antialiased);
}

void PlotRenderer::UpdateLegendEntries() {
  const std::size_t curves = graphs_.curves.size();
  const std::size_t step = std::max<std::size_t>(1, (curves + kLegendCurves - 1) / kLegendCurves);
  // Only curves that are new, or all when the spacing changed: each change of
  // the legend lays it out again.
  const std::size_t from = step == legendStep_ ? legendCurves_ : 0;
  for (std::size_t i = from; i < curves; ++i) {
    QCPGraph* graph = graphs_.curves[i];
    const bool named = i % step == 0;
    if (named == plot_.legend->hasItemWithPlottable(graph)) continue;
    if (named) {
      graph->addToLegend();
    } else {
      graph->removeFromLegend();
    }
  }
  legendStep_ = step;
  legendCurves_ = curves;
}

void PlotRenderer::SetMarkers(std::size_t points) {
  const bool markers = points <= kMarkerLimit;
  for (QCPGraph* graph : CurveGraphs()) {
    if (markers == (graph->scatterStyle().shape() != QCPScatterStyle::ssNone)) continue;
    graph->setScatterStyle(markers ? QCPScatterStyle(QCPScatterStyle::ssDisc, 4)
                                   : QCPScatterStyle(QCPScatterStyle::ssNone));
  }
}

void PlotRenderer::ClearCurrent() {
  for (QCPGraph* graph : CurveGraphs()) plot_.removeGraph(graph);
  if (graphs_.atLimit != nullptr) plot_.removeGraph(graphs_.atLimit);
  if (graphs_.powerLimit != nullptr) plot_.removeGraph(graphs_.powerLimit);
  graphs_ = CurrentGraphs{};
  legendStep_ = 0;
  legendCurves_ = 0;
}

void PlotRenderer::UpdateCurrent(const PlotModel* model) {
  if (model != current_ || model == nullptr || (model->curves.size() < graphs_.curves.size())) {
    ClearCurrent();
    current_ = model;
    if (model == nullptr) {
      ApplyLineStyle();
      return;
    }
  }
  const PlotModel& m = *model;
  bool limitChanged = false;
  for (std::size_t c = 0; c < m.curves.size(); ++c) {
    const Curve& curve = m.curves[c];
    if (c == graphs_.curves.size()) {
      graphs_.curves.push_back(NewCurveGraph(curve, ColourOf(curve, c)));
      graphs_.drawn.push_back(0);
    }
    if (graphs_.drawn[c] > curve.points.size()) graphs_.drawn[c] = 0;
    const std::size_t from = graphs_.drawn[c];
    AddCurvePoints(c, curve, from, m.logCurrent);
    // New points at the limit join the hollow circles.
    if (graphs_.atLimit == nullptr) {
      graphs_.atLimit = plot_.addGraph();
      graphs_.atLimit->setLineStyle(QCPGraph::lsNone);
      graphs_.atLimit->setScatterStyle(
          QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 1.2), Qt::white, 8));
      graphs_.atLimit->setName(QStringLiteral("at the current limit"));
      graphs_.atLimit->setLayer(QStringLiteral("limits"));
    }
    const double limit = std::isnan(m.familyLimit) ? 0 : m.familyLimit;
    if (limit != graphs_.familyLimit) {
      limitChanged = true;
    } else {
      for (std::size_t i = from; i < curve.points.size(); ++i) {
        const PlotPoint& p = curve.points[i];
        if (!AtLimit(m, curve, p)) continue;
        if (const std::optional<QPointF> at = Drawable(p, m.logCurrent))
          graphs_.atLimit->addData(at->x(), at->y());
      }
    }
    graphs_.drawn[c] = curve.points.size();
  }
  if (limitChanged) RebuildAtLimit(m);
  DrawPowerLimit(m);
  UpdateLegendEntries();
  ApplyLineStyle();
  SetMarkers(m.pointCount);
  if (graphs_.atLimit != nullptr) {
    // The legend names the hollow circles once there are any.
    const bool any = !graphs_.atLimit->data()->isEmpty();
    if (any && !plot_.legend->hasItemWithPlottable(graphs_.atLimit)) graphs_.atLimit->addToLegend();
    graphs_.atLimit->setVisible(any);
  }
}

void PlotRenderer::RebuildAtLimit(const PlotModel& model) {
  graphs_.familyLimit = std::isnan(model.familyLimit) ? 0 : model.familyLimit;
  graphs_.atLimit->data()->clear();
  QVector<double> keys, values;
  for (const Curve& curve : model.curves) {
    for (const PlotPoint& p : curve.points) {
      if (!AtLimit(model, curve, p)) continue;
      const std::optional<QPointF> at = Drawable(p, model.logCurrent);
      if (!at) continue;
      keys << at->x();
      values << at->y();
    }
  }
  graphs_.atLimit->addData(keys, values);
}

void PlotRenderer::SetBackground(const std::vector<Background>& background) {
  for (QCPGraph* graph : background_) plot_.removeGraph(graph);
  background_.clear();
  backgroundPoints_ = 0;
  for (const Background& b : background) backgroundPoints_ += b.model->pointCount;
  for (const Background& b : background) {
    bool named = false;
    for (const Curve& curve : b.model->curves) {
      QCPGraph* graph = plot_.addGraph();
      graph->setPen(QPen(b.tone, 1.0));
      graph->setAdaptiveSampling(true);
      const std::size_t split = curve.returnStart.value_or(curve.points.size());
      AddPoints(graph, curve, 0, split, b.model->logCurrent);
      if (split > 0 && split < curve.points.size()) {
        QCPGraph* back = plot_.addGraph();
        back->setPen(QPen(b.tone, 1.0, Qt::DashLine));
        back->removeFromLegend();
        back->setLayer(QStringLiteral("dimmed"));
        AddPoints(back, curve, split - 1, curve.points.size(), b.model->logCurrent);
        background_.push_back(back);
      }
      graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
      // One legend entry per dimmed run.
      graph->setName(b.name);
      if (!named) graph->addToLegend();
      named = true;
      graph->setLayer(QStringLiteral("dimmed"));
      background_.push_back(graph);
    }
  }
  // Every pen follows the new total.
  lineStyle_ = -1;
  ApplyLineStyle();
}

void PlotRenderer::SetDashed(const QString& legendName, const std::vector<Dashed>& dashed) {
  for (QCPGraph* graph : dashed_) plot_.removeGraph(graph);
  dashed_.clear();
  for (const Dashed& d : dashed) {
    QCPGraph* graph = plot_.addGraph();
    graph->setPen(QPen(d.colour, 2.0, Qt::DashLine));
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    graph->setName(legendName);
    graph->setLayer(QStringLiteral("fits"));
    QVector<double> keys, values;
    for (const auto& [volts, current] : d.points) {
      PlotPoint point;
      point.volts = volts;
      point.current = current;
      const std::optional<QPointF> at = Drawable(point, logCurrent_);
      if (!at) continue;
      keys << at->x();
      values << at->y();
    }
    graph->addData(keys, values);
    if (dashed_.empty()) graph->addToLegend();
    dashed_.push_back(graph);
  }
}

void PlotRenderer::SetTitle(const QString& title) {
  if (title_ == nullptr) {
    plot_.plotLayout()->insertRow(0);
    title_ = new QCPTextElement(&plot_, QString(), QFont(plot_.font().family(), 10));
    plot_.plotLayout()->addElement(0, 0, title_);
  }
  title_->setText(title);
  title_->setVisible(!title.isEmpty());
}

void PlotRenderer::ApplyAxes(const PlotModel& model) {
  plot_.xAxis->setLabel(Text(model.xAxis));
  plot_.yAxis->setLabel(Text(model.yAxis));
  if (model.logCurrent != logCurrent_) {
    logCurrent_ = model.logCurrent;
    if (logCurrent_) {
      plot_.yAxis->setScaleType(QCPAxis::stLogarithmic);
      plot_.yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
      plot_.yAxis->setNumberFormat(QStringLiteral("eb"));
      plot_.yAxis->setNumberPrecision(0);
    } else {
      plot_.yAxis->setScaleType(QCPAxis::stLinear);
      plot_.yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
      plot_.yAxis->setNumberFormat(QStringLiteral("gbd"));
      plot_.yAxis->setNumberPrecision(6);
    }
  }
}

void PlotRenderer::FitAxes() {
  bool any = false;
  QCPRange x, y;
  // The current run sets the ranges once it has a point; dimmed runs and
  // overlays that reach further are cut off rather than squash it.
  const bool currentDrawn = std::any_of(graphs_.curves.begin(), graphs_.curves.end(),
                                        [](QCPGraph* graph) { return !graph->data()->isEmpty(); });
  for (int i = 0; i < plot_.graphCount(); ++i) {
    QCPGraph* graph = plot_.graph(i);
    if (graph->data()->isEmpty()) continue;
    if (currentDrawn &&
        std::find(graphs_.curves.begin(), graphs_.curves.end(), graph) == graphs_.curves.end())
      continue;
    bool found = false;
    const QCPRange keys = graph->getKeyRange(found);
    if (!found) continue;
    const QCPRange values =
        graph->getValueRange(found, logCurrent_ ? QCP::sdPositive : QCP::sdBoth);
    if (!found) continue;
    if (!any) {
      x = keys;
      y = values;
      any = true;
    } else {
      x.expand(keys);
      y.expand(values);
    }
  }
  if (!any) {
    plot_.xAxis->setRange(0, 1);
    plot_.yAxis->setRange(logCurrent_ ? QCPRange(1e-6, 10) : QCPRange(0, 1));
    return;
  }
  // Drawn points are finite and bounded, so the ranges below are too.
  if (logCurrent_) {
    if (!(y.lower > 0) || y.upper / y.lower < 10) {
      // Whole decades around a single value or a narrow band.
      y.lower = std::min(y.lower > 0 ? y.lower : y.upper, y.upper / 10);
      y.upper = std::max(y.upper, y.lower * 10);
    }
    plot_.yAxis->setRange(y.lower / 2, y.upper * 2);
  } else {
    plot_.yAxis->setRange(LinearRange(y.lower, y.upper, 0.05));
  }
  plot_.xAxis->setRange(LinearRange(x.lower, x.upper, 0.03));
}

}  // namespace semitest
