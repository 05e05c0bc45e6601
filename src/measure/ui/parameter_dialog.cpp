#include "measure/ui/parameter_dialog.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "measure/ui/drop_down_combo_box.h"
#include "widgets/ui/widgets.h"

namespace semitest {

using widgets::Q;

namespace {

QFont DialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")});
  font.setPixelSize(12);
  return font;
}

QFont UnitFont(QFont font) {
  font.setBold(true);
  font.setPixelSize(15);
  return font;
}

constexpr int kBoxWidth = 81;
constexpr int kButtonWidth = 113;
constexpr int kButtonHeight = 41;

}  // namespace

ParameterDialog::ParameterDialog(const DialogDefinition& definition, QWidget* parent)
    : QDialog(parent), definition_(definition) {
  setObjectName(Q(definition.className));
  setWindowTitle(Q(definition.caption));
  setModal(false);
  setFont(DialogFont());

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(panel);
  grid->setHorizontalSpacing(12);

  for (const ParameterBoxDefinition& boxDefinition : definition.boxes) {
    auto* label = new QLabel(Q(boxDefinition.label), panel);
    label->setObjectName(Q(boxDefinition.labelControlName));
    auto* box = new DropDownComboBox(panel);
    box->setObjectName(Q(boxDefinition.controlName));
    box->setToolTip(Q(boxDefinition.hint));
    box->setMinimumWidth(kBoxWidth);
    for (const std::string& item : boxDefinition.items) box->addItem(Q(item));
    box->setEditText(Q(boxDefinition.defaultText));

    QLabel* unit = nullptr;
    if (!boxDefinition.unitText.empty()) {
      unit = new QLabel(Q(boxDefinition.unitText), panel);
      unit->setObjectName(Q(boxDefinition.unitControlName));
      unit->setFont(UnitFont(font()));
    }

    auto* cell = new QGridLayout;
    cell->addWidget(label, 0, 0, 1, 2);
    cell->addWidget(box, 1, 0);
    if (unit) cell->addWidget(unit, 1, 1);
    // Room for the widest unit a range can bring, so a dialog whose unit
    // switches between mA and uA keeps its size.
    const int unitWidth = widgets::WidestText(
        UnitFont(font()), {QStringLiteral("mA"), QStringLiteral("uA"), Q(boxDefinition.unitText)});
    cell->setColumnMinimumWidth(1, std::max(22, unitWidth));
    grid->addLayout(cell, boxDefinition.row, boxDefinition.column, Qt::AlignTop | Qt::AlignLeft);

    if (boxDefinition.follows != RangeFollow::None) {
      // User actions only: programmatic list and text changes (the range
      // application itself) must not run it again.
      connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box] {
        // The range application rebuilds the list and puts the text back,
        // which moves the cursor to the end: an edit in the middle of the
        // text must go on where it was.
        QLineEdit* edit = box->lineEdit();
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        ApplyRanges();
        if (box->lineEdit() == edit && edit->text() == text) edit->setCursorPosition(cursor);
      });
      connect(box, &QComboBox::activated, this, [this] { ApplyRanges(); });
      box->SetDropDownHandler([this] { ApplyRanges(); });
    }
    boxes_.push_back({&boxDefinition, box, unit});
  }

  auto* buttonRow = new QHBoxLayout;
  for (const ButtonDefinition& buttonDefinition : definition.buttons) {
    auto* button = new QPushButton(Q(buttonDefinition.caption), this);
    button->setObjectName(Q(buttonDefinition.controlName));
    button->setToolTip(Q(buttonDefinition.hint));
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    button->setAutoDefault(false);
    buttonRow->addWidget(button);
    buttons_.push_back(button);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(panel);
  layout->addLayout(buttonRow);
  // A fixed dialog frame: the arrangement decides the size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox* ParameterDialog::Box(std::string_view controlName) const {
  for (const BoxWidgets& w : boxes_) {
    if (w.definition->controlName == controlName) return w.box;
  }
  return nullptr;
}

QPushButton* ParameterDialog::Button(std::string_view controlName) const {
  for (QPushButton* button : buttons_) {
    if (button->objectName().toStdString() == controlName) return button;
  }
  return nullptr;
}

QString ParameterDialog::Text(std::string_view controlName) const {
  const QComboBox* box = Box(controlName);
  if (!box) {
    throw std::invalid_argument(definition_.className + " has no box " + std::string(controlName));
  }
  return box->currentText();
}

void ParameterDialog::SetText(std::string_view controlName, const QString& text) {
  QComboBox* box = Box(controlName);
  if (!box) {
    throw std::invalid_argument(definition_.className + " has no box " + std::string(controlName));
  }
  box->setEditText(text);
}

std::vector<QComboBox*> ParameterDialog::RangeBoxes(RangeFollow list) const {
  std::vector<QComboBox*> result;
  for (const BoxWidgets& w : boxes_) {
    if (list != RangeFollow::None && w.definition->follows == list) result.push_back(w.box);
  }
  return result;
}

std::vector<QLabel*> ParameterDialog::RangeUnitLabels() const {
  std::vector<QLabel*> result;
  for (const BoxWidgets& w : boxes_) {
    if (w.unit && w.definition->unitFollowsRange) result.push_back(w.unit);
  }
  return result;
}

void ParameterDialog::ApplyRanges() {
  if (applying_ || !applyRanges_) return;
  applying_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{applying_};
  applyRanges_();
}

void ParameterDialog::ShowHelp() {
  if (showHelp_) showHelp_();
}

void ParameterDialog::ApplyRangesAndClose() {
  ApplyRanges();
  hide();
}

}  // namespace semitest
