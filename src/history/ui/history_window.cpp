#include "history/ui/history_window.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimeZone>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "history/core/history_store.h"
#include "history/core/run_ranking.h"
#include "history/ui/run_export.h"
#include "history/ui/run_table_model.h"
#include "history/ui/run_viewer.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {
namespace {

// A date edit at its minimum stands for "no limit".
const QDate kNoDate(2000, 1, 1);

QDateEdit* NewDateEdit(const char* objectName, QWidget* parent) {
  auto* edit = new QDateEdit(parent);
  edit->setObjectName(QLatin1String(objectName));
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit->setMinimumDate(kNoDate);
  edit->setSpecialValueText(QStringLiteral("any"));
  edit->setDate(kNoDate);
  return edit;
}

// The start of a local day as the history stores times (UTC).
std::string StoredStartOfDay(const QDate& date) {
  return date.startOfDay()
      .toUTC()
      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"))
      .toStdString();
}

}  // namespace

HistoryWindow::HistoryWindow(HistoryStore& store, UiDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), store_(store), dialogs_(dialogs) {
  setObjectName(QStringLiteral("HistoryWindow"));
  setWindowTitle(QStringLiteral("History"));
  model_ = new RunTableModel(
      store_, [this](const QString& message) { statusBar()->showMessage(message); }, this);

  QToolBar* tools = addToolBar(QStringLiteral("Runs"));
  tools->setObjectName(QStringLiteral("HistoryTools"));
  open_ = NewAction("HistoryOpen", QStringLiteral("Open"), &HistoryWindow::OpenSelected);
  tools->addAction(open_);
  tools->addAction(NewAction("HistoryOverlay", QStringLiteral("Overlay in graph"),
                             &HistoryWindow::OverlaySelected));
  tools->addAction(
      NewAction("HistoryExport", QStringLiteral("Export..."), &HistoryWindow::ExportSelected));
  tools->addAction(
      NewAction("HistoryDelete", QStringLiteral("Delete..."), &HistoryWindow::DeleteSelected));
  QAction* rank = NewAction("HistoryRank", QStringLiteral("Rank by likeness to this run"),
                            &HistoryWindow::RankByLikeness);
  tools->addAction(rank);
  tools->addSeparator();
  tools->addAction(NewAction("HistoryRefresh", QStringLiteral("Refresh"), &HistoryWindow::Refresh));

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("HistoryTable"));
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->setWordWrap(false);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Widths for the texts the columns hold; measuring them would read every run.
  constexpr std::pair<int, int> kWidths[] = {
      {RunTableModel::Id, 50},       {RunTableModel::Kind, 110},  {RunTableModel::Started, 150},
      {RunTableModel::Label, 150},   {RunTableModel::Status, 80}, {RunTableModel::Points, 60},
      {RunTableModel::Settings, 260}};
  for (const auto& [column, width] : kWidths)
    table_->horizontalHeader()->resizeSection(column, width);
  table_->horizontalHeader()->setSortIndicator(RunTableModel::Started, Qt::DescendingOrder);
  table_->setSortingEnabled(true);
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  table_->addAction(rank);
  // A double-click opens, unless Open is off (inside a run's wait).
  connect(table_, &QTableView::doubleClicked, this, [this] {
    if (open_->isEnabled()) open_->trigger();
  });
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &HistoryWindow::CurrentRunChanged);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(BuildFilters());
  layout->addWidget(table_, 1);
  layout->addWidget(BuildEditor());
  setCentralWidget(central);
  resize(1100, 500);
}

HistoryWindow::~HistoryWindow() = default;

QAction* HistoryWindow::NewAction(const char* objectName, const QString& text,
                                  void (HistoryWindow::*slot)()) {
  auto* action = new QAction(text, this);
  action->setObjectName(QLatin1String(objectName));
  connect(action, &QAction::triggered, this, slot);
  return action;
}

