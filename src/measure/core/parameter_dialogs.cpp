#include "measure/core/parameter_dialogs.h"

#include <utility>

#include "link/core/item_lists.h"
#include "measure/core/transfer_dialogs.h"

namespace semitest {

const ParameterBoxDefinition* DialogDefinition::Box(std::string_view controlName) const {
  for (const ParameterBoxDefinition& box : boxes) {
    if (box.controlName == controlName) return &box;
  }
  return nullptr;
}

std::vector<std::string> DialogDefinition::BoxNames() const {
  std::vector<std::string> names;
  names.reserve(boxes.size());
  for (const ParameterBoxDefinition& box : boxes) names.push_back(box.controlName);
  return names;
}

namespace {

// The two diode dialogs share their layout, labels and buttons; only the
// defaults, the current box and some hints differ.
struct DiodeDialogDifferences {
  std::string className;
  std::string caption;
  int clientWidth;
  int clientHeight;
  std::string endDefault;
  std::string currentDefault;
  std::vector<std::string> currentItems;
  std::string currentHint;
  RangeFollow currentFollows;
  std::string currentUnitName;
  bool currentUnitFollowsRange;
  std::string waitDefault;
  std::string waitHint;
  std::string closeHint;
};

DialogDefinition DiodeDialog(DiodeDialogDifferences d) {
  DialogDefinition definition;
  definition.className = std::move(d.className);
  definition.caption = std::move(d.caption);
  definition.clientWidth = d.clientWidth;
  definition.clientHeight = d.clientHeight;

  ParameterBoxDefinition start;
  start.controlName = diode_box::kStart;
  start.label = "Start Voltage";
  start.defaultText = "0.0";
  start.items = items::SignedVoltages();
  start.unitText = "V";
  start.hint = "測定開始電圧を設定します";
  start.column = 0;
  start.row = 0;

  ParameterBoxDefinition end = start;
  end.controlName = diode_box::kEnd;
  end.label = "End Voltage";
  end.defaultText = std::move(d.endDefault);
  end.hint = "測定終了電圧を設定します";
  end.row = 1;

  ParameterBoxDefinition points;
  points.controlName = diode_box::kPoints;
  points.label = "Points";
  points.defaultText = "20";
  points.items = items::Points();
  points.hint = "測定ポイント数を設定します";
  points.column = 0;
  points.row = 2;

  ParameterBoxDefinition current;
  current.controlName = diode_box::kMaxCurrent;
  current.label = "Maximum current";
  current.defaultText = std::move(d.currentDefault);
  current.items = std::move(d.currentItems);
  current.unitText = "mA";
  current.unitControlName = std::move(d.currentUnitName);
  current.hint = std::move(d.currentHint);
  current.follows = d.currentFollows;
  current.unitFollowsRange = d.currentUnitFollowsRange;
  current.column = 1;
  current.row = 0;

  ParameterBoxDefinition wait;
  wait.controlName = diode_box::kWait;
  wait.label = "Meas wait time";
  wait.defaultText = std::move(d.waitDefault);
  wait.items = items::WaitSeconds();
  wait.unitText = "S";
  wait.hint = std::move(d.waitHint);
  wait.column = 1;
  wait.row = 1;

  definition.boxes = {std::move(start), std::move(end), std::move(points), std::move(current),
                      std::move(wait)};
  definition.buttons = {{"SDCloseButton", "Close", std::move(d.closeHint)},
                        {"Button1", "Help", "ヘルプファイルを表示します"}};
  return definition;
}

}  // namespace

const DialogDefinition& SmallDiodeDialogDefinition() {
  static const DialogDefinition definition = DiodeDialog({
      .className = "TSDForm",
      .caption = "Diode parameters ( CH2 )",
      .clientWidth = 253,
      .clientHeight = 208,
      .endDefault = "1.0",
      .currentDefault = "2.0",
      .currentItems = items::CH2CurrentsAtStart(),
      .currentHint = "最大電流を設定します。電流がこの値を超えると電源は定電流動作します。",
      .currentFollows = RangeFollow::CH2,
      .currentUnitName = "SDILabel",
      .currentUnitFollowsRange = true,
      .waitDefault = "0.5",
      .waitHint = "測定ポイント毎の待ち時間を設定します",
      .closeHint = "小信号ダイオード測定の設定画面を終了します",
  });
  return definition;
}

const DialogDefinition& PowerDiodeDialogDefinition() {
  static const DialogDefinition definition = DiodeDialog({
      .className = "TLDForm",
      .caption = "Diode parameters (0-500mA)",
      .clientWidth = 250,
      .clientHeight = 210,
      .endDefault = "2.0",
      .currentDefault = "100",
      .currentItems = items::CH1CurrentsAtStart(),
      .currentHint = "最大電流値を設定します。流れる電流がこの値を超えると電源は定電流動作します。",
      .currentFollows = RangeFollow::CH1,
      .currentUnitName = "",
      .currentUnitFollowsRange = false,  // CH1 currents are always in mA
      .waitDefault = "1.0",
      .waitHint = "ポイント毎の測定待ち時間を設定します",
      .closeHint = "大電流ダイオード測定の設定画面を閉じます",
  });
  return definition;
}

const DialogDefinition& AutoRangeDialogDefinition() {
  static const DialogDefinition definition = [] {
    DialogDefinition d;
    d.className = "TSDAutoForm";
    d.caption = "SDAutoForm";
    d.clientWidth = 473;
    d.clientHeight = 234;

    ParameterBoxDefinition start;
    start.controlName = autorange_box::kStart;
    start.label = "Start Voltage";
    start.labelControlName = "Label1";
    start.defaultText = "0.0";
    start.items = items::PositiveVoltages();
    start.unitText = "V";
    start.unitControlName = "Label7";
    start.hint = "開始電圧を入力します";
    start.column = 0;
    start.row = 0;

    ParameterBoxDefinition end = start;
    end.controlName = autorange_box::kEnd;
    end.label = "End Voltage";
    end.labelControlName = "Label2";
    end.unitControlName = "Label8";
    end.defaultText = "1.0";
    end.hint = "終了電圧を入力します";
    end.row = 1;

    ParameterBoxDefinition points;
    points.controlName = autorange_box::kPoints;
    points.label = "Points/Range";
    points.labelControlName = "Label3";
    points.defaultText = "20";
    points.items = items::Points();
    points.hint = "１レンジあたりの測定ポイント数を入力します";
    points.column = 0;
    points.row = 2;

    // Used only while probing, always in mA whatever range is selected.
    ParameterBoxDefinition current;
    current.controlName = autorange_box::kMaxCurrent;
    current.label = "Maximum current";
    current.labelControlName = "Label4";
    current.defaultText = "12.5";
    current.items = items::AutoRangeCurrents();
    current.unitText = "mA";
    current.unitControlName = "SDILabel";
    current.hint = "最大電流を設定します。この値を超えると電源は定電流動作します";
    current.column = 1;
    current.row = 0;

    ParameterBoxDefinition wait;
    wait.controlName = autorange_box::kWait;
    wait.label = "Meas wait time";
    wait.labelControlName = "Label5";
    wait.defaultText = "0.5";
    wait.items = items::WaitSeconds();
    wait.unitText = "S";
    wait.unitControlName = "Label6";
    wait.hint = "各測定点毎の待ち時間を入力します";
    wait.column = 1;
    wait.row = 1;

    d.boxes = {std::move(start), std::move(end), std::move(points), std::move(current),
               std::move(wait)};
    d.buttons = {{"SDCloseButton", "Close", "設定画面を閉じます"},
                 {"Button1", "Help", "このソフトについての説明です"}};
    return d;
  }();
  return definition;
}

const DialogDefinition& DialogDefinitionFor(DeviceType type) {
  switch (type) {
    case DeviceType::SmallDiode:
      return SmallDiodeDialogDefinition();
    case DeviceType::DiodeAutoRange:
      return AutoRangeDialogDefinition();
    case DeviceType::PowerDiode:
      return PowerDiodeDialogDefinition();
    case DeviceType::Transistor:
      return TransistorDialogDefinition();
    case DeviceType::PowerFet:
      return PowerFetDialogDefinition();
    case DeviceType::SmallFet:
      return SmallFetDialogDefinition();
    case DeviceType::PowerFetTransfer:
      return PowerFetTransferDialogDefinition();
    case DeviceType::SmallFetTransfer:
      return SmallFetTransferDialogDefinition();
    case DeviceType::Gummel:
      return GummelDialogDefinition();
  }
  return SmallDiodeDialogDefinition();  // not a device type: unreachable
}

std::string_view PolarityEndBox(DeviceType type) {
  switch (type) {
    case DeviceType::Transistor:
      return transistor_box::kCollectorEnd;
    case DeviceType::PowerFet:
    case DeviceType::SmallFet:
      return fet_box::kDrainEnd;
    case DeviceType::PowerFetTransfer:
    case DeviceType::SmallFetTransfer:
      return transfer_box::kDrainFirst;
    case DeviceType::Gummel:
      return gummel_box::kCollectorVoltage;
    default:
      return {};
  }
}

}  // namespace semitest
