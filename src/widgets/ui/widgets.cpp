#include "widgets/ui/widgets.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace semitest::widgets {

QStringList ToQStringList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) list << Q(item);
  return list;
}

QLabel* Label(const QString& name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  return label;
}

QPushButton* Button(const QString& name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  return button;
}

QComboBox* EditableCombo(const QString& name, const QString& text,
                         const std::vector<std::string>& items, const QString& hint) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(16);
  combo->setMinimumContentsLength(7);
  combo->addItems(ToQStringList(items));
  combo->setEditText(text);
  combo->setToolTip(hint);
  return combo;
}

int WidestText(const QFont& font, const QStringList& texts) {
  QLabel probe;
  probe.setFont(font);
  int widest = 0;
  for (const QString& text : texts) {
    probe.setText(text);
    widest = std::max(widest, probe.sizeHint().width());
  }
  return widest;
}

int WidestText(const QWidget* widget, const QStringList& texts) {
  return WidestText(widget->font(), texts);
}

}  // namespace semitest::widgets
