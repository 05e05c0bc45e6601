#include "measure/ui/family_forms.h"

#include <QPushButton>

namespace semitest {

FamilyParameterDialog::FamilyParameterDialog(const DialogDefinition& definition, QWidget* parent)
    : ParameterDialog(definition, parent) {
  connect(Button("TRCloseButton"), &QPushButton::clicked, this, [this] { ApplyRangesAndClose(); });
  connect(Button("Button1"), &QPushButton::clicked, this, [this] { ShowHelp(); });
  for (const PresetDefinition& preset : definition.presets) {
    connect(Button(preset.buttonName), &QPushButton::clicked, this,
            [this, &preset] { LoadPreset(preset); });
  }
}

void FamilyParameterDialog::LoadPreset(const PresetDefinition& preset) {
  if (selectRanges_) selectRanges_(preset.ch1Range, preset.ch2Range);
  for (const auto& [box, text] : preset.texts) SetText(box, QString::fromStdString(text));
}

TTRForm::TTRForm(QWidget* parent) : FamilyParameterDialog(TransistorDialogDefinition(), parent) {}

TFETForm::TFETForm(QWidget* parent) : FamilyParameterDialog(PowerFetDialogDefinition(), parent) {}

TSFETForm::TSFETForm(QWidget* parent) : FamilyParameterDialog(SmallFetDialogDefinition(), parent) {}

}  // namespace semitest
