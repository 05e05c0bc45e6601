#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/core/extraction.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;

namespace semitest {

// The parameters of one run of the graph: each value with its unit, 95 %
// interval and method (or why it is not determined), the points the fit used
// and its residual. The operating points the values are taken at are edited
// here and the values follow at once; text that is not a number marks its
// field and leaves the values as they were. "Copy as text" (Ctrl+C) puts the
// table on the clipboard, tab-separated. It analyses the run chosen in its
// list, by default the current one, and follows that run as it grows, at most
// every kFollowIntervalMs so a long run is not slowed.
// Controls by objectName: AnalysisRun, AnalysisIf, AnalysisVce, AnalysisIc,
// AnalysisVds, AnalysisVgs, AnalysisTable, AnalysisSummary,
// AnalysisCopyButton (its action AnalysisCopy).
class AnalysisPanel : public QWidget {
  Q_OBJECT

 public:
  struct Run {
    quint64 id = 0;
    QString text;
  };
  // The model of run `id`; nullptr when it has none.
  using ModelSource = std::function<const PlotModel*(quint64 id)>;

  explicit AnalysisPanel(ModelSource source, QWidget* parent = nullptr);
  ~AnalysisPanel() override;

  // The runs to choose from, the current one first. The choice stays while
  // its run is listed, otherwise it goes back to the first.
  void SetRuns(const std::vector<Run>& runs);
  // Analyses only while active (shown); inactive, it holds no result.
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  // Run `id` has new points: analysed again soon if it is the chosen one.
  void RunGrew(quint64 id);
  void Analyse();

  quint64 ChosenRun() const { return chosen_; }
  const std::optional<analysis::Extraction>& Result() const { return result_; }
  QString TableText() const;
  void CopyAsText();

  static constexpr int kFollowIntervalMs = 200;

 signals:
  // A new result (or none): the fitted curves may have changed.
  void analysed();

 private:
  struct PointField;

  void ChooseRun(int index);
  void PointEdited(PointField& field);
  void ShowFieldsFor(const PlotModel* model);
  void ShowResult(const PlotModel* model);
  void ShowNothing(const QString& why);

  ModelSource source_;
  QComboBox* runs_;
  std::vector<PointField> fields_;
  QTableWidget* table_;
  QLabel* summary_;
  QAction* copy_;
  QTimer* followTimer_;
  std::vector<Run> runList_;
  quint64 chosen_ = 0;
  bool active_ = false;
  analysis::ExtractionPoints points_;
  std::optional<analysis::Extraction> result_;
};

}  // namespace semitest
