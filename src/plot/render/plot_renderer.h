#pragma once

#include <QColor>
#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

#include "plot/core/plot_model.h"

class QCPGraph;
class QCPTextElement;
class QCustomPlot;

namespace semitest {

// Draws plot models into a QCustomPlot: the current run in colour, one graph
// per curve, its points at the current limit as hollow circles with their own
// legend entry; earlier runs and overlaid listings dimmed behind it, each in a
// tone of its own. The legend stands beside the plot area, never on the data,
// and numbers are written with '.' whatever the system's locale. Graphs
// follow a growing model by appending its new points only, so a run that
// appends costs per point, not per redraw. Pens are chosen by the number of
// points drawn in all, so many short curves cost no more than a few long ones.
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

  // The dimmed models, each with the name of its legend entry and its tone.
  struct Background {
    const PlotModel* model;
    QString name;
    QColor tone;
  };
  void SetBackground(const std::vector<Background>& background);

  // Fitted models, drawn dashed over the points they were fitted to: (V, I in
  // the current unit of the run they fit), one entry `legendName` in the
  // legend for all.
  struct Dashed {
    std::vector<std::pair<double, double>> points;
    QColor colour;
  };
  void SetDashed(const QString& legendName, const std::vector<Dashed>& dashed);
  std::size_t DashedCount() const { return dashed_.size(); }

  // Fits the axis ranges (with a margin) to the current run once it has a
  // point to draw, otherwise to everything drawn.
  void FitAxes();

  // Applies the labels and scale type of the model that sets the axes.
  void ApplyAxes(const PlotModel& model);

  // The line above the plot; empty hides it.
  void SetTitle(const QString& title);

  QCustomPlot& Plot() { return plot_; }

  // The colour of curve `index` of a run.
  static QColor CurveColour(std::size_t index);
  // The tone of the `index`-th dimmed run or overlay: washed out, and unlike
  // its neighbours'.
  static QColor BackgroundTone(std::size_t index);

 private:
  struct CurrentGraphs {
    std::vector<QCPGraph*> curves;
    std::vector<std::size_t> drawn;  // points of each curve already handed to its graph
    // A double sweep's way back of each curve, dashed; null until it has points.
    std::vector<QCPGraph*> returns;
    QCPGraph* atLimit = nullptr;
    QCPGraph* powerLimit = nullptr;  // the power limit's hyperbola
    double familyLimit = 0;          // the limit the at-limit graph was built for
  };

  QCPGraph* NewCurveGraph(const Curve& curve, QColor colour);
  void AddPoints(QCPGraph* graph, const Curve& curve, std::size_t from, std::size_t to,
                 bool logCurrent);
  void AddCurvePoints(std::size_t index, const Curve& curve, std::size_t from, bool logCurrent);
  void DrawPowerLimit(const PlotModel& model);
  // Every graph of the current run's curves: the ways there and the ways back.
  std::vector<QCPGraph*> CurveGraphs() const;
  void RebuildAtLimit(const PlotModel& model);
  void SetMarkers(std::size_t points);
  void ClearCurrent();
  void ApplyLineStyle();
  void UpdateLegendEntries();

  QCustomPlot& plot_;
  const PlotModel* current_ = nullptr;
  CurrentGraphs graphs_;
  std::vector<QCPGraph*> background_;
  std::vector<QCPGraph*> dashed_;
  std::size_t backgroundPoints_ = 0;
  int lineStyle_ = -1;            // the pen tier in force (see ApplyLineStyle)
  std::size_t legendStep_ = 0;    // one curve in this many has a legend entry
  std::size_t legendCurves_ = 0;  // the curves whose entries are settled
  bool logCurrent_ = false;
  QCPTextElement* title_ = nullptr;
};

}  // namespace semitest
