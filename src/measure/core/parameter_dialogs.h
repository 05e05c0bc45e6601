#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "measure/core/sweep.h"

namespace semitest {

// Which range list a current box (and its unit label) follows when the range
// selection is applied.
enum class RangeFollow { None, CH1, CH2 };

// One editable combo box of a parameter dialog, with its label and unit.
struct ParameterBoxDefinition {
  std::string controlName;  // objectName of the combo box
  std::string label;
  std::string defaultText;
  std::vector<std::string> items;  // start-up item list
  std::string unitText;            // empty: no unit label
  std::string unitControlName;     // empty: the unit label has no name of its own
  std::string labelControlName;    // empty: the label has no name of its own
  std::string hint;
  RangeFollow follows = RangeFollow::None;
  bool unitFollowsRange = false;  // the unit label switches between "mA" and "uA"
  int column = 0;                 // layout guide: column and row in the dialog's panel
  int row = 0;
  int panel = 0;      // index into DialogDefinition::panels, when it has any
  int tabOrder = -1;  // within its panel; -1: in the order of creation
};

struct ButtonDefinition {
  std::string controlName;
  std::string caption;
  std::string hint;
  int panel = -1;  // -1: with the dialog's own buttons (Close, Help)
  int tabOrder = -1;
};

enum class TitleColour { WindowText, Red, Blue };

// A group of a dialog with several panels: a titled frame holding some boxes
// and buttons. Panels of row 0 stand side by side at the top; those of row 1
// below them, right of the dialog's own buttons.
struct PanelDefinition {
  std::string controlName;
  std::string title;  // empty: none
  std::string titleControlName;
  TitleColour titleColour = TitleColour::WindowText;
  std::string hint;
  int row = 0;
  int tabOrder = -1;           // among the panels and the dialog's own buttons
  std::string buttonsCaption;  // caption above the panel's buttons, if any
  std::string buttonsCaptionControlName;
};

// A button that loads typical values: it selects these range indexes in the
// Range Setting dialog, applies them, then sets the texts in this order.
struct PresetDefinition {
  std::string buttonName;
  int ch1Range = 0;
  int ch2Range = 0;
  std::vector<std::pair<std::string, std::string>> texts;  // box, text
};

// A parameter dialog described as data, shared by the windows and the
// headless runner so both start from the same boxes and texts.
struct DialogDefinition {
  std::string className;  // also the window's objectName
  std::string caption;
  int clientWidth = 0;  // layout guide in pixels at 96 dpi
  int clientHeight = 0;
  std::vector<ParameterBoxDefinition> boxes;
  std::vector<ButtonDefinition> buttons;
  std::vector<PanelDefinition> panels;  // empty: one untitled panel
  std::vector<PresetDefinition> presets;
  bool sizeable = false;  // an ordinary sizeable window instead of a fixed dialog frame

  // The box with that control name, or nullptr.
  const ParameterBoxDefinition* Box(std::string_view controlName) const;
  // Control names of the boxes, in dialog order.
  std::vector<std::string> BoxNames() const;
};

// Box names of the two diode dialogs, which share them.
namespace diode_box {
inline constexpr std::string_view kStart = "SDStartComboBox";
inline constexpr std::string_view kEnd = "SDEndComboBox";
inline constexpr std::string_view kPoints = "MptsComboBox";
inline constexpr std::string_view kMaxCurrent = "MaxIComboBox";
inline constexpr std::string_view kWait = "MeasTimeComboBox";
}  // namespace diode_box

const DialogDefinition& SmallDiodeDialogDefinition();  // TSDForm
const DialogDefinition& PowerDiodeDialogDefinition();  // TLDForm

// Box and label names of the diode auto-range dialog. Besides its settings it
// shows what probing found, one row per CH2 range, indexed here by range
// number n: Range 0 is the 4.2 uA range, Range 7 the 12.5 mA range.
namespace autorange_box {
// Its settings carry the diode dialogs' box names.
inline constexpr std::string_view kStart = diode_box::kStart;
inline constexpr std::string_view kEnd = diode_box::kEnd;
inline constexpr std::string_view kMaxCurrent = diode_box::kMaxCurrent;
inline constexpr std::string_view kPoints = diode_box::kPoints;
inline constexpr std::string_view kWait = diode_box::kWait;

inline constexpr int kRangeCount = 8;
// The start and stop voltage boxes of each range, and its label.
inline constexpr std::array<std::string_view, kRangeCount> kRangeStart = {
    "Memo15", "Memo14", "Memo13", "Memo12", "Memo11", "Memo10", "Memo9", "Memo8"};
inline constexpr std::array<std::string_view, kRangeCount> kRangeStop = {
    "Memo7", "Memo6", "Memo5", "Memo4", "Memo3", "Memo2", "Memo1", "Memo0"};
inline constexpr std::array<std::string_view, kRangeCount> kRangeLabel = {
    "R0Label", "R1Label", "R2Label", "R3Label", "R4Label", "R5Label", "R6Label", "R7Label"};
}  // namespace autorange_box

const DialogDefinition& AutoRangeDialogDefinition();  // TSDAutoForm
// Box names of the transistor dialog.
namespace transistor_box {
inline constexpr std::string_view kCollectorStart = "CStartComboBox";
inline constexpr std::string_view kCollectorEnd = "CEndComboBox";
inline constexpr std::string_view kCollectorMaxCurrent = "MaxIComboBox";
inline constexpr std::string_view kCollectorPoints = "CMptsComboBox";
inline constexpr std::string_view kBaseStart = "BStartComboBox";
inline constexpr std::string_view kBaseEnd = "BEndComboBox";
inline constexpr std::string_view kBaseMaxVoltage = "MaxVComboBox";
inline constexpr std::string_view kBasePoints = "BMptsComboBox";
inline constexpr std::string_view kWait = "MeasTimeComboBox";
}  // namespace transistor_box

// Box names of the two FET dialogs, which share them.
namespace fet_box {
inline constexpr std::string_view kGateStart = "GStartComboBox";
inline constexpr std::string_view kGateEnd = "GEndComboBox";
inline constexpr std::string_view kGateMaxCurrent = "MaxGIComboBox";
inline constexpr std::string_view kGatePoints = "GMptsComboBox";
inline constexpr std::string_view kDrainStart = "DStartComboBox";
inline constexpr std::string_view kDrainEnd = "DEndComboBox";
inline constexpr std::string_view kDrainMaxCurrent = "MaxDIComboBox";
inline constexpr std::string_view kDrainPoints = "DMptsComboBox";
inline constexpr std::string_view kWait = "MeasTimeComboBox";
}  // namespace fet_box

const DialogDefinition& TransistorDialogDefinition();  // TTRForm
const DialogDefinition& PowerFetDialogDefinition();    // TFETForm
const DialogDefinition& SmallFetDialogDefinition();    // TSFETForm

// The parameter dialog of a device type.
const DialogDefinition& DialogDefinitionFor(DeviceType type);

// The box whose sign tells an NPN from a PNP transistor (an N- from a
// P-channel FET): the collector or drain end voltage (the transfer curves:
// the held collector or first drain voltage). Empty for the diodes.
std::string_view PolarityEndBox(DeviceType type);

}  // namespace semitest
