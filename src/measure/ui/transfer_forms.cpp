#include "measure/ui/transfer_forms.h"

#include "measure/core/transfer_dialogs.h"

namespace semitest {

TFETTransferForm::TFETTransferForm(QWidget* parent)
    : FamilyParameterDialog(PowerFetTransferDialogDefinition(), parent) {}

TSFETTransferForm::TSFETTransferForm(QWidget* parent)
    : FamilyParameterDialog(SmallFetTransferDialogDefinition(), parent) {}

TGummelForm::TGummelForm(QWidget* parent)
    : FamilyParameterDialog(GummelDialogDefinition(), parent) {}

}  // namespace semitest
