#pragma once

#include <QColor>
#include <QString>
#include <cstddef>
#include <vector>

#include "plot/core/plot_model.h"

class QCPGraph;
class QCPTextElement;
class QCustomPlot;

namespace semitest {

// Draws plot models into a QCustomPlot: the current run in colour, one graph
// per curve, its points at the current limit as hollow circles with their own
// legend entry; earlier runs and overlaid listings dimmed behind it. Graphs
// follow a growing model by appending its new points only, so a run that
// appends costs per point, not per redraw.
//
// Curves are drawn as QCustomPlot graphs, which keep their points in voltage
// order: an I-V curve is a function of its voltage except along the current
// limit, where the points lie on one current.
class PlotRenderer {
 public:
  explicit PlotRenderer(QCustomPlot& plot);

  // Brings the current run's graphs up to date with `model` (nullptr: no
  // current run). A model of another listing than the last one starts over.
  void UpdateCurrent(const PlotModel* model);

  // The dimmed models, each with the name of its legend entry.
  struct Background {
    const PlotModel* model;
    QString name;
  };
  void SetBackground(const std::vector<Background>& background);

  // Axes: labels, logarithmic current for the auto-range sweep, ranges fitted
  // to everything drawn (with a margin).
  void FitAxes();

  // Applies the labels and scale type of the model that sets the axes.
  void ApplyAxes(const PlotModel& model);

  // The line above the plot; empty hides it.
  void SetTitle(const QString& title);

  QCustomPlot& Plot() { return plot_; }

  // The colour of curve `index` of a run.
  static QColor CurveColour(std::size_t index);

 private:
  struct CurrentGraphs {
    std::vector<QCPGraph*> curves;
    std::vector<std::size_t> drawn;  // points of each curve already handed to its graph
    QCPGraph* atLimit = nullptr;
    double familyLimit = 0;  // the limit the at-limit graph was built for
  };

  QCPGraph* NewCurveGraph(const Curve& curve, QColor colour);
  void AddPoints(QCPGraph* graph, const Curve& curve, std::size_t from, bool logCurrent);
  void RebuildAtLimit(const PlotModel& model);
  void SetMarkers(std::size_t points);
  void ClearCurrent();

  QCustomPlot& plot_;
  const PlotModel* current_ = nullptr;
  CurrentGraphs graphs_;
  std::vector<QCPGraph*> background_;
  bool logCurrent_ = false;
  QCPTextElement* title_ = nullptr;
};

}  // namespace semitest
