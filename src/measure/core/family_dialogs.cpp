// The transistor and the two FET parameter dialogs.
#include <string>
#include <utility>

#include "link/core/item_lists.h"
#include "measure/core/parameter_dialogs.h"

namespace semitest {
namespace {

// The panels of all three dialogs: the CH1 group, the CH2 group, and below
// them the wait with the preset buttons.
enum Panel { kCH1Panel = 0, kCH2Panel = 1, kBottomPanel = 2 };

struct BoxFields {
  std::string_view name;
  std::string label;
  std::string defaultText;
  std::vector<std::string> items;
  std::string unit;
  std::string hint;
  int panel;
  int column;
  int row;
  RangeFollow follows = RangeFollow::None;
  std::string unitName = {};
  std::string labelName = {};
  int tabOrder = -1;
};

ParameterBoxDefinition Box(BoxFields fields) {
  ParameterBoxDefinition box;
  box.controlName = std::string(fields.name);
  box.label = std::move(fields.label);
  box.defaultText = std::move(fields.defaultText);
  box.items = std::move(fields.items);
  box.unitText = std::move(fields.unit);
  box.unitControlName = std::move(fields.unitName);
  box.hint = std::move(fields.hint);
  box.follows = fields.follows;
  // A CH2 current is in mA or uA, as the CH2 range says.
  box.unitFollowsRange = fields.follows == RangeFollow::CH2;
  box.panel = fields.panel;
  box.column = fields.column;
  box.row = fields.row;
  box.labelControlName = std::move(fields.labelName);
  box.tabOrder = fields.tabOrder;
  return box;
}

PanelDefinition BottomPanel(int tabOrder = -1) {
  PanelDefinition panel;
  panel.controlName = "Panel2";
  panel.row = 1;
  panel.tabOrder = tabOrder;
  panel.buttonsCaption = "Instant Parameter Set";
  panel.buttonsCaptionControlName = "Label7";
  return panel;
}

PanelDefinition GroupPanel(std::string name, std::string title, TitleColour colour,
                           std::string hint, std::string titleName = {}, int tabOrder = -1) {
  PanelDefinition panel;
  panel.controlName = std::move(name);
  panel.title = std::move(title);
  panel.titleControlName = std::move(titleName);
  panel.titleColour = colour;
  panel.hint = std::move(hint);
  panel.tabOrder = tabOrder;
  return panel;
}

DialogDefinition MakeTransistorDialog() {
  namespace b = transistor_box;
  DialogDefinition d;
  d.className = "TTRForm";
  d.caption = "Transistor parameters";
  d.clientWidth = 490;
  d.clientHeight = 235;
  d.panels = {
      GroupPanel("Panel1", "Collector (CH1)", TitleColour::Red,
                 "コレクタ電圧の測定条件を設定します", "Label17", 3),
      GroupPanel("Panel3", "Base (CH2)", TitleColour::Blue, "ベース電流の測定条件を設定します",
                 "Label3", 0),
      BottomPanel(4),
  };
  d.boxes = {
      Box({b::kCollectorStart, "Start Voltage", "-0.5", items::SignedVoltages(), "V",
           "コレクタ側の測定開始電圧を設定します", kCH1Panel, 0, 0, RangeFollow::None, "Label15",
           "Label12", 1}),
      Box({b::kCollectorEnd, "End Voltage", "-2.0", items::SignedVoltages(), "V",
           "コレクタ側の測定終了電圧を設定します", kCH1Panel, 0, 1, RangeFollow::None, "Label16",
           "Label11", 0}),
      Box({b::kCollectorMaxCurrent, "Maximum current", "20", items::CH1CurrentsAtStart(), "mA",
           "コレクタ側電源の最大電流値を設定します。この値を超えると電源は定電流動作を行います",
           kCH1Panel, 1, 0, RangeFollow::CH1, "Label18", "Label13", 2}),
      Box({b::kCollectorPoints, "Points", "6", items::Points(), "",
           "コレクタ側の測定ポイント数を与えます。", kCH1Panel, 1, 1, RangeFollow::None, "",
           "Label14", 3}),
      Box({b::kBaseStart, "Start Current", "-0.0", items::SignedVoltages(), "mA",
           "ベース側の測定開始電流値を与えます", kCH2Panel, 0, 0, RangeFollow::CH2, "BStartILabel",
           "Label1", 1}),
      Box({b::kBaseEnd, "Stop Current", "-0.5", items::SignedVoltages(), "mA",
           "ベース側の測定終了電流値を与えます", kCH2Panel, 0, 1, RangeFollow::CH2, "BStopILabel",
           "Label2", 0}),
      Box({b::kBaseMaxVoltage, "Maximum Voltage", "-1.0", items::PositiveVoltages(), "V",
           "ベース側の電圧閾値を設定します。ベース側の電圧はこの設定された値を超えることはありませ"
           "ん。",
           kCH2Panel, 1, 0, RangeFollow::None, "Label9", "Label4", 2}),
      Box({b::kBasePoints, "Points", "20", items::Points(), "",
           "ベース側の測定ポイント数を与えます", kCH2Panel, 1, 1, RangeFollow::None, "", "Label10",
           3}),
      Box({b::kWait, "Meas wait time", "1.0", items::WaitSeconds(), "S",
           "ポイント毎の測定待ち時間を設定します。", kBottomPanel, 0, 0, RangeFollow::None,
           "Label6", "Label5", 0}),
  };
  d.buttons = {
      {"TRCloseButton", "Close", "トランジスタ測定のための設定画面を閉じます", -1, 1},
      {"Button1", "Help", "ヘルプファイルを表示します", -1, 2},
      {"Button2", "NPN", "NPN(2SCXXX, 2SDXXX)を測定するための初期値を与えます", kBottomPanel, 1},
      {"Button3", "PNP", "PNP(2SAXXX, 2SBXXX)を測定するための初期値を与えます", kBottomPanel, 2},
  };
  const auto preset = [](std::string button, std::vector<std::string> t) {
    return PresetDefinition{std::move(button),
                            15,
                            4,
                            {{std::string(b::kCollectorStart), t[0]},
                             {std::string(b::kCollectorEnd), t[1]},
                             {std::string(b::kCollectorMaxCurrent), t[2]},
                             {std::string(b::kCollectorPoints), t[3]},
                             {std::string(b::kBaseStart), t[4]},
                             {std::string(b::kBaseEnd), t[5]},
                             {std::string(b::kBaseMaxVoltage), t[6]},
                             {std::string(b::kBasePoints), t[7]}}};
  };
  d.presets = {
      preset("Button2", {"0.5", "3.0", "20.0", "6", "20", "100", "1.0", "5"}),
      preset("Button3", {"-0.5", "-3.0", "20.0", "6", "-20", "-100", "-1.0", "5"}),
  };
  return d;
}

// What differs between the two FET dialogs besides the channel roles.
struct FetTexts {
  std::string className, caption;
  std::string ch1Hint, ch2Hint;
  std::string drainStartHint, drainEndHint, drainLimitDefault, drainLimitHint, drainPointsHint;
  std::string gateStartHint, gateEndHint, gateLimitDefault, gateLimitHint, gatePointsHint;
  std::string waitHint, closeHint, helpHint, nHint, pHint;
};

// The drain on CH1 (the power FET) or on CH2 (the small FET); the gate on the
// other supply. Each supply's current box follows that supply's range list.
DialogDefinition MakeFetDialog(bool drainOnCH1, FetTexts t) {
  namespace b = fet_box;
  DialogDefinition d;
  d.className = std::move(t.className);
  d.caption = std::move(t.caption);
  const int drainPanel = drainOnCH1 ? kCH1Panel : kCH2Panel;
  const int gatePanel = drainOnCH1 ? kCH2Panel : kCH1Panel;
  const auto title = [](const char* what, int panel) {
    return std::string(what) + (panel == kCH1Panel ? " (CH1)" : " (CH2)");
  };
  // The drain title is red and the gate title blue, on either side.
  PanelDefinition ch1 = GroupPanel("Panel1", title(drainOnCH1 ? "Drain" : "Gate", kCH1Panel),
                                   drainOnCH1 ? TitleColour::Red : TitleColour::Blue, t.ch1Hint);
  PanelDefinition ch2 = GroupPanel("Panel3", title(drainOnCH1 ? "Gate" : "Drain", kCH2Panel),
                                   drainOnCH1 ? TitleColour::Blue : TitleColour::Red, t.ch2Hint);
  d.panels = {std::move(ch1), std::move(ch2), BottomPanel()};

  // The end-voltage caption is "End Voltage" on the left, "Stop Voltage" on the right.
  const auto endCaption = [](int panel) {
    return panel == kCH1Panel ? "End Voltage" : "Stop Voltage";
  };
  const auto currentBox = [](std::string_view name, std::string defaultText, std::string hint,
                             int panel) {
    const bool onCH1 = panel == kCH1Panel;
    return Box({name, "Maximum current", std::move(defaultText),
                onCH1 ? items::CH1CurrentsAtStart() : items::CH2CurrentsAtStart(), "mA",
                std::move(hint), panel, 1, 0, onCH1 ? RangeFollow::CH1 : RangeFollow::CH2,
                onCH1 ? "" : "GILabel"});
  };
  // Left group first, in the order start, end, current, points.
  std::vector<ParameterBoxDefinition> drain = {
      Box({b::kDrainStart, "Start Voltage", "0.5", items::SignedVoltages(), "V", t.drainStartHint,
           drainPanel, 0, 0}),
      Box({b::kDrainEnd, endCaption(drainPanel), "3.0", items::SignedVoltages(), "V",
           t.drainEndHint, drainPanel, 0, 1}),
      currentBox(b::kDrainMaxCurrent, t.drainLimitDefault, t.drainLimitHint, drainPanel),
      Box({b::kDrainPoints, "Points", "6", items::Points(), "", t.drainPointsHint, drainPanel, 1,
           1}),
  };
  std::vector<ParameterBoxDefinition> gate = {
      Box({b::kGateStart, "Start Voltage", "-2.5", items::SignedVoltages(), "V", t.gateStartHint,
           gatePanel, 0, 0}),
      Box({b::kGateEnd, endCaption(gatePanel), "0.0", items::SignedVoltages(), "V", t.gateEndHint,
           gatePanel, 0, 1}),
      currentBox(b::kGateMaxCurrent, t.gateLimitDefault, t.gateLimitHint, gatePanel),
      Box({b::kGatePoints, "Points", "6", items::Points(), "", t.gatePointsHint, gatePanel, 1, 1}),
  };
  d.boxes = drainOnCH1 ? std::move(drain) : std::move(gate);
  for (ParameterBoxDefinition& box : drainOnCH1 ? gate : drain) d.boxes.push_back(std::move(box));
  d.boxes.push_back(Box({b::kWait, "Meas wait time", "1.0", items::WaitSeconds(), "S", t.waitHint,
                         kBottomPanel, 0, 0}));

  d.buttons = {
      {"TRCloseButton", "Close", std::move(t.closeHint)},
      {"Button1", "Help", std::move(t.helpHint)},
      {"Button2", "N-ch FET", std::move(t.nHint), kBottomPanel},
      {"Button3", "P-ch FET", std::move(t.pHint), kBottomPanel},
  };
  const auto preset = [&](std::string button, std::vector<std::string> v) {
    return PresetDefinition{std::move(button),
                            15,
                            0,
                            {{std::string(b::kGateStart), v[0]},
                             {std::string(b::kGateEnd), v[1]},
                             {std::string(b::kGateMaxCurrent), t.gateLimitDefault},
                             {std::string(b::kGatePoints), "6"},
                             {std::string(b::kDrainStart), v[2]},
                             {std::string(b::kDrainEnd), v[3]},
                             {std::string(b::kDrainMaxCurrent), t.drainLimitDefault},
                             {std::string(b::kDrainPoints), "6"}}};
  };
  d.presets = {preset("Button2", {"-2.5", "-0.0", "0.5", "3.0"}),
               preset("Button3", {"2.5", "0.0", "-0.5", "-3.0"})};
  return d;
}

}  // namespace

const DialogDefinition& TransistorDialogDefinition() {
  static const DialogDefinition definition = MakeTransistorDialog();
  return definition;
}

const DialogDefinition& PowerFetDialogDefinition() {
  static const DialogDefinition definition = [] {
    DialogDefinition d =
        MakeFetDialog(true, {
                                .className = "TFETForm",
                                .caption = "Large Signal FET parameters",
                                .ch1Hint = "ドレイン側の測定条件を設定します",
                                .ch2Hint = "",
                                .drainStartHint = "ドレイン側の測定開始電圧を設定します",
                                .drainEndHint = "ドレイン側の測定終了電圧を与えます",
                                .drainLimitDefault = "20.0",
                                .drainLimitHint = "ドレイン側電源の最大電流を与えます。"
                                                  "この電流設定値を超えると定電流動作します",
                                .drainPointsHint = "ドレイン側の測定ポイント数を与えます",
                                .gateStartHint = "ゲート側電源の測定開始電圧を与えます。",
                                .gateEndHint = "ゲート側電源の測定終了電圧を与えます",
                                .gateLimitDefault = "2.0",
                                .gateLimitHint = "ゲート側電源の最大電流を与えます。"
                                                 "この電流設定値を超えると定電流動作します",
                                .gatePointsHint = "ゲート側の測定ポイント数を与えます",
                                .waitHint = "",
                                .closeHint = "大電流FETの設定画面を閉じます",
                                .helpHint = "ヘルプファイルを表示します",
                                .nHint = "NチャンネルFET(2SKXXX)を測定するための初期値を与えます",
                                .pHint = "PチャンネルFET(2SJXXX)を測定するための初期値を与えます",
                            });
    d.clientWidth = 492;
    d.clientHeight = 236;
    return d;
  }();
  return definition;
}

const DialogDefinition& SmallFetDialogDefinition() {
  static const DialogDefinition definition = [] {
    DialogDefinition d = MakeFetDialog(
        false,
        {
            .className = "TSFETForm",
            .caption = "Small Idss FET parameters",
            .ch1Hint = "ゲート電圧の設定を行います",
            .ch2Hint = "ドレイン電圧の設定を行います",
            .drainStartHint = "ドレインの測定開始電圧を与えます",
            .drainEndHint = "ドレインの測定終了電圧を与えます",
            .drainLimitDefault = "10.0",
            .drainLimitHint = "ドレインの最大電流を設定します。この値を超えると定電流動作します。",
            .drainPointsHint = "ドレインの測定ポイント数を設定します",
            .gateStartHint = "ゲート開始電圧を設定します",
            .gateEndHint = "ゲート終了電圧を設定します",
            .gateLimitDefault = "5.0",
            .gateLimitHint = "ゲートに流れる最大電流を設定します。この値を超えると定電流動作します",
            .gatePointsHint = "ゲートの測定ポイント数を設定します",
            .waitHint = "測定間隔を設定します",
            .closeHint = "小信号FET測定モードの設定画面を閉じます",
            .helpHint = "ヘルプを表示します",
            .nHint = "NチャンネルFET(2SKXXX)測定のための初期値を与えます",
            .pHint = "PチャンネルFET(2SJXXX)測定のための初期値を与えます",
        });
    // An ordinary sizeable window, 496 x 261 with its frame.
    d.clientWidth = 488;
    d.clientHeight = 234;
    d.sizeable = true;
    return d;
  }();
  return definition;
}

}  // namespace semitest
