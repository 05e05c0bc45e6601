#include "app/ui/range_followers.h"

#include <QSignalBlocker>
#include <QStringList>

#include "widgets/ui/widgets.h"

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

}  // namespace

void RangeFollowers::ClearLists(const SupplyChannel& channel) {
  ReplaceItems(Of(channel).boxes, {});
}

void RangeFollowers::SetLabels(const SupplyChannel& channel, const std::string& label,
                               const std::string& unit) {
  Followers& followers = Of(channel);
  if (followers.rangeLabel) followers.rangeLabel->setText(widgets::Q(label));
  for (const auto& unitLabel : followers.unitLabels) {
    if (unitLabel) unitLabel->setText(widgets::Q(unit));
  }
}

std::string RangeFollowers::CurrentText(const SupplyChannel& channel) {
  const QPointer<QComboBox>& box = Of(channel).currentBox;
  return box ? box->currentText().toStdString() : std::string();
}

void RangeFollowers::SetCurrentText(const SupplyChannel& channel, const std::string& text) {
  const QPointer<QComboBox>& box = Of(channel).currentBox;
  if (box) box->setEditText(widgets::Q(text));
}

void RangeFollowers::SetList(const SupplyChannel& channel, const std::vector<std::string>& items) {
  ReplaceItems(Of(channel).boxes, widgets::ToQStringList(items));
}

}  // namespace semitest
