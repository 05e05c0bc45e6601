#pragma once

#include <functional>

#include "measure/ui/parameter_dialog.h"

namespace semitest {

// The transistor and FET dialogs: "Close" (TRCloseButton) applies the range
// selection and hides the dialog, "Help" (Button1) opens the help, and the two
// preset buttons select their ranges in the Range Setting dialog, apply them
// and load their texts.
class FamilyParameterDialog : public ParameterDialog {
 public:
  FamilyParameterDialog(const DialogDefinition& definition, QWidget* parent);

  // Selects the given range indexes in the Range Setting dialog and applies
  // them (DACComboBoxChange); set by the main window.
  void SetRangePresetHandler(std::function<void(int ch1, int ch2)> handler) {
    selectRanges_ = std::move(handler);
  }

 private:
  void LoadPreset(const PresetDefinition& preset);

  std::function<void(int, int)> selectRanges_;
};

class TTRForm : public FamilyParameterDialog {
 public:
  explicit TTRForm(QWidget* parent = nullptr);
};

class TFETForm : public FamilyParameterDialog {
 public:
  explicit TFETForm(QWidget* parent = nullptr);
};

class TSFETForm : public FamilyParameterDialog {
 public:
  explicit TSFETForm(QWidget* parent = nullptr);
};

}  // namespace semitest
