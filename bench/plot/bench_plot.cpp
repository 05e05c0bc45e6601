// What drawing costs: one point added to the graph while a run appends
// (amortised over a long run, with an event pass every 10 lines as a sweep's
// waits make them), and one full redraw of the plot at 1,000, 10,000 and
// 100,000 points in all, in 10 and in 200 curves, offscreen, with the graph
// window's 820 x 600 size. A screen shows a frame every 16 ms.
#include <qcustomplot.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "plot/core/listing_reader.h"
#include "plot/render/plot_renderer.h"
#include "plot/ui/graph_window.h"
#include "quiet_dialogs.h"
#include "widgets/ui/ui_dialogs.h"

namespace {

using namespace semitest;

// A transistor listing of `curves` base currents with `points` collector
// voltages each: the header, then one data line per point.
std::vector<std::string> FamilyListing(int curves, int points) {
  std::vector<std::string> lines = {
      "! bench",
      "! bench",
      "! Generate at 2026/12/13  1:00:00",
      "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
      "! Number of the Meas Points :  " + std::to_string(curves) + " pts",
      "! Number of the Meas Points :  " + std::to_string(points) + " pts",
      "BaseSETCurrent , CollectorSET_V(V) ,BaseMeasured_V(V) , BaseMeasured_I   ,  "
      "CollectorMeasured_V(V), CollectorMeasured_I(mA) "};
  const std::string sep = "           ,           ";
  for (int b = 1; b <= curves; ++b) {
    for (int c = 0; c < points; ++c) {
      const double vce = 10.0 * c / points;
      const double ic = b * 2.0 * (1 - std::exp(-vce / 0.2)) * (1 + vce / 75);
      lines.push_back(FormatFloat("#0.000", b * 10.0) + sep + FormatFloat("#0.000", vce) + sep +
                      "0.650" + sep + FormatFloat("#0.000", b * 10.0) + sep +
                      FormatFloat("#0.000", vce) + sep + FormatFloat("#0.000", ic));
    }
  }
  return lines;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void AddPointWhileRunning(int points) {
  bench::QuietDialogs dialogs(UiDialogs::Answer::Cancel);
  GraphWindow window(dialogs);
  window.resize(820, 600);
  window.show();
  const std::vector<std::string> lines = FamilyListing(10, points / 10);
  QElapsedTimer timer;
  window.ListingCleared();
  QApplication::processEvents();
  timer.start();
  int data = 0;
  for (const std::string& line : lines) {
    window.LineAppended(line);
    if (++data % 10 == 0) QApplication::processEvents();
  }
  window.Flush();
  window.Plot().replot(QCustomPlot::rpImmediateRefresh);
  const double ms = timer.nsecsElapsed() / 1e6;
  std::printf("add one point while a run appends, %d points: %.2f us per point (%.0f ms total)\n",
              points, ms * 1000.0 / points, ms);
}

void FullRedraw(int curves, int points) {
  QCustomPlot plot;
  plot.resize(820, 560);
  plot.show();
  PlotRenderer renderer(plot);
  ListingReader reader;
  for (const std::string& line : FamilyListing(curves, points / curves)) reader.Feed(line);
  renderer.ApplyAxes(reader.Model());
  renderer.UpdateCurrent(&reader.Model());
  renderer.FitAxes();
  plot.replot(QCustomPlot::rpImmediateRefresh);
  std::vector<double> times;
  QElapsedTimer timer;
  for (int i = 0; i < 30; ++i) {
    timer.start();
    plot.replot(QCustomPlot::rpImmediateRefresh);
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::printf("full redraw, %6d points in %3d curves: median %.2f ms, best %.2f ms\n", points,
              curves, Median(times), *std::min_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (int curves : {10, 200}) {
    for (int points : {1000, 10000, 100000}) FullRedraw(curves, points);
  }
  AddPointWhileRunning(100000);
  return 0;
}
