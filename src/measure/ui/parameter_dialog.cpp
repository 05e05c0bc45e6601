#include "measure/ui/parameter_dialog.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "measure/ui/drop_down_combo_box.h"
#include "measure/ui/sweep_options_group.h"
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

  if (definition.panels.empty()) {
    BuildSinglePanel();
  } else {
    BuildPanels();
  }
}

void ParameterDialog::AddBox(const ParameterBoxDefinition& boxDefinition, QWidget* panel,
                             QGridLayout* grid) {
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
  QLabel probe;
  probe.setFont(UnitFont(font()));
  int unitWidth = 22;
  for (const QString& text :
       {QStringLiteral("mA"), QStringLiteral("uA"), Q(boxDefinition.unitText)}) {
    probe.setText(text);
    unitWidth = std::max(unitWidth, probe.sizeHint().width());
  }
  cell->setColumnMinimumWidth(1, unitWidth);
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

QPushButton* ParameterDialog::AddButton(const ButtonDefinition& buttonDefinition, QWidget* parent) {
  auto* button = new QPushButton(Q(buttonDefinition.caption), parent);
  button->setObjectName(Q(buttonDefinition.controlName));
  button->setToolTip(Q(buttonDefinition.hint));
  button->setAutoDefault(false);
  buttons_.push_back(button);
  return button;
}

void ParameterDialog::BuildSinglePanel() {
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(panel);
  grid->setHorizontalSpacing(12);
  for (const ParameterBoxDefinition& boxDefinition : definition_.boxes)
    AddBox(boxDefinition, panel, grid);

  auto* buttonRow = new QHBoxLayout;
  for (const ButtonDefinition& buttonDefinition : definition_.buttons) {
    QPushButton* button = AddButton(buttonDefinition, this);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    buttonRow->addWidget(button);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(panel);
  layout->addLayout(buttonRow);
  // A fixed dialog frame: the arrangement decides the size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ParameterDialog::BuildPanels() {
  const DialogDefinition& d = definition_;
  // Tab order: containers (panels and the dialog's own buttons) by their
  // order, the controls of a panel by theirs; -1 keeps the order of creation.
  struct TabStop {
    int container;
    int item;
    QWidget* widget;
  };
  std::vector<TabStop> tabStops;
  const auto order = [](int given, std::size_t created) {
    return given >= 0 ? given : 1000 + static_cast<int>(created);
  };

  auto* top = new QHBoxLayout;
  auto* bottom = new QHBoxLayout;
  auto* ownButtons = new QVBoxLayout;
  bottom->addLayout(ownButtons);

  for (std::size_t p = 0; p < d.panels.size(); ++p) {
    const PanelDefinition& panelDefinition = d.panels[p];
    auto* panel = new QFrame(this);
    panel->setObjectName(Q(panelDefinition.controlName));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setToolTip(Q(panelDefinition.hint));
    auto* column = new QVBoxLayout(panel);
    if (!panelDefinition.title.empty()) {
      auto* title = new QLabel(Q(panelDefinition.title), panel);
      title->setObjectName(Q(panelDefinition.titleControlName));
      title->setFont(UnitFont(font()));
      if (panelDefinition.titleColour != TitleColour::WindowText) {
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText,
                         panelDefinition.titleColour == TitleColour::Red ? Qt::red : Qt::blue);
        title->setPalette(palette);
      }
      column->addWidget(title);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    column->addLayout(grid);
    const int container = order(panelDefinition.tabOrder, p);
    int lastColumn = 0;
    for (std::size_t b = 0; b < d.boxes.size(); ++b) {
      const ParameterBoxDefinition& boxDefinition = d.boxes[b];
      if (boxDefinition.panel != static_cast<int>(p)) continue;
      AddBox(boxDefinition, panel, grid);
      lastColumn = std::max(lastColumn, boxDefinition.column);
      tabStops.push_back({container, order(boxDefinition.tabOrder, b), boxes_.back().box});
    }
    // The panel's buttons, under their caption, right of its boxes.
    QHBoxLayout* buttonRow = nullptr;
    for (std::size_t b = 0; b < d.buttons.size(); ++b) {
      const ButtonDefinition& buttonDefinition = d.buttons[b];
      if (buttonDefinition.panel != static_cast<int>(p)) continue;
      if (!buttonRow) {
        auto* buttonColumn = new QVBoxLayout;
        auto* caption = new QLabel(Q(panelDefinition.buttonsCaption), panel);
        caption->setObjectName(Q(panelDefinition.buttonsCaptionControlName));
        buttonColumn->addWidget(caption);
        buttonRow = new QHBoxLayout;
        buttonColumn->addLayout(buttonRow);
        buttonColumn->addStretch();
        grid->addLayout(buttonColumn, 0, lastColumn + 1, 2, 1, Qt::AlignTop | Qt::AlignLeft);
      }
      QPushButton* button = AddButton(buttonDefinition, panel);
      button->setMinimumSize(73, 25);
      buttonRow->addWidget(button);
      tabStops.push_back({container, order(buttonDefinition.tabOrder, d.boxes.size() + b), button});
    }
    (panelDefinition.row == 0 ? top : bottom)->addWidget(panel);
  }
  for (std::size_t b = 0; b < d.buttons.size(); ++b) {
    const ButtonDefinition& buttonDefinition = d.buttons[b];
    if (buttonDefinition.panel >= 0) continue;
    QPushButton* button = AddButton(buttonDefinition, this);
    button->setMinimumSize(kButtonWidth, kButtonHeight);
    ownButtons->addWidget(button);
    tabStops.push_back({order(buttonDefinition.tabOrder, d.panels.size() + b), 0, button});
  }
  ownButtons->addStretch();

  std::stable_sort(tabStops.begin(), tabStops.end(), [](const TabStop& a, const TabStop& b) {
    return a.container != b.container ? a.container < b.container : a.item < b.item;
  });
  for (std::size_t i = 1; i < tabStops.size(); ++i)
    setTabOrder(tabStops[i - 1].widget, tabStops[i].widget);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(top);
  layout->addLayout(bottom);
  if (d.sizeable) {
    resize(std::max(d.clientWidth, sizeHint().width()),
           std::max(d.clientHeight, sizeHint().height()));
  } else {
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }
}

void ParameterDialog::AddSweepOptions(bool logSteps) {
  if (sweepOptions_ != nullptr) return;
  sweepOptions_ = new SweepOptionsGroup(logSteps, this);
  if (auto* column = qobject_cast<QVBoxLayout*>(layout())) column->addWidget(sweepOptions_);
}

SweepOptions ParameterDialog::CurrentSweepOptions() const {
  return sweepOptions_ != nullptr ? sweepOptions_->Options() : SweepOptions{};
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
