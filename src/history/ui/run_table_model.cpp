#include "history/ui/run_table_model.h"

#include <QDateTime>
#include <optional>

namespace semitest {

QString LocalRunTime(const std::string& storedTime) {
  const QDateTime time =
      QDateTime::fromString(QString::fromStdString(storedTime), Qt::ISODateWithMs);
  if (!time.isValid()) return QString::fromStdString(storedTime);
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

RunTableModel::RunTableModel(HistoryStore& store, ErrorHandler onError, QObject* parent)
    : QAbstractTableModel(parent), store_(store), onError_(std::move(onError)) {}

void RunTableModel::SetFilter(const RunFilter& filter) {
  beginResetModel();
  const RunFilter::SortKey sortKey = filter_.sortKey;
  const bool descending = filter_.descending;
  filter_ = filter;
  filter_.sortKey = sortKey;
  filter_.descending = descending;
  runs_.clear();
  allRead_ = false;
  runs_ = ReadPage();
  endResetModel();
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
  if (column < 0 || column >= ColumnCount || !kKeys[column]) return;
  filter_.sortKey = *kKeys[column];
  filter_.descending = order == Qt::DescendingOrder;
  SetFilter(filter_);
}

int RunTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int RunTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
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
  for (RunRecord& run : more) runs_.push_back(std::move(run));
  endInsertRows();
}

QVariant RunTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RunRecord& run = Run(index.row());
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
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitles[ColumnCount] = {"Run",    "Kind",   "Started",  "Label",
                                                   "Status", "Points", "Settings", "Instrument"};
  if (section < 0 || section >= ColumnCount) return {};
  return QString::fromLatin1(kTitles[section]);
}

}  // namespace semitest
