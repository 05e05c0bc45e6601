#include "app/ui/wait_count_form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/core/item_lists.h"

namespace semitest {

TWaitCountForm::TWaitCountForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TWaitCountForm");
  setWindowTitle("Wait Time Setting");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* label = new QLabel("RS232C Wait Counter ");
  label->setObjectName("Label1");

  combo_ = new QComboBox;
  combo_->setObjectName("WaitComboBox");
  combo_->setEditable(true);
  combo_->setInsertPolicy(QComboBox::NoInsert);
  // No inline completion: a typed "300" must not become the item "3000".
  combo_->setCompleter(nullptr);
  combo_->setToolTip(QString::fromUtf8("RS232Cの動作が不安定なとき、数値を増します"));
  for (const auto& item : items::WaitCounts()) combo_->addItem(QString::fromStdString(item));

  auto* close = new QPushButton("Close");
  close->setObjectName("Button1");
  close->setToolTip(QString::fromUtf8("ウェイトの設定画面を閉じます"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(combo_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TWaitCountForm::Text() const {
  return combo_->currentText();
}

void TWaitCountForm::SetText(const QString& text) {
  combo_->setEditText(text);
}

}  // namespace semitest
