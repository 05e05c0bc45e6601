#include "app/ui/range_followers.h"

#include <QSignalBlocker>
#include <QStringList>

namespace semitest {
namespace {

// Replaces a box's items; the edit text stays as it was, and no change
// signal reaches the box's owner while the list is rebuilt.
void ReplaceItems(const QList<QPointer<QComboBox>>& boxes, const QStringList& items) {
  for (const auto& box : boxes) {
    if (!box) continue;
    const QSignalBlocker blocker(box.data());
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    if (box->isEditable()) {
      box->setEditText(text);
    } else {
      box->setCurrentIndex(box->findText(text));
    }
  }
}

QStringList ToQStringList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) list << QString::fromStdString(item);
  return list;
}

}  // namespace

void RangeFollowers::ClearCH1Lists() {
  ReplaceItems(ch1Boxes_, {});
}

void RangeFollowers::SetCH1Label(const std::string& label) {
  if (ch1Label_) ch1Label_->setText(QString::fromStdString(label));
}

void RangeFollowers::SetCH1List(const std::vector<std::string>& items) {
  ReplaceItems(ch1Boxes_, ToQStringList(items));
}

void RangeFollowers::ClearCH2Lists() {
  ReplaceItems(ch2Boxes_, {});
}

void RangeFollowers::SetCH2Labels(const std::string& label, const std::string& unit) {
  if (ch2Label_) ch2Label_->setText(QString::fromStdString(label));
  for (const auto& unitLabel : ch2UnitLabels_) {
    if (unitLabel) unitLabel->setText(QString::fromStdString(unit));
  }
}

std::string RangeFollowers::CH2CurrentText() {
  return ch2CurrentBox_ ? ch2CurrentBox_->currentText().toStdString() : std::string();
}

void RangeFollowers::SetCH2CurrentText(const std::string& text) {
  if (ch2CurrentBox_) ch2CurrentBox_->setEditText(QString::fromStdString(text));
}

void RangeFollowers::SetCH2List(const std::vector<std::string>& items) {
  ReplaceItems(ch2Boxes_, ToQStringList(items));
}

}  // namespace semitest
