#include "plot/ui/graph_window.h"

#include <qcustomplot.h>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "analysis/core/junction_points.h"
#include "analysis/ui/analysis_panel.h"
#include "data/core/listing_file.h"
#include "plot/core/bounded_file_read.h"
#include "plot/core/compliance.h"
#include "plot/core/plot_csv.h"
#include "plot/render/plot_export.h"
#include "plot/render/plot_renderer.h"
#include "plot/ui/export_size_dialog.h"
#include "plot/ui/run_list_panel.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {
namespace {

// Lines may arrive far faster than a screen shows them: the plot follows at
// most this often.
constexpr int kRedrawIntervalMs = 40;
// A press and release closer than this is a click (pins the reference cursor),
// not a drag.
constexpr int kClickPixels = 4;
// The earlier runs kept dimmed behind the current one.
constexpr std::size_t kEarlierRunsKept = 20;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

const PlotPoint* PointOf(const PlotModel* model, std::optional<PointRef> ref) {
  if (model == nullptr || !ref || ref->curve >= model->curves.size()) return nullptr;
  const Curve& curve = model->curves[ref->curve];
  return ref->point < curve.points.size() ? &curve.points[ref->point] : nullptr;
}

QString Number(double value) {
  return QString::number(value, 'g', 5);
}

QString CurrentUnit(const PlotModel& model) {
  return model.currentUnit.empty() ? QStringLiteral("(CH2 range unit)") : Text(model.currentUnit);
}

QString ReadoutHint() {
  return QStringLiteral(
      "Move the mouse over the curves to read a point; click to pin a second cursor; Esc "
      "releases it.");
}

}  // namespace

GraphWindow::GraphWindow(UiDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      plot_(new QCustomPlot),
      readout_(new QLabel),
      runList_(new RunListPanel),
      analysis_(new AnalysisPanel([this](quint64 id) { return ModelOf(id); })),
      redrawTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("GraphWindow"));
  setWindowTitle(QStringLiteral("Graph"));
  plot_->setObjectName(QStringLiteral("GraphPlot"));
  readout_->setObjectName(QStringLiteral("GraphReadout"));
  readout_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  readout_->setText(ReadoutHint());
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(plot_, 1);
  layout->addWidget(readout_);
  setCentralWidget(central);
  renderer_ = std::make_unique<PlotRenderer>(*plot_);
  auto* runs = new QDockWidget(QStringLiteral("Runs"), this);
  runs->setObjectName(QStringLiteral("GraphRunsDock"));
  runs->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  runs->setWidget(runList_);
  addDockWidget(Qt::RightDockWidgetArea, runs);
  connect(runList_, &RunListPanel::visibilityChanged, this, &GraphWindow::SetRunVisible);
  connect(runList_, &RunListPanel::removeRequested, this, &GraphWindow::RemoveRun);
  analysisDock_ = new QDockWidget(QStringLiteral("Analysis"), this);
  analysisDock_->setObjectName(QStringLiteral("GraphAnalysisDock"));
  analysisDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  analysisDock_->setWidget(analysis_);
  addDockWidget(Qt::RightDockWidgetArea, analysisDock_);
  analysisDock_->hide();
  connect(analysis_, &AnalysisPanel::analysed, this, &GraphWindow::UpdateFitted);

  plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
  plot_->setSelectionRectMode(QCP::srmNone);
  plot_->setMouseTracking(true);
  connect(plot_, &QCustomPlot::mouseMove, this, &GraphWindow::MouseMoved);
  connect(plot_, &QCustomPlot::mousePress, this,
          [this](QMouseEvent* event) { pressedAt_ = event->pos(); });
  connect(plot_, &QCustomPlot::mouseRelease, this, &GraphWindow::MouseReleased);
  connect(plot_, &QCustomPlot::mouseWheel, this, [this] { UserChangedView(); });
  connect(plot_->selectionRect(), &QCPSelectionRect::accepted, this, [this] { UserChangedView(); });

  crossX_ = new QCPItemStraightLine(plot_);
  crossY_ = new QCPItemStraightLine(plot_);
  for (QCPItemStraightLine* line : {crossX_, crossY_}) {
    line->setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
    line->setLayer(QStringLiteral("overlay"));
    line->setVisible(false);
  }
  referenceMark_ = new QCPItemTracer(plot_);
  referenceMark_->setStyle(QCPItemTracer::tsCircle);
  referenceMark_->setSize(12);
  referenceMark_->setPen(QPen(QColor(200, 0, 0), 1.5));
  referenceMark_->setLayer(QStringLiteral("overlay"));
  referenceMark_->setVisible(false);

  show_ = NewAction(QStringLiteral("GraphShow"), QStringLiteral("Show graph"),
                    QKeySequence(QStringLiteral("Ctrl+G")), [this] { ShowGraph(); });
  clearEarlier_ =
      NewAction(QStringLiteral("GraphClearEarlier"), QStringLiteral("Clear earlier runs"), {},
                [this] { ClearEarlierRuns(); });
  openOverlay_ =
      NewAction(QStringLiteral("GraphOpenOverlay"), QStringLiteral("Open listing to overlay..."),
                {}, [this] { OpenOverlay(); });
  export_ = NewAction(QStringLiteral("GraphExport"), QStringLiteral("Export..."), {},
                      [this] { Export(); });
  print_ =
      NewAction(QStringLiteral("GraphPrint"), QStringLiteral("Print..."), {}, [this] { Print(); });
  showOnStart_ = NewAction(QStringLiteral("GraphShowOnStart"),
                           QStringLiteral("Show graph on START"), {}, [] {});
  showOnStart_->setCheckable(true);
  showOnStart_->setChecked(true);
  rectZoom_ =
      NewAction(QStringLiteral("GraphRectZoom"), QStringLiteral("Zoom to a dragged rectangle"),
                QKeySequence(QStringLiteral("Z")), [this] {
                  plot_->setSelectionRectMode(rectZoom_->isChecked() ? QCP::srmZoom : QCP::srmNone);
                });
  rectZoom_->setCheckable(true);
  resetView_ = NewAction(QStringLiteral("GraphResetView"), QStringLiteral("Reset view"),
                         QKeySequence(QStringLiteral("Home")), [this] { ResetView(); });
  showAnalysis_ = NewAction(QStringLiteral("GraphShowAnalysis"), QStringLiteral("Analysis panel"),
                            {}, [this] { SetAnalysisShown(showAnalysis_->isChecked()); });
  showAnalysis_->setCheckable(true);

  QMenu* graph = menuBar()->addMenu(QStringLiteral("&Graph"));
  graph->addAction(clearEarlier_);
  graph->addAction(openOverlay_);
  graph->addSeparator();
  graph->addAction(export_);
  graph->addAction(print_);
  graph->addSeparator();
  graph->addAction(showOnStart_);
  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->addAction(rectZoom_);
  view->addAction(resetView_);
  view->addSeparator();
  view->addAction(showAnalysis_);
  addActions({rectZoom_, resetView_});

  redrawTimer_->setSingleShot(true);
  redrawTimer_->setInterval(kRedrawIntervalMs);
  connect(redrawTimer_, &QTimer::timeout, this, &GraphWindow::Redraw);
  resize(1000, 600);
  Redraw();
}

