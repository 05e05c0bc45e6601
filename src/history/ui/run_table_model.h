#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "history/core/curve_distance.h"
#include "history/core/history_store.h"
#include "history/core/run_record.h"

namespace semitest {

// The runs of the history that match a filter, newest first, read from the
// store a page at a time as the view scrolls (canFetchMore/fetchMore), so
// the first screen of a large history costs one page. The store's errors
// go to the error handler; the rows read so far stay. After the fixed
// columns comes one column for each extracted value any run has, and after
// them, once the runs have been ranked by likeness, their distance.
class RunTableModel : public QAbstractTableModel {
 public:
  enum Column { Id, Kind, Started, Label, Status, Points, Settings, Instrument, ColumnCount };
  static constexpr int kPageSize = 200;

  using ErrorHandler = std::function<void(const QString& message)>;
  RunTableModel(HistoryStore& store, ErrorHandler onError, QObject* parent = nullptr);

  // Starts over with `filter` (its order, limit and offset are the model's own).
  void SetFilter(const RunFilter& filter);
  // Reads the history again with the same filter.
  void Reload() { SetFilter(filter_); }
  const RunRecord& Run(int row) const { return runs_[static_cast<std::size_t>(row)]; }

  // The runs' distances to run `referenceId` (an entry without a distance:
  // not comparable), shown in a "Distance" column until the next ranking.
  using Distances = std::map<std::int64_t, std::optional<CurveDistance>>;
  void SetDistances(std::int64_t referenceId, Distances distances);
  // The column of the distances; -1 before a ranking.
  int DistanceColumn() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  // By a column's values, the runs that sort alike newest first (by an
  // extracted value: runs without it last); the settings and instrument
  // columns keep the order there is.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  std::vector<RunRecord> ReadPage();
  // The extracted values of `runs`, run by run; empty lists when unreadable.
  std::vector<std::vector<RunValue>> ReadValues(const std::vector<RunRecord>& runs);
  const RunValue* ValueAt(int row, int column) const;
  QVariant DistanceData(int row, int role) const;
  // All runs read, ordered by their distance (those without one last).
  void SortByDistance();

  HistoryStore& store_;
  ErrorHandler onError_;
  RunFilter filter_;
  std::vector<RunRecord> runs_;
  std::vector<std::vector<RunValue>> values_;  // by row
  std::vector<std::string> valueNames_;        // of the columns after ColumnCount
  bool allRead_ = false;
  std::optional<std::int64_t> referenceId_;
  Distances distances_;
  bool sortedByDistance_ = false;
};

// A stored time ("2026-12-13T07:52:57.123Z") as the local date and time.
QString LocalRunTime(const std::string& storedTime);

}  // namespace semitest
