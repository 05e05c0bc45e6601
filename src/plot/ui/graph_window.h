#pragma once

#include <QColor>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plot/core/cursor_readout.h"
#include "plot/core/listing_reader.h"

class QAction;
class QCPItemStraightLine;
class QCPItemTracer;
class QCustomPlot;
class QDockWidget;
class QLabel;
class QMenu;
class QMouseEvent;
class QPrinter;
class QTimer;

namespace semitest {

class AnalysisPanel;
class PlotRenderer;
class RunListPanel;
class UiDialogs;

// The curves of the measurement as a picture. It follows the listing as the
// sweep appends it (the same lines the data window receives), keeps earlier
// runs of the session dimmed behind the current one until "Clear earlier
// runs", and lays saved listings over it; only runs on the current plot's
// axes are drawn, and the axes follow the current run until the operator
// zooms or pans. A list beside the plot names every run and overlay in its
// tone, to show, hide or remove it. A crosshair snaps to the nearest
// measured point; a click pins a second cursor for ΔV, ΔI and ΔV/ΔI. The
// analysis panel (View menu) lists the parameters of a chosen run and draws
// its fitted curves dashed over the points they used.
// Controls by objectName: GraphPlot, GraphReadout, GraphRunsDock (with
// GraphRunList and GraphRemoveRun), GraphAnalysisDock (with AnalysisPanel);
// actions GraphShow, GraphClearEarlier, GraphOpenOverlay, GraphExport,
// GraphPrint, GraphShowOnStart, GraphRectZoom, GraphResetView,
// GraphShowAnalysis.
class GraphWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit GraphWindow(UiDialogs& dialogs, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The ranges of the run that is starting (read when a listing is cleared).
  void SetContextSource(std::function<ListingContext()> source);
  // The file the data window's listing was saved to or opened from (a name
  // without a folder when there is none): Export proposes its folder and name.
  void SetListingFileSource(std::function<QString()> source);

  // The live listing: a new one begins, a line is appended. With "Show graph
  // on START" the window appears, without taking the focus, once the lines
  // are recognised as a measurement's listing.
  void ListingCleared();
  void LineAppended(const std::string& line);
  // Draws what has arrived (otherwise done at most every few tens of ms).
  void Flush();
  // A whole listing that no run of this session produced (one restored after
  // a crash) becomes the current one, as a saved listing is read.
  void ShowListing(const std::vector<std::string>& lines);

  // Fills a menu with the graph's commands (the main window's "Graph" menu).
  void FillMenu(QMenu& menu);

  bool OpenOverlayFile(const QString& fileName);  // false (after a message) when refused
  // Lays a listing named `name` over the plot, as a saved one is; false
  // (after a message) when it is not a measurement's listing.
  bool AddOverlay(const std::vector<std::string>& lines, const ListingContext& context,
                  const QString& name);
  // By extension: png, svg, pdf (at `size`, by default the plot's own), csv.
  bool ExportTo(const QString& fileName, QSize size = {});
  void ClearEarlierRuns();
  void ResetView();

  // The point the crosshair is on and the pinned reference, if any.
  void SetCursor(std::optional<PointRef> cursor);
  void SetReference(std::optional<PointRef> reference);
  QString ReadoutText() const;

  const ListingReader& Current() const { return current_; }
  std::size_t EarlierRunCount() const { return earlier_.size(); }
  std::size_t OverlayCount() const { return overlays_.size(); }
  QCustomPlot& Plot() const { return *plot_; }
  AnalysisPanel& Analysis() const { return *analysis_; }
  void SetAnalysisShown(bool shown);

  // The largest listing file read as an overlay.
  static constexpr std::size_t kOverlayBytesLimit = std::size_t{32} << 20;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // An earlier run or an overlay, dimmed behind the current run.
  struct ShownRun {
    PlotModel model;
    QString name;
    QColor tone;
    bool visible = true;
    quint64 id = 0;
  };

  QAction* NewAction(const QString& objectName, const QString& text, const QKeySequence& key,
                     std::function<void()> handler);
  void StartListing(const ListingContext& context);
  ShownRun NewShownRun(PlotModel model, const QString& name);
  void OpenOverlay();
  void Export();
  QString ProposedExportName() const;
  std::optional<QSize> AskExportSize();
  void WithoutCursorItems(const std::function<void()>& draw);
  void Print();
  void ShowGraph();
  void ShowWithoutFocus();
  const PlotModel* AxesModel() const;
  bool Drawn(const ShownRun& run) const;
  void RunsChanged();
  void UpdateBackground();
  void UpdateRunList();
  const ShownRun* FindRun(quint64 id) const;
  const PlotModel* ModelOf(quint64 id) const;
  void UpdateFitted();
  void SetRunVisible(quint64 id, bool visible);
  void RemoveRun(quint64 id);
  void Redraw();
  const PlotModel* CursorModel() const;
  void ClearCursors();
  void MouseMoved(QMouseEvent* event);
  void MouseReleased(QMouseEvent* event);
  void UserChangedView();
  void UpdateCursorItems();

  UiDialogs& dialogs_;
  QCustomPlot* plot_;
  QLabel* readout_;
  std::unique_ptr<PlotRenderer> renderer_;
  RunListPanel* runList_;
  AnalysisPanel* analysis_;
  QDockWidget* analysisDock_;
  std::function<ListingContext()> contextSource_;
  std::function<QString()> listingFileSource_;
  ListingReader current_;
  // Lists keep each run where it is, so the plot and the cursors may point
  // into them while others come and go.
  std::list<ShownRun> earlier_;
  std::list<ShownRun> overlays_;
  quint64 nextRunId_ = 1;
  std::size_t nextTone_ = 0;
  QTimer* redrawTimer_;
  bool userView_ = false;                 // zoomed or panned: the axes no longer follow the data
  const PlotModel* axesModel_ = nullptr;  // the model whose axes are shown
  bool backgroundStale_ = true;
  QPoint pressedAt_;
  std::optional<PointRef> cursor_;
  std::optional<PointRef> reference_;
  const PlotModel* cursorModel_ = nullptr;  // the model the cursors point into
  std::optional<QSize> exportSize_;
  QCPItemStraightLine* crossX_ = nullptr;
  QCPItemStraightLine* crossY_ = nullptr;
  QCPItemTracer* referenceMark_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  QAction* show_;
  QAction* clearEarlier_;
  QAction* openOverlay_;
  QAction* export_;
  QAction* print_;
  QAction* showOnStart_;
  QAction* rectZoom_;
  QAction* resetView_;
  QAction* showAnalysis_;
};

}  // namespace semitest
