// The graph window: live from a run, earlier runs, overlays, read-outs and
// exports; the Graph menu of the main window.
#include <qcustomplot.h>

#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/graph_menu.h"
#include "app/ui/main_window.h"
#include "data/core/listing_file.h"
#include "data/ui/measured_data_window.h"
#include "listing_samples.h"
#include "measure/core/clock.h"
#include "measure/ui/diode_forms.h"
#include "plot/core/plot_csv.h"
#include "plot/ui/graph_window.h"
#include "sim/simulated_instrument.h"
#include "support/scripted_dialogs.h"

namespace semitest {
namespace {

// Prints into a PDF file instead of a printer.
class PdfDialogs : public testing::ScriptedDialogs {
 public:
  QString pdfPath;
  bool PrintDialog(QWidget* parent, QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return ScriptedDialogs::PrintDialog(parent, printer);
  }
};

}  // namespace

class GraphWindowTest : public QObject {
  Q_OBJECT

 private:
  VirtualClock clock_;
  std::unique_ptr<SimulatedInstrument> instrument_;
  std::unique_ptr<PdfDialogs> dialogs_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<QTemporaryDir> dir_;

  GraphWindow& graph() { return app_->Graph(); }
  TForm1& form() { return app_->MainWindow(); }
  void click(const char* name) { form().findChild<QPushButton*>(name)->click(); }
  QString path(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }

  void run(const char* points) {
    app_->SDForm().SetText("MptsComboBox", QString::fromLatin1(points));
    app_->SDForm().SetText("MeasTimeComboBox", QStringLiteral("0.2"));
    click("MeasButton");
  }
  // The data lines of the data window's listing.
  QStringList dataLines() {
    QStringList lines = app_->DataWindow().Lines();
    while (!lines.isEmpty() && !lines.front().startsWith(QLatin1String("Set_V")))
      lines.removeFirst();
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
  }
  // Draws `lines` as the listing of a run, as the sweep hands them over.
  void feed(const std::vector<std::string>& lines) {
    graph().ListingCleared();
    for (const std::string& line : lines) graph().LineAppended(line);
    graph().Flush();
  }
  // A small-signal diode listing whose currents rise to `milliamps`.
  static std::vector<std::string> diodeListing(double milliamps) {
    std::vector<std::string> lines = testing::Head();
    lines.insert(lines.end(),
                 {"! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  5 pts",
                  "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"});
    for (int i = 0; i < 5; ++i) {
      const std::string volts = testing::F3(0.2 * i);
      lines.push_back(volts + " , 2.000 , " + volts + " , " + testing::F3(milliamps * i / 4));
    }
    return lines;
  }
  QListWidget& runList() {
    return *graph().findChild<QListWidget*>(QStringLiteral("GraphRunList"));
  }
  QStringList runTexts() {
    QStringList texts;
    for (int i = 0; i < runList().count(); ++i) texts << runList().item(i)->text();
    return texts;
  }
  void writeFile(const QString& name, const std::string& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  }
  QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  void init() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice("diode-ch2");
    dialogs_ = std::make_unique<PdfDialogs>();
    app_ = std::make_unique<Application>(*instrument_, *dialogs_, &clock_);
    dir_ = std::make_unique<QTemporaryDir>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    click("portOpenButton");
  }
  void cleanup() {
    app_.reset();
    QVERIFY2(dialogs_->errors.isEmpty() || QTest::currentTestFailed(),
             qPrintable(dialogs_->errors.join(QLatin1Char('\n'))));
  }

  // START shows the graph without taking the focus, and it draws every data
  // line of the listing as one point holding the line's values.
  void drawsTheRunFromTheListingItsDataWindowShows() {
    QVERIFY(!graph().isVisible());
    run("15");
    QVERIFY(graph().isVisible());
    // Shown without activation (the offscreen platform activates every window
    // it shows, so the request itself is checked).
    QVERIFY(graph().testAttribute(Qt::WA_ShowWithoutActivating));
    const QStringList lines = dataLines();
    QCOMPARE(lines.size(), 15);
    const PlotModel& model = graph().Current().Model();
    QCOMPARE(model.pointCount, std::size_t{15});
    for (int i = 0; i < lines.size(); ++i) {
      const PlotPoint& point = model.curves[0].points[static_cast<std::size_t>(i)];
      const QStringList fields = lines[i].split(QLatin1Char(','));
      QCOMPARE(point.volts, fields[2].trimmed().toDouble());
      QCOMPARE(point.current, fields[3].trimmed().toDouble());
    }
    // One graph for the curve; its points at the limit as hollow circles.
    QCustomPlot& plot = graph().Plot();
    QCOMPARE(plot.graph(0)->data()->size(), 15);
    QCOMPARE(plot.xAxis->label(), QStringLiteral("Voltage (V)"));
    QCOMPARE(plot.yAxis->label(), QStringLiteral("Current (mA)"));
  }