QWidget* HistoryWindow::BuildFilters() {
  auto* filters = new QWidget(this);
  auto* row = new QHBoxLayout(filters);
  row->setContentsMargins(0, 0, 0, 0);
  kindFilter_ = new QComboBox(filters);
  kindFilter_->setObjectName(QStringLiteral("HistoryKindFilter"));
  kindFilter_->addItem(QStringLiteral("All kinds"), QString());
  since_ = NewDateEdit("HistorySince", filters);
  until_ = NewDateEdit("HistoryUntil", filters);
  labelFilter_ = new QLineEdit(filters);
  labelFilter_->setObjectName(QStringLiteral("HistoryLabelFilter"));
  labelFilter_->setPlaceholderText(QStringLiteral("label contains"));
  labelFilter_->setClearButtonEnabled(true);
  statusFilter_ = new QComboBox(filters);
  statusFilter_->setObjectName(QStringLiteral("HistoryStatusFilter"));
  statusFilter_->addItem(QStringLiteral("Any status"), QString());
  for (RunStatus status : {RunStatus::Finished, RunStatus::Stopped, RunStatus::Failed,
                           RunStatus::Interrupted, RunStatus::Running}) {
    const QString word = QString::fromStdString(RunStatusWord(status));
    statusFilter_->addItem(word, word);
  }
  row->addWidget(new QLabel(QStringLiteral("Kind"), filters));
  row->addWidget(kindFilter_);
  row->addWidget(new QLabel(QStringLiteral("From"), filters));
  row->addWidget(since_);
  row->addWidget(new QLabel(QStringLiteral("to"), filters));
  row->addWidget(until_);
  row->addWidget(labelFilter_, 1);
  row->addWidget(statusFilter_);
  whereFilter_ = new QLineEdit(filters);
  whereFilter_->setObjectName(QStringLiteral("HistoryWhereFilter"));
  whereFilter_->setPlaceholderText(QStringLiteral("values, e.g. hFE>150 and n<1.9 (Enter)"));
  whereFilter_->setClearButtonEnabled(true);
  row->addWidget(whereFilter_, 1);

  const auto apply = [this] { ApplyFilters(); };
  connect(kindFilter_, &QComboBox::currentIndexChanged, this, apply);
  connect(statusFilter_, &QComboBox::currentIndexChanged, this, apply);
  connect(since_, &QDateEdit::dateChanged, this, apply);
  connect(until_, &QDateEdit::dateChanged, this, apply);
  connect(labelFilter_, &QLineEdit::textChanged, this, apply);
  connect(whereFilter_, &QLineEdit::returnPressed, this, &HistoryWindow::ApplyWhere);
  // Emptied (its clear button): every run again.
  connect(whereFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text.trimmed().isEmpty()) ApplyWhere();
  });
  return filters;
}

QWidget* HistoryWindow::BuildEditor() {
  auto* editor = new QWidget(this);
  auto* form = new QFormLayout(editor);
  form->setContentsMargins(0, 0, 0, 0);
  labelEdit_ = new QLineEdit(editor);
  labelEdit_->setObjectName(QStringLiteral("HistoryLabelEdit"));
  noteEdit_ = new QLineEdit(editor);
  noteEdit_->setObjectName(QStringLiteral("HistoryNoteEdit"));
  saveLabel_ = new QPushButton(QStringLiteral("Save label and note"), editor);
  saveLabel_->setObjectName(QStringLiteral("HistorySaveLabel"));
  connect(saveLabel_, &QPushButton::clicked, this, &HistoryWindow::SaveLabelAndNote);
  form->addRow(QStringLiteral("Device label"), labelEdit_);
  form->addRow(QStringLiteral("Note"), noteEdit_);
  form->addRow(QString(), saveLabel_);
  editor->setEnabled(false);
  return editor;
}

void HistoryWindow::SetKinds(const QStringList& kinds) {
  for (const QString& kind : kinds) kindFilter_->addItem(kind, kind);
}

void HistoryWindow::ShowHistory() {
  Refresh();
  show();
  raise();
  activateWindow();
}

void HistoryWindow::Refresh() {
  ApplyFilters();
}

RunFilter HistoryWindow::CurrentFilter() const {
  RunFilter filter;
  filter.kind = kindFilter_->currentData().toString().toStdString();
  if (since_->date() != kNoDate) filter.since = StoredStartOfDay(since_->date());
  if (until_->date() != kNoDate) filter.until = StoredStartOfDay(until_->date().addDays(1));
  filter.labelContains = labelFilter_->text().toStdString();
  filter.status = RunStatusFromWord(statusFilter_->currentData().toString().toStdString());
  filter.values = whereConditions_;
  return filter;
}

void HistoryWindow::ApplyFilters() {
  model_->SetFilter(CurrentFilter());
  CurrentRunChanged();
}

void HistoryWindow::ApplyWhere() {
  const QString text = whereFilter_->text().trimmed();
  std::vector<ValueCondition> conditions;
  if (!text.isEmpty()) {
    try {
      conditions = ParseValueConditions(text.toStdString());
    } catch (const ValueFilterError& e) {
      const QString message = QStringLiteral("Value filter: %1").arg(QString::fromUtf8(e.what()));
      whereFilter_->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd8d8; }"));
      whereFilter_->setToolTip(message);
      statusBar()->showMessage(message);
      return;
    }
  }
  whereFilter_->setStyleSheet(QString());
  whereFilter_->setToolTip(QString());
  statusBar()->clearMessage();
  whereConditions_ = std::move(conditions);
  ApplyFilters();
}

void HistoryWindow::CurrentRunChanged() {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  QWidget* editor = labelEdit_->parentWidget();
  editor->setEnabled(current.isValid());
  if (!current.isValid()) {
    labelEdit_->clear();
    noteEdit_->clear();
    return;
  }
  const RunRecord& run = model_->Run(current.row());
  labelEdit_->setText(QString::fromStdString(run.label));
  noteEdit_->setText(QString::fromStdString(run.note));
}

std::vector<RunRecord> HistoryWindow::SelectedRuns() const {
  QModelIndexList rows = table_->selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<RunRecord> runs;
  for (const QModelIndex& row : rows) runs.push_back(model_->Run(row.row()));
  return runs;
}

