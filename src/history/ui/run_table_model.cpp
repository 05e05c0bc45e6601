#include "history/ui/run_table_model.h"

#include <QDateTime>
#include <algorithm>
#include <numeric>
#include <optional>

namespace semitest {

QString LocalRunTime(const std::string& storedTime) {
  const QDateTime time =
      QDateTime::fromString(QString::fromStdString(storedTime), Qt::ISODateWithMs);
  if (!time.isValid()) return QString::fromStdString(storedTime);
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// A value's cell: the number with its unit, the interval and method as tip.
QVariant ValueData(const RunValue* value, int role) {
  if (value == nullptr) return {};
  const QString unit =
      value->unit.empty() ? QString() : QStringLiteral(" ") + QString::fromStdString(value->unit);
  switch (role) {
    case Qt::DisplayRole:
      return QString::number(value->value, 'g', 4) + unit;
    case Qt::ToolTipRole:
      return QStringLiteral("%1 = %2%3, 95 % [%4, %5]\n%6")
          .arg(QString::fromStdString(value->name), QString::number(value->value, 'g', 6), unit,
               QString::number(value->low, 'g', 6), QString::number(value->high, 'g', 6),
               QString::fromStdString(value->method));
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return {};
  }
}

}  // namespace

RunTableModel::RunTableModel(HistoryStore& store, ErrorHandler onError, QObject* parent)
    : QAbstractTableModel(parent), store_(store), onError_(std::move(onError)) {}

void RunTableModel::SetFilter(const RunFilter& filter) {
  beginResetModel();
  const RunFilter::SortKey sortKey = filter_.sortKey;
  const bool descending = filter_.descending;
  const std::string sortValue = filter_.sortValue;
  filter_ = filter;
  filter_.sortKey = sortKey;
  filter_.descending = descending;
  filter_.sortValue = sortValue;
  runs_.clear();
  values_.clear();
  allRead_ = false;
  try {
    valueNames_ = store_.ValueNames();
  } catch (const std::exception&) {
    valueNames_.clear();  // the runs themselves say what is wrong below
  }
  runs_ = ReadPage();
  values_ = ReadValues(runs_);
  if (sortedByDistance_) SortByDistance();
  endResetModel();
}

void RunTableModel::SetDistances(std::int64_t referenceId, Distances distances) {
  beginResetModel();
  referenceId_ = referenceId;
  distances_ = std::move(distances);
  endResetModel();
}

int RunTableModel::DistanceColumn() const {
  return referenceId_ ? ColumnCount + static_cast<int>(valueNames_.size()) : -1;
}

void RunTableModel::SortByDistance() {
  while (!allRead_) {
    std::vector<RunRecord> more = ReadPage();
    std::vector<std::vector<RunValue>> values = ReadValues(more);
    std::move(more.begin(), more.end(), std::back_inserter(runs_));
    std::move(values.begin(), values.end(), std::back_inserter(values_));
  }
  // The reference first, then the runs by distance, those not comparable,
  // and those not ranked; each group in the order there was.
  const auto rank = [this](std::size_t row) {
    const std::int64_t id = runs_[row].id;
    const auto found = distances_.find(id);
    if (id == referenceId_) return std::pair{0, 0.0};
    if (found == distances_.end()) return std::pair{3, 0.0};
    if (!found->second) return std::pair{2, 0.0};
    return std::pair{1, filter_.descending ? -found->second->rmsAmps : found->second->rmsAmps};
  };
  std::vector<std::size_t> order(runs_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
  std::vector<RunRecord> runs;
  std::vector<std::vector<RunValue>> values;
  for (const std::size_t row : order) {
    runs.push_back(std::move(runs_[row]));
    values.push_back(std::move(values_[row]));
  }
  runs_ = std::move(runs);
  values_ = std::move(values);
}

QVariant RunTableModel::DistanceData(int row, int role) const {
  const std::int64_t id = Run(row).id;
  const auto found = distances_.find(id);
  if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (id == referenceId_) return role == Qt::DisplayRole ? QStringLiteral("reference") : QVariant();
  if (found == distances_.end()) return {};
  const std::optional<CurveDistance>& distance = found->second;
  switch (role) {
    case Qt::DisplayRole:
      return distance ? QString::number(distance->rmsAmps, 'e', 3) + QStringLiteral(" A")
                      : QStringLiteral("not comparable");
    case Qt::ToolTipRole:
      return distance
                 ? QStringLiteral("RMS current difference to run %1 over %2 points")
                       .arg(*referenceId_)
                       .arg(distance->comparedPoints)
                 : QStringLiteral("The curves do not overlap those of run %1").arg(*referenceId_);
    default:
      return {};
  }
}

std::vector<std::vector<RunValue>> RunTableModel::ReadValues(const std::vector<RunRecord>& runs) {
  std::vector<std::vector<RunValue>> values(runs.size());
  if (valueNames_.empty()) return values;
  try {
    for (std::size_t i = 0; i < runs.size(); ++i) values[i] = store_.Values(runs[i].id);
  } catch (const std::exception&) {
    // The rows stay without their values.
  }
  return values;
}

const RunValue* RunTableModel::ValueAt(int row, int column) const {
  const int valueColumn = column - ColumnCount;
  if (valueColumn < 0 || valueColumn >= static_cast<int>(valueNames_.size())) return nullptr;
  const std::string& name = valueNames_[static_cast<std::size_t>(valueColumn)];
  for (const RunValue& value : values_[static_cast<std::size_t>(row)])
    if (value.name == name) return &value;
  return nullptr;
}

std::vector<RunRecord> RunTableModel::ReadPage() {
  RunFilter page = filter_;
  page.limit = kPageSize;
  page.offset = static_cast<int>(runs_.size());
  try {
    std::vector<RunRecord> runs = store_.List(page);
    allRead_ = runs.size() < static_cast<std::size_t>(kPageSize);
    return runs;
  } catch (const std::exception& e) {
    allRead_ = true;
    onError_(QStringLiteral("The history cannot be read: %1").arg(QString::fromUtf8(e.what())));
    return {};
  }
}

void RunTableModel::sort(int column, Qt::SortOrder order) {
  using Key = RunFilter::SortKey;
  static const std::optional<Key> kKeys[ColumnCount] = {
      Key::Id, Key::Kind, Key::Started, Key::Label, Key::Status, Key::Points, {}, {}};
  if (column >= 0 && column == DistanceColumn()) {
    beginResetModel();
    sortedByDistance_ = true;
    filter_.descending = order == Qt::DescendingOrder;
    SortByDistance();
    endResetModel();
    return;
  }
  sortedByDistance_ = false;
  if (column >= ColumnCount && column < ColumnCount + static_cast<int>(valueNames_.size())) {
    filter_.sortValue = valueNames_[static_cast<std::size_t>(column - ColumnCount)];
  } else {
    if (column < 0 || column >= ColumnCount || !kKeys[column]) return;
    filter_.sortKey = *kKeys[column];
    filter_.sortValue.clear();
  }
  filter_.descending = order == Qt::DescendingOrder;
  SetFilter(filter_);
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid()
             ? 0
             : ColumnCount + static_cast<int>(valueNames_.size()) + (referenceId_ ? 1 : 0);
}

bool RunTableModel::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && !allRead_;
}

void RunTableModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid() || allRead_) return;
  std::vector<RunRecord> more = ReadPage();
  if (more.empty()) return;
  const int first = static_cast<int>(runs_.size());
  beginInsertRows({}, first, first + static_cast<int>(more.size()) - 1);
  std::vector<std::vector<RunValue>> values = ReadValues(more);
  for (std::size_t i = 0; i < more.size(); ++i) {
    runs_.push_back(std::move(more[i]));
    values_.push_back(std::move(values[i]));
  }
  endInsertRows();
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RunRecord& run = Run(index.row());
  if (index.column() == DistanceColumn()) return DistanceData(index.row(), role);
  if (index.column() >= ColumnCount) return ValueData(ValueAt(index.row(), index.column()), role);
  if (role == Qt::TextAlignmentRole && (index.column() == Id || index.column() == Points))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole && index.column() == Status && !run.message.empty())
    return QString::fromStdString(run.message);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Id:
      return QVariant::fromValue(run.id);
    case Kind:
      return QString::fromStdString(run.kind);
    case Started:
      return LocalRunTime(run.startedAt);
    case Label:
      return QString::fromStdString(run.label);
    case Status:
      return QString::fromStdString(RunStatusWord(run.status));
    case Points:
      return QVariant::fromValue(run.pointCount);
    case Settings:
      return QStringLiteral("CH1 range %1, CH2 range %2, wait %3")
          .arg(run.ch1Range)
          .arg(run.ch2Range)
          .arg(run.waitTime);
    case Instrument:
      return QString::fromStdString(run.instrument);
    default:
      return {};
  }
}

QVariant RunTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (section == DistanceColumn() && role == Qt::ToolTipRole)
    return QStringLiteral("RMS of the current difference to run %1, in A").arg(*referenceId_);
  if (role != Qt::DisplayRole) return {};
  if (section == DistanceColumn()) return QStringLiteral("Distance");
  static const char* const kTitles[ColumnCount] = {"Run",    "Kind",   "Started",  "Label",
                                                   "Status", "Points", "Settings", "Instrument"};
  if (section >= ColumnCount && section < columnCount())
    return QString::fromStdString(valueNames_[static_cast<std::size_t>(section - ColumnCount)]);
  if (section < 0 || section >= ColumnCount) return {};
  return QString::fromLatin1(kTitles[section]);
}

}  // namespace semitest
