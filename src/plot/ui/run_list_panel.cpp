#include "plot/ui/run_list_panel.h"

#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace semitest {
namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kRemovableRole = Qt::UserRole + 1;

QIcon Swatch(const QColor& tone) {
  QPixmap pixmap(14, 14);
  pixmap.fill(tone);
  return QIcon(pixmap);
}

}  // namespace

RunListPanel::RunListPanel(QWidget* parent)
    : QWidget(parent), list_(new QListWidget), remove_(new QPushButton(QStringLiteral("Remove"))) {
  list_->setObjectName(QStringLiteral("GraphRunList"));
  remove_->setObjectName(QStringLiteral("GraphRemoveRun"));
  remove_->setToolTip(QStringLiteral("Takes the selected earlier run or overlay off the plot"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addWidget(remove_);
  connect(list_, &QListWidget::itemChanged, this, &RunListPanel::ItemChanged);
  connect(list_, &QListWidget::currentItemChanged, this, &RunListPanel::UpdateRemoveButton);
  connect(remove_, &QPushButton::clicked, this, &RunListPanel::RemoveSelected);
  UpdateRemoveButton();
}

void RunListPanel::SetEntries(const std::vector<Entry>& entries) {
  const QVariant selected = list_->currentItem() ? list_->currentItem()->data(kIdRole) : QVariant();
  filling_ = true;
  list_->clear();
  for (const Entry& entry : entries) {
    auto* item = new QListWidgetItem(Swatch(entry.tone), entry.text, list_);
    item->setData(kIdRole, entry.id);
    item->setData(kRemovableRole, entry.removable);
    if (entry.removable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(entry.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (selected.isValid() && selected.toULongLong() == entry.id) list_->setCurrentItem(item);
  }
  filling_ = false;
  UpdateRemoveButton();
}

void RunListPanel::ItemChanged(QListWidgetItem* item) {
  if (filling_ || !item->data(kRemovableRole).toBool()) return;
  emit visibilityChanged(item->data(kIdRole).toULongLong(), item->checkState() == Qt::Checked);
}

void RunListPanel::UpdateRemoveButton() {
  const QListWidgetItem* item = list_->currentItem();
  remove_->setEnabled(item != nullptr && item->data(kRemovableRole).toBool());
}

void RunListPanel::RemoveSelected() {
  const QListWidgetItem* item = list_->currentItem();
  if (item == nullptr || !item->data(kRemovableRole).toBool()) return;
  emit removeRequested(item->data(kIdRole).toULongLong());
}

}  // namespace semitest
