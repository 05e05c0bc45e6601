#include "measure/ui/diode_forms.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace semitest {

DiodeParameterDialog::DiodeParameterDialog(const DialogDefinition& definition, QWidget* parent)
    : ParameterDialog(definition, parent) {
  connect(Button("SDCloseButton"), &QPushButton::clicked, this, [this] { ApplyRangesAndClose(); });
  connect(Button("Button1"), &QPushButton::clicked, this, [this] { ShowHelp(); });
}

TSDForm::TSDForm(QWidget* parent) : DiodeParameterDialog(SmallDiodeDialogDefinition(), parent) {}

QComboBox* TSDForm::CH2CurrentBox() const {
  return Box("MaxIComboBox");
}

QLabel* TSDForm::CH2UnitLabel() const {
  return RangeUnitLabels().front();
}

TLDForm::TLDForm(QWidget* parent) : DiodeParameterDialog(PowerDiodeDialogDefinition(), parent) {}

QComboBox* TLDForm::CH1CurrentBox() const {
  return Box("MaxIComboBox");
}

}  // namespace semitest