GraphWindow::~GraphWindow() = default;

QAction* GraphWindow::NewAction(const QString& objectName, const QString& text,
                                const QKeySequence& key, std::function<void()> handler) {
  auto* action = new QAction(text, this);
  action->setObjectName(objectName);
  action->setShortcut(key);
  connect(action, &QAction::triggered, this,
          [this, handler = std::move(handler)] { RunGuarded(dialogs_, this, handler); });
  return action;
}

void GraphWindow::FillMenu(QMenu& menu) {
  menu.addAction(show_);
  menu.addAction(clearEarlier_);
  menu.addAction(openOverlay_);
  menu.addAction(export_);
  menu.addAction(print_);
  menu.addSeparator();
  menu.addAction(showOnStart_);
}

void GraphWindow::SetContextSource(std::function<ListingContext()> source) {
  contextSource_ = std::move(source);
}

void GraphWindow::SetListingFileSource(std::function<QString()> source) {
  listingFileSource_ = std::move(source);
}

void GraphWindow::ListingCleared() {
  StartListing(contextSource_ ? contextSource_() : ListingContext{});
}

void GraphWindow::StartListing(const ListingContext& context) {
  redrawTimer_->stop();
  if (current_.Recognised() && current_.Model().pointCount > 0) {
    earlier_.push_back(
        NewShownRun(current_.Model(), Text("Earlier: " + PlotTitle(current_.Model()))));
    // An unattended session repeats runs without end: the oldest go, so
    // memory and the time of each redraw stay bounded.
    if (earlier_.size() > kEarlierRunsKept) earlier_.pop_front();
  }
  renderer_->UpdateCurrent(nullptr);
  current_.Reset(context);
  userView_ = false;
  ClearCursors();
  RunsChanged();
}

