#include "measure/ui/autorange_forms.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "measure/ui/drop_down_combo_box.h"

namespace semitest {
namespace {

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont BoldFont(QFont font) {
  font.setBold(true);
  font.setPixelSize(15);
  return font;
}

// The range display: rows 24 pixels apart from Range 7 down to Range 0.
constexpr int kRowPitch = 24;
constexpr int kBoxWidth = 49;
constexpr int kBoxHeight = 17;
constexpr int kPanelSize = 217;

QFrame* RangePanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName("Panel1");
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setToolTip(QStringLiteral("プログラムが定めた各レンジの値を表示します"));
  panel->setMinimumSize(kPanelSize, kPanelSize);
  // A grid rather than fixed places, so every box keeps the room its font
  // needs.
  auto* grid = new QGridLayout(panel);
  grid->setVerticalSpacing(kRowPitch - kBoxHeight);

  for (int n = autorange_box::kRangeCount - 1; n >= 0; --n) {
    const int row = autorange_box::kRangeCount - 1 - n;
    auto* label = new QLabel(QStringLiteral("Range %1").arg(n), panel);
    label->setObjectName(Q(autorange_box::kRangeLabel[n]));
    grid->addWidget(label, row, 0);

    int column = 1;
    for (const std::string_view name :
         {autorange_box::kRangeStart[n], autorange_box::kRangeStop[n]}) {
      auto* box = new QLineEdit(panel);
      box->setObjectName(Q(name));
      box->setReadOnly(true);
      box->setTextMargins(0, 0, 0, 0);
      box->setMinimumWidth(kBoxWidth);
      grid->addWidget(box, row, column++);
    }

    auto* unit = new QLabel(QStringLiteral("V"), panel);
    unit->setFont(BoldFont(panel->font()));
    grid->addWidget(unit, row, column);
  }
  return panel;
}

}  // namespace

TSDAutoForm::TSDAutoForm(QWidget* parent) : ParameterDialog(AutoRangeDialogDefinition(), parent) {
  connect(Button("SDCloseButton"), &QPushButton::clicked, this, [this] { ApplyRangesAndClose(); });
  connect(Button("Button1"), &QPushButton::clicked, this, [this] { ShowHelp(); });

  // MaxIComboBoxChange: editing, opening the list and picking an item.
  auto* maxCurrent = static_cast<DropDownComboBox*>(Box(autorange_box::kMaxCurrent));
  connect(maxCurrent->lineEdit(), &QLineEdit::textEdited, this, [this] { ApplyRanges(); });
  connect(maxCurrent, &QComboBox::activated, this, [this] { ApplyRanges(); });
  maxCurrent->SetDropDownHandler([this] { ApplyRanges(); });

  // The settings and buttons on the left, the range display on the right.
  auto* outer = static_cast<QBoxLayout*>(layout());
  QLayoutItem* settings = outer->takeAt(0);
  QLayoutItem* buttons = outer->takeAt(0);
  settings->widget()->setObjectName("Panel3");
  auto* left = new QVBoxLayout;
  left->addWidget(settings->widget());
  left->addLayout(buttons->layout());
  delete settings;
  auto* row = new QHBoxLayout;
  row->addLayout(left);
  row->addWidget(RangePanel(this), 0, Qt::AlignTop);
  outer->addLayout(row);

  // Tab order: the buttons, the settings, then the stop and the start
  // voltages from Range 7 down.
  QList<QWidget*> order = {Button("SDCloseButton"),     Button("Button1"),
                           Box(autorange_box::kPoints), Box(autorange_box::kEnd),
                           Box(autorange_box::kStart),  Box(autorange_box::kMaxCurrent),
                           Box(autorange_box::kWait)};
  for (int n = autorange_box::kRangeCount - 1; n >= 0; --n) order << RangeStopBox(n);
  for (int n = autorange_box::kRangeCount - 1; n >= 0; --n) order << RangeStartBox(n);
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QLabel* TSDAutoForm::RangeLabel(int n) const {
  return findChild<QLabel*>(Q(autorange_box::kRangeLabel[n]));
}

QLineEdit* TSDAutoForm::RangeStartBox(int n) const {
  return findChild<QLineEdit*>(Q(autorange_box::kRangeStart[n]));
}

QLineEdit* TSDAutoForm::RangeStopBox(int n) const {
  return findChild<QLineEdit*>(Q(autorange_box::kRangeStop[n]));
}

TWaitMsgForm::TWaitMsgForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TWaitMsgForm");
  setWindowTitle("Message");
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  constexpr int kMessageWidth = 275;
  constexpr int kMessageHeight = 91;
  constexpr int kMessageMargin = 16;
  int width = kMessageWidth;
  const QFont bold = BoldFont(font());
  struct Text {
    const char* name;
    int left;
    int top;
    const char* caption;
  };
  for (const Text& t :
       {Text{"Label1", 16, 16, "Determing the Autorange voltage"}, Text{"Label3", 64, 56, "1"},
        Text{"Label4", 72, 56, "/8"}, Text{"Label2", 120, 56, "please wait"}}) {
    auto* label = new QLabel(QString::fromLatin1(t.caption), this);
    label->setObjectName(QString::fromLatin1(t.name));
    label->setFont(bold);
    label->move(t.left, t.top);
    label->adjustSize();
    if (label->objectName() == "Label3") counter_ = label;
    if (label->objectName() == "Label4") total_ = label;
    if (label->objectName() == "Label2") pleaseWait_ = label;
  }
  LayOutCounterRow();
  for (const QLabel* label : findChildren<QLabel*>())
    width = std::max(width, label->x() + label->width() + kMessageMargin);
  // Wider when the system's bold font does not fit the message in 275 pixels.
  setFixedSize(width, kMessageHeight);
}

void TWaitMsgForm::LayOutCounterRow() {
  // "1" "/8" "please wait" keep their places unless a wider font would make
  // them run into each other.
  total_->move(std::max(72, counter_->x() + counter_->width()), total_->y());
  pleaseWait_->move(std::max(120, total_->x() + total_->width() + 8), pleaseWait_->y());
}

void TWaitMsgForm::SetCounter(const QString& text) {
  counter_->setText(text);
  counter_->adjustSize();
  LayOutCounterRow();
}

QString TWaitMsgForm::Counter() const {
  return counter_->text();
}

void TWaitMsgForm::ShowCentred() {
  if (!isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  show();
  raise();
}

}  // namespace semitest
