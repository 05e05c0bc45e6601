#pragma once

#include <QMainWindow>
#include <QString>
#include <deque>
#include <functional>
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
class QLabel;
class QMenu;
class QMouseEvent;
class QPrinter;
class QTimer;

namespace semitest {

class PlotRenderer;
class UiDialogs;

// The curves of the measurement as a picture. It follows the listing as the
// sweep appends it (the same lines the data window receives), keeps earlier
// runs of the session dimmed behind the current one until "Clear earlier
// runs", and lays saved listings over it. A crosshair snaps to the nearest
// measured point; a click pins a second cursor for ΔV, ΔI and ΔV/ΔI.
// Controls by objectName: GraphPlot, GraphReadout; actions GraphShow,
// GraphClearEarlier, GraphOpenOverlay, GraphExport, GraphPrint,
// GraphShowOnStart, GraphRectZoom, GraphResetView.
class GraphWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit GraphWindow(UiDialogs& dialogs, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The ranges of the run that is starting (read when a listing is cleared).
  void SetContextSource(std::function<ListingContext()> source);

  // The live listing: a new one begins, a line is appended. With "Show graph
  // on START" the window appears, without taking the focus, once the lines
  // are recognised as a measurement's listing.
  void ListingCleared();
  void LineAppended(const std::string& line);
  // Draws what has arrived (otherwise done at most every few tens of ms).
  void Flush();

  // Fills a menu with the graph's commands (the main window's "Graph" menu).
  void FillMenu(QMenu& menu);

  bool OpenOverlayFile(const QString& fileName);  // false (after a message) when refused
  bool ExportTo(const QString& fileName);         // by extension: png, svg, pdf, csv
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
  bool ShowOnStart() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Dimmed {
    PlotModel model;
    QString name;
  };

  QAction* NewAction(const QString& objectName, const QString& text, const QKeySequence& key,
                     std::function<void()> handler);
  void OpenOverlay();
  void Export();
  void Print();
  void ShowGraph();
  void ShowWithoutFocus();
  void UpdateBackground();
  void Redraw();
  const PlotModel* CursorModel() const;
  void MouseMoved(QMouseEvent* event);
  void MouseReleased(QMouseEvent* event);
  void UserChangedView();
  void UpdateCursorItems();

  UiDialogs& dialogs_;
  QCustomPlot* plot_;
  QLabel* readout_;
  std::unique_ptr<PlotRenderer> renderer_;
  std::function<ListingContext()> contextSource_;
  ListingReader current_;
  std::deque<Dimmed> earlier_;
  std::vector<Dimmed> overlays_;
  QTimer* redrawTimer_;
  bool userView_ = false;  // zoomed or panned: the axes no longer follow the data
  bool axesSet_ = false;
  QPoint pressedAt_;
  std::optional<PointRef> cursor_;
  std::optional<PointRef> reference_;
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
};

}  // namespace semitest