GraphWindow::ShownRun GraphWindow::NewShownRun(PlotModel model, const QString& name) {
  return ShownRun{std::move(model), name, PlotRenderer::BackgroundTone(nextTone_++), true,
                  nextRunId_++};
}

void GraphWindow::LineAppended(const std::string& line) {
  const bool recognisedBefore = current_.Recognised();
  const bool added = current_.Feed(line);
  // The graph appears with the column titles of a measurement: a run that
  // fails before its header, or a listing that draws nothing (the offset
  // check's tables), leaves it closed.
  if (!recognisedBefore && current_.Recognised() && showOnStart_->isChecked()) ShowWithoutFocus();
  if ((added || current_.Recognised() != recognisedBefore) && !redrawTimer_->isActive())
    redrawTimer_->start();
}

void GraphWindow::Flush() {
  redrawTimer_->stop();
  Redraw();
}

void GraphWindow::ShowListing(const std::vector<std::string>& lines) {
  StartListing(ListingContext{});
  for (const std::string& line : lines) current_.Feed(line);
  Flush();
}

const PlotModel* GraphWindow::AxesModel() const {
  if (current_.Recognised()) return &current_.Model();
  for (auto run = earlier_.rbegin(); run != earlier_.rend(); ++run)
    if (run->visible) return &run->model;
  for (const ShownRun& run : overlays_)
    if (run.visible) return &run.model;
  return nullptr;
}

bool GraphWindow::Drawn(const ShownRun& run) const {
  const PlotModel* axes = AxesModel();
  return run.visible && axes != nullptr && SameAxes(run.model, *axes);
}

void GraphWindow::Redraw() {
  const PlotModel* axes = AxesModel();
  if (axes != axesModel_) {
    axesModel_ = axes;
    if (axes != nullptr) {
      renderer_->ApplyAxes(*axes);
      renderer_->SetTitle(Text(PlotTitle(*axes)));
    } else {
      renderer_->SetTitle(QString());
    }
    // Which runs share the axes may have changed with them.
    backgroundStale_ = true;
  }
  if (backgroundStale_) UpdateBackground();
  renderer_->UpdateCurrent(current_.Recognised() ? &current_.Model() : nullptr);
  if (current_.Recognised()) analysis_->RunGrew(0);
  if (!userView_) renderer_->FitAxes();
  UpdateCursorItems();
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

// After runs came, went or changed: the axes and the dimmed runs are chosen
// again at the next redraw.
void GraphWindow::RunsChanged() {
  axesModel_ = nullptr;
  backgroundStale_ = true;
  Redraw();
}

void GraphWindow::UpdateBackground() {
  backgroundStale_ = false;
  std::vector<PlotRenderer::Background> background;
  for (const std::list<ShownRun>* runs : {&earlier_, &overlays_}) {
    for (const ShownRun& run : *runs)
      if (Drawn(run)) background.push_back({&run.model, run.name, run.tone});
  }
  renderer_->SetBackground(background);
  UpdateRunList();
}

void GraphWindow::UpdateRunList() {
  std::vector<RunListPanel::Entry> entries;
  if (current_.Recognised()) {
    entries.push_back({0, Text("This run: " + PlotTitle(current_.Model())),
                       PlotRenderer::CurveColour(0), false, true});
  }
  const auto add = [&](const ShownRun& run) {
    QString text = run.name;
    if (run.visible && !Drawn(run)) text += QStringLiteral("  (other axes: not drawn)");
    entries.push_back({run.id, text, run.tone, true, run.visible});
  };
  for (auto run = earlier_.rbegin(); run != earlier_.rend(); ++run) add(*run);
  for (const ShownRun& run : overlays_) add(run);
  runList_->SetEntries(entries);
  // The panel always offers the current run, even before its first line.
  std::vector<AnalysisPanel::Run> runs;
  if (!current_.Recognised()) runs.push_back({0, QStringLiteral("This run")});
  for (const RunListPanel::Entry& entry : entries) runs.push_back({entry.id, entry.text});
  analysis_->SetRuns(runs);
}

const GraphWindow::ShownRun* GraphWindow::FindRun(quint64 id) const {
  for (const std::list<ShownRun>* runs : {&earlier_, &overlays_}) {
    for (const ShownRun& run : *runs)
      if (run.id == id) return &run;
  }
  return nullptr;
}

const PlotModel* GraphWindow::ModelOf(quint64 id) const {
  if (id == 0) return current_.Recognised() ? &current_.Model() : nullptr;
  const ShownRun* run = FindRun(id);
  return run != nullptr ? &run->model : nullptr;
}

void GraphWindow::SetAnalysisShown(bool shown) {
  showAnalysis_->setChecked(shown);
  analysisDock_->setVisible(shown);
  analysis_->SetActive(shown);
}

// The fits of the analysed run, dashed over its points, when the run is drawn.
void GraphWindow::UpdateFitted() {
  const quint64 id = analysis_->ChosenRun();
  const ShownRun* run = FindRun(id);
  const PlotModel* model = ModelOf(id);
  const bool drawn = id == 0 ? model != nullptr : run != nullptr && Drawn(*run);
  const double ampsPerUnit = model != nullptr ? analysis::AmpsPerCurrentUnit(*model) : 0;
  std::vector<PlotRenderer::Dashed> dashed;
  if (analysis_->Result() && drawn && ampsPerUnit > 0) {
    // Darker than the run's own tone, so the dashes stand out on its points.
    const QColor colour = (run != nullptr ? run->tone : PlotRenderer::CurveColour(0)).darker(250);
    for (const analysis::FittedCurve& fitted : analysis_->Result()->fitted) {
      PlotRenderer::Dashed curve{{}, colour};
      for (const auto& [volts, amps] : fitted.points)
        curve.points.emplace_back(volts, amps / ampsPerUnit);
      dashed.push_back(std::move(curve));
    }
  }
  renderer_->SetDashed(QStringLiteral("fitted (dashed)"), dashed);
  plot_->replot(QCustomPlot::rpQueuedReplot);
}

void GraphWindow::SetRunVisible(quint64 id, bool visible) {
  for (std::list<ShownRun>* runs : {&earlier_, &overlays_}) {
    for (ShownRun& run : *runs)
      if (run.id == id) run.visible = visible;
  }
  RunsChanged();
}

void GraphWindow::RemoveRun(quint64 id) {
  for (std::list<ShownRun>* runs : {&earlier_, &overlays_})
    runs->remove_if([id](const ShownRun& run) { return run.id == id; });
  RunsChanged();
}

void GraphWindow::ClearEarlierRuns() {
  earlier_.clear();
  RunsChanged();
}

void GraphWindow::ResetView() {
  userView_ = false;
  Redraw();
}

void GraphWindow::UserChangedView() {
  userView_ = true;
}

void GraphWindow::ShowGraph() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  show();
  raise();
  activateWindow();
}

