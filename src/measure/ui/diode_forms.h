#pragma once

#include "measure/ui/parameter_dialog.h"

namespace semitest {

// The two plain diode dialogs. "Close" applies the range selection and hides
// the dialog; the window's close box only hides it; "Help" opens the help.
class DiodeParameterDialog : public ParameterDialog {
 public:
  DiodeParameterDialog(const DialogDefinition& definition, QWidget* parent);
};

// Small-signal diode on CH2: its current box and unit follow the CH2 range.
class TSDForm : public DiodeParameterDialog {
 public:
  explicit TSDForm(QWidget* parent = nullptr);
};

// Power diode on CH1: its current box follows the CH1 range; the unit stays mA.
class TLDForm : public DiodeParameterDialog {
 public:
  explicit TLDForm(QWidget* parent = nullptr);
};

}  // namespace semitest
