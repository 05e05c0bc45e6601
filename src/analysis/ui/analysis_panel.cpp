#include "analysis/ui/analysis_panel.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/core/value_text.h"

namespace semitest {

namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

enum class Quantity { ForwardAmps, CollectorVolts, CollectorAmps, DrainVolts, GateVolts };

struct OperatingPointDefinition {
  Quantity quantity;
  const char* objectName;
  const char* label;
  const char* unit;
  const char* whenEmpty;  // what an empty field stands for
};

constexpr OperatingPointDefinition kOperatingPointDefinitions[] = {
    {Quantity::ForwardAmps, "AnalysisIf", "If for Vf", "A", "1 mA"},
    {Quantity::CollectorVolts, "AnalysisVce", "Vce", "V", "middle of the sweep"},
    {Quantity::CollectorAmps, "AnalysisIc", "Ic", "A", "middle of the currents there"},
    {Quantity::DrainVolts, "AnalysisVds", "Vds", "V", "largest of the sweep"},
    {Quantity::GateVolts, "AnalysisVgs", "Vgs", "V", "middle of the gate sweep"}};

bool Applies(Quantity quantity, ListingKind kind) {
  switch (quantity) {
    case Quantity::ForwardAmps:
      return kind == ListingKind::SmallDiode || kind == ListingKind::DiodeAutoRange ||
             kind == ListingKind::PowerDiode;
    case Quantity::CollectorVolts:
    case Quantity::CollectorAmps:
      return kind == ListingKind::Transistor;
    case Quantity::DrainVolts:
    case Quantity::GateVolts:
      return kind == ListingKind::PowerFet || kind == ListingKind::SmallFet;
  }
  return false;
}

void Store(analysis::ExtractionPoints& points, Quantity quantity, std::optional<double> value) {
  switch (quantity) {
    case Quantity::ForwardAmps:
      points.forwardAmps = value.value_or(analysis::ExtractionPoints{}.forwardAmps);
      break;
    case Quantity::CollectorVolts:
      points.collectorVolts = value;
      break;
    case Quantity::CollectorAmps:
      points.collectorAmps = value;
      break;
    case Quantity::DrainVolts:
      points.drainVolts = value;
      break;
    case Quantity::GateVolts:
      points.gateVolts = value;
      break;
  }
}

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setToolTip(text);
  return item;
}

}  // namespace

struct AnalysisPanel::PointField {
  OperatingPointDefinition definition;
  QWidget* row = nullptr;
  QLineEdit* edit = nullptr;
};

AnalysisPanel::AnalysisPanel(ModelSource source, QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      runs_(new QComboBox),
      table_(new QTableWidget(0, 4)),
      summary_(new QLabel),
      copy_(new QAction(QStringLiteral("Copy as text"), this)),
      followTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("AnalysisPanel"));
  runs_->setObjectName(QStringLiteral("AnalysisRun"));
  runs_->setToolTip(QStringLiteral("The run whose parameters are shown"));
  table_->setObjectName(QStringLiteral("AnalysisTable"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Value"),
                                     QStringLiteral("95 % interval"), QStringLiteral("Method")});
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  summary_->setObjectName(QStringLiteral("AnalysisSummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  copy_->setObjectName(QStringLiteral("AnalysisCopy"));
  copy_->setShortcut(QKeySequence::Copy);
  copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  copy_->setToolTip(QStringLiteral("Puts the values on the clipboard as a tab-separated table"));
  addAction(copy_);
  auto* copyButton = new QToolButton;
  copyButton->setObjectName(QStringLiteral("AnalysisCopyButton"));
  copyButton->setDefaultAction(copy_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(runs_);
  for (const OperatingPointDefinition& definition : kOperatingPointDefinitions) {
    PointField field{definition, new QWidget, new QLineEdit};
    field.edit->setObjectName(QString::fromLatin1(definition.objectName));
    field.edit->setPlaceholderText(QString::fromUtf8(definition.whenEmpty));
    field.edit->setToolTip(
        QStringLiteral("A number in %1, with an SI prefix if you like "
                       "(1m, 500 u, 2.5e-3); empty: the %2")
            .arg(QString::fromUtf8(definition.unit), QString::fromUtf8(definition.whenEmpty)));
    auto* rowLayout = new QHBoxLayout(field.row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(
        QStringLiteral("%1 (%2):")
            .arg(QString::fromUtf8(definition.label), QString::fromUtf8(definition.unit))));
    rowLayout->addWidget(field.edit, 1);
    field.row->hide();
    layout->addWidget(field.row);
    fields_.push_back(field);
  }
  for (PointField& field : fields_)
    connect(field.edit, &QLineEdit::textEdited, this, [this, &field] { PointEdited(field); });
  layout->addWidget(table_, 1);
  layout->addWidget(summary_);
  layout->addWidget(copyButton, 0, Qt::AlignLeft);

  connect(runs_, &QComboBox::activated, this, &AnalysisPanel::ChooseRun);
  connect(copy_, &QAction::triggered, this, &AnalysisPanel::CopyAsText);
  followTimer_->setSingleShot(true);
  followTimer_->setInterval(kFollowIntervalMs);
  connect(followTimer_, &QTimer::timeout, this, &AnalysisPanel::Analyse);
  ShowNothing(QString());
}

AnalysisPanel::~AnalysisPanel() = default;

void AnalysisPanel::SetRuns(const std::vector<Run>& runs) {
  runList_ = runs;
  runs_->clear();
  int chosenIndex = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    runs_->addItem(runs[i].text);
    if (runs[i].id == chosen_) chosenIndex = static_cast<int>(i);
  }
  if (chosenIndex < 0 && !runs.empty()) {
    chosenIndex = 0;
    chosen_ = runs.front().id;
  }
  runs_->setCurrentIndex(chosenIndex);
  Analyse();
}

void AnalysisPanel::ChooseRun(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= runList_.size()) return;
  chosen_ = runList_[static_cast<std::size_t>(index)].id;
  Analyse();
}