void GraphWindow::ShowWithoutFocus() {
  // STOP must stay under the operator's hand: the graph appears beside the
  // main window without taking the focus from it.
  if (isVisible()) return;
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  show();
}

void GraphWindow::OpenOverlay() {
  const std::optional<QString> chosen = dialogs_.OpenFileName(
      this, {QStringLiteral("listing *.txt  (*.txt)"), QStringLiteral("all *.*  (*.*)")});
  if (chosen && !chosen->isEmpty()) OpenOverlayFile(*chosen);
}

bool GraphWindow::OpenOverlayFile(const QString& fileName) {
  std::string reason;
  const std::optional<std::string> bytes =
      ReadRegularFile(QFile::encodeName(fileName).toStdString(), kOverlayBytesLimit, &reason);
  if (!bytes) {
    dialogs_.Error(this, QStringLiteral("The file %1 cannot be read: %2")
                             .arg(fileName, QString::fromStdString(reason)));
    return false;
  }
  const std::optional<std::vector<std::string>> lines = DecodeListing(*bytes);
  return AddOverlay(lines ? *lines : std::vector<std::string>{}, {},
                    QFileInfo(fileName).fileName());
}

bool GraphWindow::AddOverlay(const std::vector<std::string>& lines, const ListingContext& context,
                             const QString& name) {
  std::optional<PlotModel> model = ReadListing(lines, context);
  if (!model) {
    dialogs_.Error(this, QStringLiteral("%1 is not a measurement listing saved by this "
                                        "program (a diode, auto-range, transistor or FET "
                                        "listing). Nothing was drawn.")
                             .arg(name));
    return false;
  }
  overlays_.push_back(NewShownRun(std::move(*model), name));
  RunsChanged();
  if (!Drawn(overlays_.back())) {
    statusBar()->showMessage(
        QStringLiteral("%1 has other axes than the plot: it is listed beside the plot, not drawn.")
            .arg(name));
  }
  return true;
}

