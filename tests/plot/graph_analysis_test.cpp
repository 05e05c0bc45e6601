// The graph window's analysis panel: a run's values with their intervals, the
// operating points edited in place, the fits drawn dashed, another run
// chosen, the table copied as text, and a growing run followed without a box.
#include <qcustomplot.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "analysis/ui/analysis_panel.h"
#include "plot/ui/graph_window.h"
#include "simulated_runs.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

// The simulated diode with 20 Ω in series, over the whole 12.5 mA range.
std::vector<std::string> ResistiveDiodeListing() {
  return testing::SimulatedListing({"measure", "diode-ch2", "--instrument", "sim:diode-rs", "--set",
                                    "SDEndComboBox=2.0", "--set", "MaxIComboBox=12.0", "--set",
                                    "MptsComboBox=100"});
}

std::vector<std::string> PlainDiodeListing() {
  return testing::SimulatedListing({"measure", "diode-ch2", "--set", "SDEndComboBox=2.0", "--set",
                                    "MaxIComboBox=12.0", "--set", "MptsComboBox=60"});
}

const QString kDashed = QStringLiteral("fitted (dashed)");

}  // namespace

class GraphAnalysisTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<GraphWindow> graph_;

  AnalysisPanel& panel() { return graph_->Analysis(); }
  template <typename T>
  T* control(const char* name) {
    return testing::Child<T>(*graph_, name);
  }
  const analysis::ExtractedValue& value(const std::string& name) {
    for (const analysis::ExtractedValue& each : panel().Result()->values)
      if (each.name == name) return each;
    qFatal("no value %s", name.c_str());
  }
  QString cell(const QString& name, int column) {
    auto* table = control<QTableWidget>("AnalysisTable");
    for (int row = 0; row < table->rowCount(); ++row)
      if (table->item(row, 0)->text() == name)
        return table->item(row, column) ? table->item(row, column)->text() : QString();
    return QStringLiteral("(no row %1)").arg(name);
  }
  void feed(const std::vector<std::string>& lines) {
    graph_->ListingCleared();
    for (const std::string& line : lines) graph_->LineAppended(line);
    graph_->Flush();
  }
  std::vector<QCPGraph*> dashed() {
    std::vector<QCPGraph*> graphs;
    for (int i = 0; i < graph_->Plot().graphCount(); ++i)
      if (graph_->Plot().graph(i)->name() == kDashed) graphs.push_back(graph_->Plot().graph(i));
    return graphs;
  }
  void choose(const QString& runName) {
    auto* runs = control<QComboBox>("AnalysisRun");
    const int index = runs->findText(runName, Qt::MatchContains);
    QVERIFY2(index >= 0, qPrintable(runName));
    runs->setCurrentIndex(index);
    emit runs->activated(index);
  }

 private slots:
  void init() {
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    graph_ = std::make_unique<GraphWindow>(*dialogs_);
    graph_->SetAnalysisShown(true);
    graph_->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph_.get()));
  }
  void cleanup() {
    graph_.reset();
    QVERIFY(dialogs_->errors.isEmpty() && dialogs_->informations.isEmpty());
    QVERIFY(dialogs_->modalDialogs.isEmpty());
  }

  void panelIsOffUntilAskedFor() {
    GraphWindow fresh(*dialogs_);
    QVERIFY(!testing::Child<QAction>(fresh, "GraphShowAnalysis")->isChecked());
    QVERIFY(!fresh.Analysis().IsActive());
    for (const std::string& line : ResistiveDiodeListing()) fresh.LineAppended(line);
    fresh.Flush();
    QVERIFY(!fresh.Analysis().Result());
  }

  void diodeRunShowsItsValuesWithIntervalsAndTheFitDashed() {
    feed(ResistiveDiodeListing());
    QVERIFY(panel().Result());
    for (const char* name : {"Is", "n", "Rs"}) {
      QVERIFY2(value(name).value && value(name).hasInterval, name);
      QVERIFY2(cell(name, 2).startsWith('['), qPrintable(cell(name, 2)));
      QVERIFY(!cell(name, 3).isEmpty());
    }
    QVERIFY2(cell("Rs", 1).endsWith(QStringLiteral(" Ω")), qPrintable(cell("Rs", 1)));
    QVERIFY(control<QLineEdit>("AnalysisIf")->isVisibleTo(&panel()));
    QVERIFY(!control<QLineEdit>("AnalysisVds")->isVisibleTo(&panel()));
    const QString summary = control<QLabel>("AnalysisSummary")->text();
    QVERIFY2(summary.contains("Points used:") && summary.contains("Residual RMS"),
             qPrintable(summary));

    const std::vector<QCPGraph*> fits = dashed();
    QCOMPARE(fits.size(), std::size_t{1});
    QVERIFY(fits[0]->data()->size() > 20);
    QCOMPARE(fits[0]->pen().style(), Qt::DashLine);
    const analysis::Extraction& result = *panel().Result();
    for (const QCPGraphData& point : *fits[0]->data()) {
      QVERIFY(point.key >= result.usedVoltsLow - 1e-9 && point.key <= result.usedVoltsHigh + 1e-9);
      QVERIFY(point.value > 0 && point.value < 13);  // mA, within the range
    }

    // Hiding the panel takes its dashes away.
    graph_->SetAnalysisShown(false);
    QVERIFY(dashed().empty());
  }

  void editingTheForwardCurrentChangesVfAtOnce() {
    feed(ResistiveDiodeListing());
    const double atOneMilliamp = *value("Vf").value;
    auto* forward = control<QLineEdit>("AnalysisIf");
    QTest::keyClicks(forward, "5m");
    QVERIFY(value("Vf").value);
    const double atFive = *value("Vf").value;
    QVERIFY(atFive > atOneMilliamp);
    QVERIFY(value("Vf").method.find("5 mA") != std::string::npos);

    // Not a number: the field is marked and the values stay.
    forward->selectAll();
    QTest::keyClicks(forward, "5 mV");
    QVERIFY(forward->property("invalid").toBool());
    QCOMPARE(*value("Vf").value, atFive);

    // Empty: back to 1 mA.
    forward->selectAll();
    QTest::keyClick(forward, Qt::Key_Backspace);
    QVERIFY(!forward->property("invalid").toBool());
    QCOMPARE(*value("Vf").value, atOneMilliamp);
  }

  void anOverlayCanBeChosenAndAnalysed() {
    feed(ResistiveDiodeListing());
    const double currentIs = *value("Is").value;
    QVERIFY(graph_->AddOverlay(PlainDiodeListing(), {}, QStringLiteral("plain.txt")));
    QCOMPARE(panel().ChosenRun(), quint64{0});  // the current run stays chosen
    choose(QStringLiteral("plain.txt"));
    QVERIFY(panel().ChosenRun() != 0);
    QCOMPARE(panel().Result()->pointsTotal, std::size_t{60});
    QVERIFY(*value("Is").value != currentIs);
    QCOMPARE(dashed().size(), std::size_t{1});

    // A FET listing on other axes: analysed, its fields offered, but nothing
    // drawn where its points are not.
    QVERIFY(
        graph_->AddOverlay(testing::SimulatedListing(testing::FetFamilyArgs("power-fet", false)),
                           ListingContext{15, 0}, QStringLiteral("fet.txt")));
    choose(QStringLiteral("fet.txt"));
    QVERIFY(value("Vp").value);
    QVERIFY(control<QLineEdit>("AnalysisVgs")->isVisibleTo(&panel()));
    QVERIFY(!control<QLineEdit>("AnalysisIf")->isVisibleTo(&panel()));
    QVERIFY(dashed().empty());

    // A run that goes away gives the choice back to the current one.
    graph_->findChild<QListWidget*>(QStringLiteral("GraphRunList"))->setCurrentRow(2);
    control<QPushButton>("GraphRemoveRun")->click();
    QCOMPARE(panel().ChosenRun(), quint64{0});
    QCOMPARE(*value("Is").value, currentIs);
  }

  void copyPutsTheTableOnTheClipboard() {
    feed(ResistiveDiodeListing());
    QGuiApplication::clipboard()->clear();
    control<QToolButton>("AnalysisCopyButton")->click();
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text, panel().TableText());
    const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);  // the titles, Is, n, Rs, Vf
    QCOMPARE(lines[0], QStringLiteral("name\tvalue\tunit\tlow\thigh\tmethod"));
    const QStringList is = lines[1].split('\t');
    QCOMPARE(is.size(), 6);
    QCOMPARE(is[0], QStringLiteral("Is"));
    QCOMPARE(is[2], QStringLiteral("A"));
    QVERIFY(is[3].toDouble() < is[1].toDouble() && is[1].toDouble() < is[4].toDouble());

    // Ctrl+C where the panel has the focus.
    QGuiApplication::clipboard()->clear();
    graph_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(graph_.get()));
    auto* table = control<QTableWidget>("AnalysisTable");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  // Lines arriving faster than the panel follows are analysed together once
  // the interval has passed; too few points show the reasons, not a box.
  void followsAGrowingRunWithoutABox() {
    const std::vector<std::string> lines = ResistiveDiodeListing();
    std::size_t firstData = 0;
    while (firstData < lines.size() && !lines[firstData].starts_with("Set_V")) ++firstData;
    QVERIFY(firstData + 40 < lines.size());
    graph_->ListingCleared();
    for (std::size_t i = 0; i <= firstData + 3; ++i) graph_->LineAppended(lines[i]);
    graph_->Flush();
    QTRY_VERIFY(panel().Result() && panel().Result()->pointsTotal == 3);
    QVERIFY2(cell("Is", 1).startsWith("not determined: "), qPrintable(cell("Is", 1)));

    QSignalSpy analysed(&panel(), &AnalysisPanel::analysed);
    for (std::size_t i = firstData + 4; i < lines.size(); ++i) {
      graph_->LineAppended(lines[i]);
      graph_->Flush();
    }
    QCOMPARE(analysed.count(), 0);
    QTRY_COMPARE(analysed.count(), 1);
    QCOMPARE(panel().Result()->pointsTotal, std::size_t{100});
    QVERIFY(value("Is").value);
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::GraphAnalysisTest)
#include "graph_analysis_test.moc"
