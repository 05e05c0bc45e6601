#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "history/core/run_record.h"
#include "history/core/value_filter.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace semitest {

class HistoryStore;
class RunTableModel;
struct RunFilter;
class UiDialogs;

// The run history: every recorded run, newest first, filtered by kind,
// start date, label text, status and extracted values (the expression of
// `history list --where`, applied with Enter). The current run can be the
// reference the runs of its kind are ranked against by likeness of their
// curves (a Distance column). The selected runs open read-only in
// windows of their own (a double-click opens one), are laid over the graph,
// exported, or deleted after a question (a run still being recorded is not); the current run's
// label and note can be changed. Controls by objectName: HistoryKindFilter, HistorySince,
// HistoryUntil, HistoryLabelFilter, HistoryStatusFilter, HistoryWhereFilter,
// HistoryTable, HistoryLabelEdit, HistoryNoteEdit, HistorySaveLabel; actions
// HistoryOpen, HistoryOverlay, HistoryExport, HistoryDelete, HistoryRefresh,
// HistoryRank.
class HistoryWindow : public QMainWindow {
 public:
  // Lays a run's listing over the graph; false when it could not.
  using OverlayHandler =
      std::function<bool(const RunRecord& run, const std::vector<std::string>& lines)>;

  HistoryWindow(HistoryStore& store, UiDialogs& dialogs, QWidget* parent = nullptr);
  ~HistoryWindow() override;

  // The kinds the kind filter offers besides "All kinds".
  void SetKinds(const QStringList& kinds);
  void SetOverlayHandler(OverlayHandler handler) { overlay_ = std::move(handler); }

  // Shows the window, brought to the front, with the history read again.
  void ShowHistory();
  // Reads the history again with the filters as they are.
  void Refresh();

  RunTableModel& Model() const { return *model_; }
  QTableView& Table() const { return *table_; }
  // The selected runs, in the table's order.
  std::vector<RunRecord> SelectedRuns() const;

 private:
  QAction* NewAction(const char* objectName, const QString& text, void (HistoryWindow::*slot)());
  QWidget* BuildFilters();
  QWidget* BuildEditor();
  RunFilter CurrentFilter() const;
  void ApplyFilters();
  // Reads the value expression; a bad one marks the field and leaves the table.
  void ApplyWhere();
  void CurrentRunChanged();
  void ShowError(const QString& message);
  // The lines of `run`; nullopt (after a message) when the store fails.
  std::optional<std::vector<std::string>> LinesOf(const RunRecord& run);

  void OpenSelected();
  void OverlaySelected();
  void ExportSelected();
  void DeleteSelected();
  void SaveLabelAndNote();
  void RankByLikeness();

  HistoryStore& store_;
  UiDialogs& dialogs_;
  OverlayHandler overlay_;
  RunTableModel* model_;
  QTableView* table_;
  QComboBox* kindFilter_;
  QDateEdit* since_;
  QDateEdit* until_;
  QLineEdit* labelFilter_;
  QComboBox* statusFilter_;
  QLineEdit* whereFilter_;
  std::vector<ValueCondition> whereConditions_;
  QLineEdit* labelEdit_;
  QLineEdit* noteEdit_;
  QPushButton* saveLabel_;
  QAction* open_;
};

}  // namespace semitest