  void earlierRunsStayDimmedUntilCleared() {
    run("5");
    run("6");
    QCOMPARE(graph().EarlierRunCount(), std::size_t{1});
    QCOMPARE(graph().Current().Model().pointCount, std::size_t{6});
    const int graphs = graph().Plot().graphCount();
    graph().findChild<QAction*>(QStringLiteral("GraphClearEarlier"))->trigger();
    QCOMPARE(graph().EarlierRunCount(), std::size_t{0});
    QCOMPARE(graph().Plot().graphCount(), graphs - 1);
  }

  // The offset check's tables (or any text without a listing's header)
  // neither open the graph nor draw anything.
  void aForeignListingOpensNothing() {
    graph().ListingCleared();
    for (const char* line : {"0.000  ,  0.001  ,  0.000            ,    0.002", " "})
      graph().LineAppended(line);
    graph().Flush();
    QVERIFY(!graph().isVisible());
    QCOMPARE(graph().Current().GetState(), ListingReader::State::Foreign);
    QCOMPARE(graph().Plot().graphCount(), 0);
  }

  void showOnStartCanBeSwitchedOff() {
    QAction* showOnStart = graph().findChild<QAction*>(QStringLiteral("GraphShowOnStart"));
    QVERIFY(showOnStart->isChecked());
    showOnStart->trigger();
    run("3");
    QVERIFY(!graph().isVisible());
    QCOMPARE(graph().Current().Model().pointCount, std::size_t{3});
  }

  void overlaysASavedListingAndRefusesAForeignFile() {
    run("8");
    app_->DataWindow().Lines();
    std::vector<std::string> lines;
    for (const QString& line : app_->DataWindow().Lines()) lines.push_back(line.toStdString());
    writeFile(path("saved.txt"), EncodeListing(lines, ListingEncoding::Cp932).bytes);
    writeFile(path("foreign.txt"), "name,value\r\na,1\r\n");
    const int graphs = graph().Plot().graphCount();

    dialogs_->openNames = {path("foreign.txt")};
    graph().findChild<QAction*>(QStringLiteral("GraphOpenOverlay"))->trigger();
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY(dialogs_->errors.front().contains(QStringLiteral("foreign.txt")));
    QVERIFY(dialogs_->errors.front().contains(QStringLiteral("Nothing was drawn")));
    QCOMPARE(graph().OverlayCount(), std::size_t{0});
    QCOMPARE(graph().Plot().graphCount(), graphs);
    dialogs_->errors.clear();

    dialogs_->openNames = {path("saved.txt")};
    graph().findChild<QAction*>(QStringLiteral("GraphOpenOverlay"))->trigger();
    QCOMPARE(graph().OverlayCount(), std::size_t{1});
    QCOMPARE(graph().Plot().graphCount(), graphs + 1);
    QCOMPARE(graph().Plot().graph(graphs)->data()->size(), 8);
  }