void HistoryWindow::ShowError(const QString& message) {
  dialogs_.Error(this, message);
}

std::optional<std::vector<std::string>> HistoryWindow::LinesOf(const RunRecord& run) {
  try {
    return store_.Lines(run.id);
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Run %1 cannot be read from the history: %2")
                  .arg(run.id)
                  .arg(QString::fromUtf8(e.what())));
    return std::nullopt;
  }
}

void HistoryWindow::OpenSelected() {
  for (const RunRecord& run : SelectedRuns()) {
    std::optional<std::vector<std::string>> lines = LinesOf(run);
    if (!lines) return;
    auto* viewer = new RunViewer(run, std::move(*lines), dialogs_, this);
    viewer->show();
  }
}

void HistoryWindow::OverlaySelected() {
  if (!overlay_) return;
  int laid = 0;
  for (const RunRecord& run : SelectedRuns()) {
    std::optional<std::vector<std::string>> lines = LinesOf(run);
    if (!lines) return;
    if (overlay_(run, *lines)) ++laid;
  }
  if (laid > 0) statusBar()->showMessage(QStringLiteral("%1 run(s) laid over the graph").arg(laid));
}

void HistoryWindow::ExportSelected() {
  for (const RunRecord& run : SelectedRuns()) {
    const std::optional<QString> chosen = dialogs_.SaveFileName(
        this,
        {QStringLiteral("run-%1.txt").arg(run.id), RunExportFilters(), QStringLiteral("txt")});
    if (!chosen || chosen->isEmpty()) return;
    std::optional<std::vector<std::string>> lines = LinesOf(run);
    if (!lines) return;
    QString error;
    if (!ExportRun(run, *lines, *chosen, &error)) {
      ShowError(QStringLiteral("%1 was not written: %2").arg(*chosen, error));
      return;
    }
    statusBar()->showMessage(QStringLiteral("Run %1 written to %2").arg(run.id).arg(*chosen));
  }
}

void HistoryWindow::DeleteSelected() {
  const std::vector<RunRecord> runs = SelectedRuns();
  if (runs.empty()) return;
  // Its program still writes it: deleting it would make that program's
  // recording fail.
  for (const RunRecord& run : runs) {
    if (run.status != RunStatus::Running) continue;
    ShowError(QStringLiteral("Run %1 is still being recorded; it can be deleted once it has ended.")
                  .arg(run.id));
    return;
  }
  const QString which =
      runs.size() == 1 ? RunTitle(runs.front()) : QStringLiteral("%1 runs").arg(runs.size());
  if (dialogs_.AskYesCancel(
          this,
          QStringLiteral("Delete %1 from the history? Its listing is gone for good.").arg(which)) !=
      UiDialogs::Answer::Yes)
    return;
  try {
    for (const RunRecord& run : runs) store_.Delete(run.id);
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("The history could not delete the runs: %1")
                  .arg(QString::fromUtf8(e.what())));
  }
  Refresh();
}

void HistoryWindow::SaveLabelAndNote() {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  if (!current.isValid()) return;
  const std::int64_t id = model_->Run(current.row()).id;
  try {
    store_.SetLabelAndNote(id, labelEdit_->text().toStdString(), noteEdit_->text().toStdString());
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("The label of run %1 could not be saved: %2")
                  .arg(id)
                  .arg(QString::fromUtf8(e.what())));
    return;
  }
  Refresh();
  statusBar()->showMessage(QStringLiteral("Label and note of run %1 saved").arg(id));
}

void HistoryWindow::RankByLikeness() {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  if (!current.isValid()) {
    statusBar()->showMessage(QStringLiteral("Choose the run the others are compared with."));
    return;
  }
  const RunRecord reference = model_->Run(current.row());
  std::vector<RankedRun> ranked;
  try {
    ranked = semitest::RankByLikeness(store_, reference, CurrentFilter());
  } catch (const RankingError& e) {
    statusBar()->showMessage(QString::fromUtf8(e.what()));
    return;
  } catch (const std::exception& e) {
    ShowError(
        QStringLiteral("The history could not rank the runs: %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  RunTableModel::Distances distances;
  int comparable = 0;
  for (const RankedRun& entry : ranked) {
    distances.emplace(entry.run.id, entry.distance);
    if (entry.distance) ++comparable;
  }
  // The table shows the reference's kind, when the kind filter offers it.
  const int kind = kindFilter_->findData(QString::fromStdString(reference.kind));
  if (kind >= 0) kindFilter_->setCurrentIndex(kind);
  model_->SetDistances(reference.id, std::move(distances));
  table_->sortByColumn(model_->DistanceColumn(), Qt::AscendingOrder);
  statusBar()->showMessage(
      QStringLiteral("Runs of kind %1 ranked by likeness to run %2: %3 comparable, %4 not")
          .arg(QString::fromStdString(reference.kind))
          .arg(reference.id)
          .arg(comparable)
          .arg(static_cast<int>(ranked.size()) - comparable));
}

}  // namespace semitest