bool GraphWindow::ExportTo(const QString& fileName, QSize size) {
  Flush();
  QString error;
  bool written = false;
  if (QFileInfo(fileName).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
    if (!current_.Recognised()) {
      dialogs_.Error(this, QStringLiteral("There is no measurement to write as CSV."));
      return false;
    }
    written = SaveBytes(fileName, PlotCsv(current_.Model(), current_.Context()), &error);
  } else {
    if (!size.isValid()) {
      const bool sized = plot_->width() > 100 && plot_->height() > 100;
      size = sized ? plot_->size() : QSize(kPlotWidth, kPlotHeight);
    }
    WithoutCursorItems(
        [&] { written = SavePlot(*plot_, fileName, size.width(), size.height(), &error); });
  }
  if (!written) dialogs_.Error(this, error);
  return written;
}

QString GraphWindow::ProposedExportName() const {
  const QFileInfo listing(listingFileSource_ ? listingFileSource_() : QString());
  if (listing.isAbsolute() && listing.dir().exists())
    return listing.dir().filePath(listing.completeBaseName() + QStringLiteral(".png"));
  return QStringLiteral("graph.png");
}

std::optional<QSize> GraphWindow::AskExportSize() {
  if (!exportSize_) {
    const bool sized = plot_->width() > 100 && plot_->height() > 100;
    exportSize_ = sized ? plot_->size() : QSize(kPlotWidth, kPlotHeight);
  }
  ExportSizeDialog dialog(*exportSize_, this);
  dialogs_.RunModal(dialog);
  if (dialog.result() != QDialog::Accepted) return std::nullopt;
  exportSize_ = dialog.Size();
  return exportSize_;
}

void GraphWindow::Export() {
  const UiDialogs::SaveRequest request{
      ProposedExportName(),
      {QStringLiteral("PNG picture (*.png)"), QStringLiteral("SVG picture (*.svg)"),
       QStringLiteral("PDF document (*.pdf)"), QStringLiteral("CSV data (*.csv)")},
      QStringLiteral("png")};
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen || chosen->isEmpty()) return;
  QString fileName = *chosen;
  if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".png");
  if (QFileInfo::exists(fileName) &&
      dialogs_.AskYesNoCancel(
          this, QStringLiteral("The file %1 is already existing. Replace it?").arg(fileName)) !=
          UiDialogs::Answer::Yes) {
    return;
  }
  std::optional<QSize> size;
  if (PlotFormatOf(fileName)) {
    size = AskExportSize();
    if (!size) return;
  }
  ExportTo(fileName, size.value_or(QSize()));
}

// The crosshair and the pinned cursor follow the mouse on screen; a picture
// or a page shows the curves only.
void GraphWindow::WithoutCursorItems(const std::function<void()>& draw) {
  QCPAbstractItem* const items[] = {crossX_, crossY_, referenceMark_};
  bool shown[3];
  for (int i = 0; i < 3; ++i) {
    shown[i] = items[i]->visible();
    items[i]->setVisible(false);
  }
  draw();
  for (int i = 0; i < 3; ++i) items[i]->setVisible(shown[i]);
}

void GraphWindow::Print() {
  Flush();
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
    printer_->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
  }
  printer_->setDocName(windowTitle());
  if (!dialogs_.PrintDialog(this, *printer_)) return;
  QCPPainter painter;
  if (!painter.begin(printer_.get())) {
    dialogs_.Error(this, QStringLiteral("The printer could not be started."));
    return;
  }
  const int width = plot_->width() > 100 ? plot_->width() : kPlotWidth;
  const int height = plot_->height() > 100 ? plot_->height() : kPlotHeight;
  const QRectF page = printer_->pageLayout().paintRectPixels(printer_->resolution());
  const double scale = std::min(page.width() / width, page.height() / height);
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  painter.scale(scale, scale);
  WithoutCursorItems([&] { plot_->toPainter(&painter, width, height); });
  painter.end();
}

const PlotModel* GraphWindow::CursorModel() const {
  if (current_.Recognised() && current_.Model().pointCount > 0) return &current_.Model();
  for (auto run = earlier_.rbegin(); run != earlier_.rend(); ++run)
    if (Drawn(*run)) return &run->model;
  for (const ShownRun& run : overlays_)
    if (Drawn(run)) return &run.model;
  return nullptr;
}

void GraphWindow::ClearCursors() {
  cursor_.reset();
  reference_.reset();
  cursorModel_ = nullptr;
  readout_->setText(ReadoutHint());
}