  void readsPointsAndDifferencesAtTheCursors() {
    run("11");
    graph().SetCursor(PointRef{0, 0});
    graph().SetReference(PointRef{0, 0});
    QVERIFY(graph().ReadoutText().contains(QStringLiteral("V = 0 V")));
    QVERIFY(graph().ReadoutText().contains(QStringLiteral("ΔV/ΔI = –")));
    const PlotModel& model = graph().Current().Model();
    const PlotPoint& last = model.curves[0].points.back();
    graph().SetCursor(PointRef{0, 10});
    const QString text = graph().ReadoutText();
    QVERIFY2(text.contains(QStringLiteral("(at the current limit)")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ΔV = %1 V").arg(QString::number(last.volts, 'g', 5))),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ΔV/ΔI = %1 Ω")
                               .arg(QString::number(last.volts / (last.current * 1e-3), 'g', 5))),
             qPrintable(text));
  }

  void exportsPicturesAndData() {
    run("6");
    const std::pair<const char*, QByteArray> pictures[] = {
        {"g.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"g.svg", QByteArray("<?xml")},
        {"g.pdf", QByteArray("%PDF-")}};
    for (const auto& [name, start] : pictures) {
      QVERIFY(graph().ExportTo(path(name)));
      QVERIFY2(readFile(path(name)).startsWith(start), name);
    }
    QVERIFY(graph().ExportTo(path("g.csv")));
    QCOMPARE(readFile(path("g.csv")), QByteArray::fromStdString(PlotCsv(
                                          graph().Current().Model(), graph().Current().Context())));
    // Through the menu, a name without extension is a PNG.
    dialogs_->saveNames = {path("named")};
    dialogs_->onModal = [](QDialog& dialog) { dialog.accept(); };
    graph().findChild<QAction*>(QStringLiteral("GraphExport"))->trigger();
    QVERIFY(readFile(path("named.png")).startsWith("\x89PNG"));
  }

  // Export proposes the saved listing's folder and name, asks the picture's
  // size, and draws the curves without the cursors that follow the mouse.
  void exportsAtTheListingsNameAndTheChosenSizeWithoutCursors() {
    run("6");
    dialogs_->saveNames = {path("diode.txt")};
    app_->DataWindow().findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
    QVERIFY(QFile::exists(path("diode.txt")));

    dialogs_->saveNames = {path("sized.png")};
    dialogs_->onModal = [](QDialog& dialog) {
      QCOMPARE(dialog.objectName(), QStringLiteral("GraphExportSizeDialog"));
      dialog.findChild<QSpinBox*>(QStringLiteral("GraphExportWidth"))->setValue(640);
      dialog.findChild<QSpinBox*>(QStringLiteral("GraphExportHeight"))->setValue(480);
      dialog.accept();
    };
    graph().findChild<QAction*>(QStringLiteral("GraphExport"))->trigger();
    QCOMPARE(dialogs_->saveRequests.back().proposedName, path("diode.png"));
    QImage picture;
    QVERIFY(picture.loadFromData(readFile(path("sized.png")), "PNG"));
    QCOMPARE(picture.size(), QSize(640, 480));

    // Cancelling the size writes nothing.
    dialogs_->saveNames = {path("cancelled.png")};
    dialogs_->onModal = [](QDialog& dialog) { dialog.reject(); };
    graph().findChild<QAction*>(QStringLiteral("GraphExport"))->trigger();
    QVERIFY(!QFile::exists(path("cancelled.png")));

    graph().SetCursor(PointRef{0, 2});
    graph().SetReference(PointRef{0, 4});
    QVERIFY(graph().ExportTo(path("cursors.png"), QSize(640, 480)));
    graph().SetCursor(std::nullopt);
    graph().SetReference(std::nullopt);
    QVERIFY(graph().ExportTo(path("plain.png"), QSize(640, 480)));
    QVERIFY(readFile(path("cursors.png")) == readFile(path("plain.png")));
  }

  // Overlays are listed beside the plot with the earlier runs, each can be
  // hidden and removed, and none of them moves the axes off the current run.
  void overlaysCanBeHiddenAndRemovedAndTheAxesFollowTheRun() {
    run("8");
    writeFile(path("big.txt"), EncodeListing(diodeListing(100), ListingEncoding::Utf8).bytes);
    const int graphs = graph().Plot().graphCount();
    QVERIFY(graph().OpenOverlayFile(path("big.txt")));
    QCOMPARE(graph().Plot().graphCount(), graphs + 1);
    graph().Flush();
    QVERIFY2(graph().Plot().yAxis->range().upper < 50,
             qPrintable(QString::number(graph().Plot().yAxis->range().upper)));
    QCOMPARE(runTexts().size(), 2);
    QVERIFY(runTexts()[0].startsWith(QLatin1String("This run: ")));
    QCOMPARE(runTexts()[1], QStringLiteral("big.txt"));

    runList().item(1)->setCheckState(Qt::Unchecked);
    QCOMPARE(graph().Plot().graphCount(), graphs);
    runList().item(1)->setCheckState(Qt::Checked);
    QCOMPARE(graph().Plot().graphCount(), graphs + 1);

    auto* remove = graph().findChild<QPushButton*>(QStringLiteral("GraphRemoveRun"));
    runList().setCurrentRow(0);
    QVERIFY(!remove->isEnabled());  // the current run stays
    runList().setCurrentRow(1);
    remove->click();
    QCOMPARE(graph().OverlayCount(), std::size_t{0});
    QCOMPARE(graph().Plot().graphCount(), graphs);
    QCOMPARE(runTexts().size(), 1);
  }

  // A run of another kind has other axes: the earlier one is listed but not
  // drawn into the plot, and the cursor never reads it.
  void earlierRunsOfAnotherKindAreNotDrawn() {
    feed(testing::FetListing(false, {-2.5, -2.0, -1.5}, {1, 2, 3}));
    feed(diodeListing(5));
    QCOMPARE(graph().EarlierRunCount(), std::size_t{1});
    QCOMPARE(graph().Plot().graphCount(), 2);  // the diode's curve and its hollow circles
    QCOMPARE(graph().Plot().xAxis->label(), QStringLiteral("Voltage (V)"));
    QVERIFY2(runTexts().back().endsWith(QLatin1String("(other axes: not drawn)")),
             qPrintable(runTexts().join(QLatin1Char('\n'))));
    // A new run of the first kind brings it back.
    feed(testing::FetListing(false, {-2.0}, {1, 2, 3}));
    QCOMPARE(graph().Plot().graphCount(), 2 + 3);
  }

  // A new run clears what the cursors read on the last one.
  void aRunClearsTheReadout() {
    run("6");
    auto* readout = graph().findChild<QLabel*>(QStringLiteral("GraphReadout"));
    const QString hint = readout->text();
    graph().SetCursor(PointRef{0, 3});
    graph().SetReference(PointRef{0, 1});
    QVERIFY(readout->text().contains(QStringLiteral("ΔV")));
    run("4");
    QCOMPARE(readout->text(), hint);
    QCOMPARE(graph().ReadoutText(), hint);
  }

  // A listing brought back after a crash is drawn as a saved one is read.
  void drawsARestoredListing() {
    QStringList lines;
    for (const std::string& line : diodeListing(3)) lines << QString::fromStdString(line);
    app_->DataWindow().RestoreListing(lines);
    QVERIFY(graph().Current().Recognised());
    QCOMPARE(graph().Current().Model().pointCount, std::size_t{5});
    QCOMPARE(graph().Plot().graph(0)->data()->size(), 5);
    QVERIFY(!graph().Current().Context().ch2Range);
  }

  // What is not a regular listing file is refused at once, with a reason
  // that names the limit of a file too large.
  void refusesAFifoAndAFileTooLargeToOverlay() {
    const QString fifo = path("fifo.txt");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile huge(path("huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(static_cast<qint64>(GraphWindow::kOverlayBytesLimit) + 1));  // sparse
    huge.close();
    const std::pair<QString, QString> cases[] = {
        {fifo, QStringLiteral("it is not a regular file")},
        {path("huge.txt"), QStringLiteral("it is larger than 32 MB")},
    };
    for (const auto& [name, reason] : cases) {
      dialogs_->errors.clear();
      QVERIFY(!graph().OpenOverlayFile(name));
      QCOMPARE(dialogs_->errors.size(), 1);
      QVERIFY2(dialogs_->errors.front().contains(reason), qPrintable(dialogs_->errors.front()));
    }
    dialogs_->errors.clear();
    QCOMPARE(graph().OverlayCount(), std::size_t{0});
  }

  void printsThePlot() {
    run("6");
    dialogs_->pdfPath = path("printed.pdf");
    dialogs_->printAnswers = {false, true};
    QAction* print = graph().findChild<QAction*>(QStringLiteral("GraphPrint"));
    print->trigger();
    QVERIFY(!QFile::exists(path("printed.pdf")));
    print->trigger();
    QCOMPARE(dialogs_->printDialogs, 2);
    QVERIFY(readFile(path("printed.pdf")).startsWith("%PDF-"));
  }

  void theMainWindowHasAGraphMenu() {
    QMenu* menu = AddGraphMenu(*form().menuBar(), graph());
    QCOMPARE(menu->objectName(), QStringLiteral("GraphMenu"));
    QCOMPARE(form().menuBar()->actions().back()->menu(), menu);
    QStringList names;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) names << action->objectName();
    QCOMPARE(names, (QStringList{"GraphShow", "GraphClearEarlier", "GraphOpenOverlay",
                                 "GraphExport", "GraphPrint", "GraphShowOnStart"}));
    menu->actions().front()->trigger();
    QVERIFY(graph().isVisible());
    QVERIFY(!graph().testAttribute(Qt::WA_ShowWithoutActivating));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::GraphWindowTest)
#include "graph_window_test.moc"