void AnalysisPanel::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  Analyse();
}

void AnalysisPanel::RunGrew(quint64 id) {
  if (active_ && id == chosen_ && !followTimer_->isActive()) followTimer_->start();
}

void AnalysisPanel::PointEdited(PointField& field) {
  const QString text = field.edit->text().trimmed();
  std::optional<double> value;
  if (!text.isEmpty()) {
    value = analysis::ParseSiNumber(text.toStdString(), field.definition.unit);
    const bool invalid = !value;
    field.edit->setProperty("invalid", invalid);
    field.edit->setStyleSheet(invalid ? QStringLiteral("QLineEdit { background: #ffd6d6; }")
                                      : QString());
    if (invalid) return;
  } else {
    field.edit->setProperty("invalid", false);
    field.edit->setStyleSheet(QString());
  }
  Store(points_, field.definition.quantity, value);
  Analyse();
}

void AnalysisPanel::Analyse() {
  followTimer_->stop();
  const PlotModel* model = active_ && source_ ? source_(chosen_) : nullptr;
  ShowFieldsFor(model);
  result_ =
      model != nullptr && model->pointCount > 0 ? analysis::Extract(*model, points_) : std::nullopt;
  if (!active_) {
    ShowNothing(QString());
  } else if (model == nullptr || model->pointCount == 0) {
    ShowNothing(QStringLiteral("The run has no points yet."));
  } else if (!result_) {
    ShowNothing(QStringLiteral("The parameters of this kind of run are not extracted."));
  } else {
    ShowResult(model);
  }
  emit analysed();
}

void AnalysisPanel::ShowFieldsFor(const PlotModel* model) {
  for (PointField& field : fields_)
    field.row->setVisible(model != nullptr && Applies(field.definition.quantity, model->kind));
}

void AnalysisPanel::ShowNothing(const QString& why) {
  table_->setRowCount(0);
  summary_->setText(why);
}

void AnalysisPanel::ShowResult(const PlotModel* model) {
  const analysis::Extraction& extraction = *result_;
  table_->clearSpans();
  table_->setRowCount(static_cast<int>(extraction.values.size()));
  for (int row = 0; row < table_->rowCount(); ++row) {
    const analysis::ExtractedValue& value = extraction.values[static_cast<std::size_t>(row)];
    table_->setItem(row, 0, Cell(Text(value.name)));
    if (!value.value) {
      QTableWidgetItem* reason = Cell(QStringLiteral("not determined: ") + Text(value.reason));
      reason->setForeground(QColor(120, 120, 120));
      table_->setItem(row, 1, reason);
      table_->setSpan(row, 1, 1, 3);
      continue;
    }
    table_->setItem(row, 1, Cell(Text(analysis::SiText(*value.value, value.unit))));
    table_->setItem(row, 2,
                    Cell(value.hasInterval ? Text(analysis::SiIntervalText(*value.value, value.low,
                                                                           value.high, value.unit))
                                           : QStringLiteral("read off the curves")));
    table_->setItem(row, 3, Cell(Text(value.method)));
  }
  table_->resizeColumnsToContents();
  QString summary = QStringLiteral("Points used: %1 of %2 (%3).")
                        .arg(extraction.pointsUsed)
                        .arg(model->pointCount)
                        .arg(Text(extraction.pointsRule));
  if (extraction.pointsUsed > 0 && extraction.usedVoltsHigh > extraction.usedVoltsLow)
    summary += QStringLiteral(" Voltage span used: %1 to %2.")
                   .arg(Text(analysis::SiText(extraction.usedVoltsLow, "V")),
                        Text(analysis::SiText(extraction.usedVoltsHigh, "V")));
  if (extraction.residualRms)
    summary += QStringLiteral(" Residual RMS of ln I: %1.")
                   .arg(Text(analysis::SiText(*extraction.residualRms, "")));
  if (!extraction.fitted.empty()) summary += QStringLiteral(" Fitted curves are drawn dashed.");
  summary_->setText(summary);
}

QString AnalysisPanel::TableText() const {
  return result_ ? Text(analysis::ExtractionTable(*result_)) : QString();
}

void AnalysisPanel::CopyAsText() {
  if (result_) QGuiApplication::clipboard()->setText(TableText());
}

}  // namespace semitest
