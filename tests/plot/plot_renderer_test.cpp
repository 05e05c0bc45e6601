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

// A family of `curves` curves, each rising over 0 to 1 V.
PlotModel FamilyOf(std::size_t curves) {
  PlotModel model;
  for (std::size_t c = 0; c < curves; ++c) {
    Curve curve;
    curve.label = "Ib = " + std::to_string(c);
    for (int i = 0; i <= 10; ++i) {
      const double volts = i / 10.0;
      curve.points.push_back({volts, volts * static_cast<double>(c + 1), volts, kNaN, 0});
    }
    model.pointCount += curve.points.size();
    model.curves.push_back(curve);
  }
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

  // The legend stands beside the plot area, never on a point, and names at
  // most a dozen curves of a large family.
  void theLegendStaysOutOfThePlotArea() {
    for (const std::size_t curves : {std::size_t{1}, std::size_t{5}, std::size_t{40}}) {
      QCustomPlot plot;
      plot.resize(820, 560);
      PlotRenderer renderer(plot);
      const PlotModel model = FamilyOf(curves);
      renderer.ApplyAxes(model);
      renderer.SetTitle(QStringLiteral("title"));
      renderer.UpdateCurrent(&model);
      renderer.FitAxes();
      plot.replot(QCustomPlot::rpImmediateRefresh);
      QVERIFY(plot.legend->itemCount() >= 1);
      QVERIFY(plot.legend->itemCount() <= 12);
      QVERIFY(plot.legend->outerRect().isValid());
      QVERIFY(!plot.legend->outerRect().intersects(plot.axisRect()->rect()));
      // Beside the plot area, not in place of it.
      QVERIFY(plot.legend->outerRect().width() < plot.viewport().width() / 4);
    }
  }

  // Tick labels use '.' whatever the locale: the listings and the CSV do.
  void ticksUseADecimalPointInEveryLocale() {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const bool logCurrent : {false, true}) {
      QCustomPlot plot;
      plot.resize(820, 560);
      PlotRenderer renderer(plot);
      const PlotModel model = ModelOf({{0.05, 0.05}, {0.35, 0.35}}, logCurrent);
      renderer.ApplyAxes(model);
      renderer.UpdateCurrent(&model);
      renderer.FitAxes();
      plot.replot(QCustomPlot::rpImmediateRefresh);
      const QStringList labels = QStringList(plot.xAxis->tickVectorLabels().toList()) +
                                 QStringList(plot.yAxis->tickVectorLabels().toList());
      QVERIFY(labels.join(QString()).contains(QLatin1Char('.')));
      QVERIFY2(!labels.join(QString()).contains(QLatin1Char(',')), qPrintable(labels.join(' ')));
    }
    QLocale::setDefault(before);
  }

  // A double sweep's way back is a dashed graph of its own, from the turning
  // point on; a power limit adds its hyperbola.
  void drawsTheWayBackDashedAndThePowerLimit() {
    QCustomPlot plot;
    PlotRenderer renderer(plot);
    PlotModel model = ModelOf({{0, 0}, {0.5, 1}, {1, 2}, {0.5, 1.5}, {0, 0.2}}, false);
    model.curves.front().returnStart = 3;
    model.powerLimitWatts = 0.001;
    renderer.UpdateCurrent(&model);
    int dashed = 0;
    bool hyperbola = false;
    for (int i = 0; i < plot.graphCount(); ++i) {
      QCPGraph* graph = plot.graph(i);
      if (graph->pen().style() == Qt::DashLine) {
        ++dashed;
        QCOMPARE(graph->data()->size(), 3);  // the turning point and the two back
      }
      if (graph->name() == QStringLiteral("power limit 0.001 W")) {
        hyperbola = true;
        bool found = false;
        const QCPRange values = graph->getValueRange(found, QCP::sdPositive);
        QVERIFY(found);
        QCOMPARE(values.lower, 0.001 / 11 * 1000);  // at 11 V, in mA
      }
    }
    QCOMPARE(dashed, 1);
    QVERIFY(hyperbola);
    QCOMPARE(plot.graph(0)->data()->size(), 3);
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::PlotRendererTest)
#include "plot_renderer_test.moc"
