#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_options.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace semitest {

class DropDownComboBox;
class SweepOptionsGroup;

// A modeless parameter dialog built from its DialogDefinition: a panel of labelled
// editable combo boxes with unit labels, and a row of buttons. Every control's
// objectName is its control name and its tool tip its hint.
//
// The boxes that follow a range list apply the range selection (the main
// window's DACComboBoxChange, set with SetRangeApplier) when the user edits
// their text, opens their list or picks an item, so the list shown belongs to
// the range in force. The handlers given here run inside Qt event handlers and
// must not throw: the main window wraps them in RunGuarded.
class ParameterDialog : public QDialog {
 public:
  ParameterDialog(const DialogDefinition& definition, QWidget* parent);

  const DialogDefinition& Definition() const { return definition_; }

  void SetRangeApplier(std::function<void()> applier) { applyRanges_ = std::move(applier); }
  void SetHelpHandler(std::function<void()> handler) { showHelp_ = std::move(handler); }

  // Text of a box by control name; throws std::invalid_argument for a name
  // the dialog does not have.
  QString Text(std::string_view controlName) const;
  void SetText(std::string_view controlName, const QString& text);

  QComboBox* Box(std::string_view controlName) const;
  QPushButton* Button(std::string_view controlName) const;

  // Adds the closed "Sweep options" group below the dialog's controls, with
  // log steps when the sweep takes them.
  void AddSweepOptions(bool logSteps);
  // The options set in that group; all off for a dialog without one.
  SweepOptions CurrentSweepOptions() const;
  SweepOptionsGroup* SweepOptionsControls() const { return sweepOptions_; }

  // The boxes whose items follow the CH1 or the CH2 range list, and the unit
  // labels that follow the CH2 range's unit.
  std::vector<QComboBox*> RangeBoxes(RangeFollow list) const;
  std::vector<QLabel*> RangeUnitLabels() const;

 protected:
  void ApplyRanges();
  void ShowHelp();
  // Apply the range selection, then hide (the Close button).
  void ApplyRangesAndClose();

 private:
  // The diode dialogs: one untitled panel of boxes over a row of buttons.
  void BuildSinglePanel();
  // Titled panels side by side, the dialog's own buttons stacked bottom left.
  void BuildPanels();
  void AddBox(const ParameterBoxDefinition& definition, QWidget* panel, QGridLayout* grid);
  QPushButton* AddButton(const ButtonDefinition& definition, QWidget* parent);

  struct BoxWidgets {
    const ParameterBoxDefinition* definition;
    DropDownComboBox* box;
    QLabel* unit;  // nullptr when the box has no unit label
  };

  const DialogDefinition& definition_;
  std::vector<BoxWidgets> boxes_;
  std::vector<QPushButton*> buttons_;
  std::function<void()> applyRanges_;
  std::function<void()> showHelp_;
  bool applying_ = false;
  SweepOptionsGroup* sweepOptions_ = nullptr;
};

}  // namespace semitest
