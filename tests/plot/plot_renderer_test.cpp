// The renderer with values no measurement should give but a faulty
// controller or a damaged file can: whatever the points, drawing ends, the
// axes stay finite, and a logarithmic axis shows only positive currents.
#include <qcustomplot.h>

#include <QTest>
#include <cmath>
#include <limits>

#include "plot/render/plot_renderer.h"

namespace semitest {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

PlotModel ModelOf(const std::vector<std::pair<double, double>>& points, bool logCurrent) {
  PlotModel model;
  model.logCurrent = logCurrent;
  Curve curve;
  for (const auto& [volts, current] : points) {
    curve.points.push_back({volts, current, volts, kNaN, curve.points.size()});
  }
  model.pointCount = curve.points.size();
  model.curves.push_back(curve);
  return model;
}

bool FiniteRange(const QCPRange& range) {
  return std::isfinite(range.lower) && std::isfinite(range.upper) && range.lower < range.upper;
}

}  // namespace

class PlotRendererTest : public QObject {
  Q_OBJECT

 private slots:
  void drawsAnyValuesOnEitherScale_data() {
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    const std::pair<const char*, double> values[] = {
        {"0", 0.0},         {"-0", -0.0},        {"denormal", 4.9e-324},
        {"min", 2.2e-308},  {"tiny", 1e-300},    {"1 mA", 1.0},
        {"-1 mA", -1.0},    {"huge", 1e300},     {"max", 1.7976931348623157e308},
        {"-max", -1.7e308}, {"inf", kInf},       {"-inf", -kInf},
        {"nan", kNaN},      {"32768", -32768.0},
    };
    for (const auto& [aName, a] : values) {
      for (const auto& [bName, b] : values) QTest::addRow("%s, %s", aName, bName) << a << b;
    }
  }
  void drawsAnyValuesOnEitherScale() {
    QFETCH(double, a);
    QFETCH(double, b);
    for (const bool logCurrent : {false, true}) {
      QCustomPlot plot;
      plot.resize(400, 300);
      PlotRenderer renderer(plot);
      // Both values as voltages and as currents, beside a point that can
      // always be drawn.
      const PlotModel model = ModelOf({{a, a}, {0.5, 1.0}, {b, b}}, logCurrent);
      renderer.ApplyAxes(model);
      renderer.UpdateCurrent(&model);
      renderer.FitAxes();
      QVERIFY(FiniteRange(plot.xAxis->range()));
      QVERIFY(FiniteRange(plot.yAxis->range()));
      if (logCurrent) QVERIFY(plot.yAxis->range().lower > 0);
      // Only drawable points reach the graph: finite, and above zero on a
      // logarithmic axis.
      for (auto it = plot.graph(0)->data()->constBegin(); it != plot.graph(0)->data()->constEnd();
           ++it) {
        QVERIFY(std::isfinite(it->key) && std::isfinite(it->value));
        if (logCurrent) QVERIFY(it->value > 0);
      }
      QVERIFY(!plot.toPixmap(400, 300).isNull());
    }
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::PlotRendererTest)
#include "plot_renderer_test.moc"