void GraphWindow::MouseMoved(QMouseEvent* event) {
  const PlotModel* model = CursorModel();
  if (model == nullptr || event->buttons() != Qt::NoButton) return;
  QCPAxis* x = plot_->xAxis;
  QCPAxis* y = plot_->yAxis;
  const QRect rect = plot_->axisRect()->rect();
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const bool log = y->scaleType() == QCPAxis::stLogarithmic;
  const double xPerPixel = x->range().size() / rect.width();
  const double yPerPixel =
      log ? (std::log10(y->range().upper) - std::log10(y->range().lower)) / rect.height()
          : y->range().size() / rect.height();
  SetCursor(NearestPoint(*model, x->pixelToCoord(event->pos().x()),
                         y->pixelToCoord(event->pos().y()), xPerPixel, yPerPixel, log));
}

void GraphWindow::MouseReleased(QMouseEvent* event) {
  if ((event->pos() - pressedAt_).manhattanLength() >= kClickPixels) {
    UserChangedView();
    return;
  }
  if (event->button() != Qt::LeftButton || !cursor_) return;
  SetReference(reference_ == cursor_ ? std::nullopt : cursor_);
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    SetReference(std::nullopt);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void GraphWindow::SetCursor(std::optional<PointRef> cursor) {
  if (CursorModel() != cursorModel_) reference_.reset();
  cursorModel_ = CursorModel();
  cursor_ = cursor;
  UpdateCursorItems();
  plot_->layer(QStringLiteral("overlay"))->replot();
}

void GraphWindow::SetReference(std::optional<PointRef> reference) {
  if (CursorModel() != cursorModel_) cursor_.reset();
  cursorModel_ = CursorModel();
  reference_ = reference;
  UpdateCursorItems();
  plot_->layer(QStringLiteral("overlay"))->replot();
}

void GraphWindow::UpdateCursorItems() {
  const PlotModel* model = CursorModel();
  // The cursors point into one model: when another is read (the run's first
  // point, a run removed or hidden), they no longer mean anything.
  if (model != cursorModel_ && (cursor_ || reference_)) ClearCursors();
  const PlotPoint* at = PointOf(model, cursor_);
  const bool log = plot_->yAxis->scaleType() == QCPAxis::stLogarithmic;
  const auto value = [log](const PlotPoint& p) { return log ? std::fabs(p.current) : p.current; };
  crossX_->setVisible(at != nullptr);
  crossY_->setVisible(at != nullptr);
  if (at != nullptr) {
    crossX_->point1->setCoords(at->volts, value(*at));
    crossX_->point2->setCoords(at->volts, value(*at) * (log ? 10 : 1) + (log ? 0 : 1));
    crossY_->point1->setCoords(at->volts, value(*at));
    crossY_->point2->setCoords(at->volts + 1, value(*at));
  }
  const PlotPoint* ref = PointOf(model, reference_);
  referenceMark_->setVisible(ref != nullptr);
  if (ref != nullptr) referenceMark_->position->setCoords(ref->volts, value(*ref));
  readout_->setText(ReadoutText());
}

QString GraphWindow::ReadoutText() const {
  const PlotModel* model = CursorModel();
  const PlotPoint* at = PointOf(model, cursor_);
  if (at == nullptr) return ReadoutHint();
  const Curve& curve = model->curves[cursor_->curve];
  const QString unit = CurrentUnit(*model);
  QString text;
  if (!curve.label.empty()) text += Text(curve.label) + QStringLiteral(":  ");
  text += QStringLiteral("V = %1 V   I = %2 %3").arg(Number(at->volts), Number(at->current), unit);
  if (AtLimit(*model, curve, *at)) text += QStringLiteral("   (at the current limit)");
  if (const std::optional<double> hfe = Hfe(*model, *cursor_))
    text += QStringLiteral("   hFE = %1").arg(Number(*hfe));
  if (const std::optional<double> gm = Gm(*model, *cursor_))
    text += QStringLiteral("   gm = %1 mS").arg(Number(*gm * 1e3));
  if (PointOf(model, reference_) != nullptr) {
    const DeltaReadout delta = Delta(*model, *reference_, *cursor_);
    text += QStringLiteral("   |   ΔV = %1 V   ΔI = %2 %3")
                .arg(Number(delta.deltaVolts), Number(delta.deltaCurrent), unit);
    text += delta.ohms ? QStringLiteral("   ΔV/ΔI = %1 Ω").arg(Number(*delta.ohms))
                       : QStringLiteral("   ΔV/ΔI = –");
  }
  return text;
}

}  // namespace semitest
