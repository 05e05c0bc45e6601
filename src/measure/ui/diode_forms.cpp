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

TLDForm::TLDForm(QWidget* parent) : DiodeParameterDialog(PowerDiodeDialogDefinition(), parent) {}

}  // namespace semitest
