#pragma once

#include "measure/ui/family_forms.h"

namespace semitest {

// The transfer-curve dialogs, built and wired like the FET dialogs: Close,
// Help and two presets that select their ranges and load typical values.
class TFETTransferForm : public FamilyParameterDialog {
 public:
  explicit TFETTransferForm(QWidget* parent = nullptr);
};

class TSFETTransferForm : public FamilyParameterDialog {
 public:
  explicit TSFETTransferForm(QWidget* parent = nullptr);
};

class TGummelForm : public FamilyParameterDialog {
 public:
  explicit TGummelForm(QWidget* parent = nullptr);
};

}  // namespace semitest
