#include "link/ui/range_set_form.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "link/core/ranges.h"

namespace semitest {
namespace {

QFrame* HintedPanel(const QString& name, const QString& hint, QWidget* content) {
  auto* panel = new QFrame;
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setToolTip(hint);
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(content);
  return panel;
}

}  // namespace

TRangeSetForm::TRangeSetForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TRangeSetForm");
  setWindowTitle("Range Setting");
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  QStringList ch1Items;
  for (const auto& range : kCH1Ranges) ch1Items << QString::fromUtf8(range.dialogItem);
  QStringList ch2Items;
  for (const auto& range : kCH2Ranges) ch2Items << QString::fromUtf8(range.dialogItem);

  ch1Group_ =
      BuildGroup("CH1RadioGroup", "CH1 Max Current",
                 QString::fromUtf8("大電流用電源の最大電流を選択します"), ch1Items, ch1Buttons_);
  ch2Group_ =
      BuildGroup("CH2RadioGroup", "CH2 Max Current",
                 QString::fromUtf8("小電流用電源の最大電流を選択します"), ch2Items, ch2Buttons_);

  auto* setButton = new QPushButton("SET Range");
  setButton->setObjectName("Button2");
  setButton->setToolTip(QString::fromUtf8("レンジを設定します"));
  setButton->setAutoDefault(false);
  auto* closeButton = new QPushButton("Close");
  closeButton->setObjectName("Button1");
  closeButton->setToolTip(QString::fromUtf8("レンジ設定画面を閉じます"));
  closeButton->setAutoDefault(false);
  connect(setButton, &QPushButton::clicked, this, &TRangeSetForm::setRangeClicked);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

  auto* groups = new QHBoxLayout;
  groups->addWidget(HintedPanel(
      "CH1Panel", QString::fromUtf8("大電流用電源の電流レンジを設定します"), ch1Group_));
  groups->addWidget(
      HintedPanel("CH2Panel", QString::fromUtf8("小電流用電源の電流レンジを設定します"), ch2Group_),
      0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(setButton);
  buttons->addWidget(closeButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TRangeSetForm::BuildGroup(const QString& name, const QString& title, const QString& hint,
                                     const QStringList& items, QButtonGroup*& group) {
  auto* box = new QGroupBox(title);
  box->setObjectName(name);
  box->setToolTip(hint);
  group = new QButtonGroup(box);
  group->setExclusive(true);
  auto* grid = new QGridLayout(box);
  const int rows = (static_cast<int>(items.size()) + 1) / 2;
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i]);
    button->setObjectName(QString("%1Item%2").arg(name).arg(i));
    group->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  group->button(0)->setChecked(true);
  return box;
}

int TRangeSetForm::CH1Index() const {
  return ch1Buttons_->checkedId();
}
int TRangeSetForm::CH2Index() const {
  return ch2Buttons_->checkedId();
}

void TRangeSetForm::SetCH1Index(int index) {
  if (auto* button = ch1Buttons_->button(index)) button->setChecked(true);
}

void TRangeSetForm::SetCH2Index(int index) {
  if (auto* button = ch2Buttons_->button(index)) button->setChecked(true);
}

void TRangeSetForm::SetGroupsEnabled(bool enabled) {
  ch1Group_->setEnabled(enabled);
  ch2Group_->setEnabled(enabled);
}

void TRangeSetForm::ShowModeless() {
  if (!isVisible()) {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  show();
  raise();
  activateWindow();
}

}  // namespace semitest
