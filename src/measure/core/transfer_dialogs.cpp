// The parameter dialogs of the transfer-curve measurements: a group per
// supply, the wait and two preset buttons below, as the FET dialogs are laid
// out.
#include "measure/core/transfer_dialogs.h"

#include <string>
#include <utility>
#include <vector>

#include "link/core/item_lists.h"

namespace semitest {
namespace {

enum Panel { kCH1Panel = 0, kCH2Panel = 1, kBottomPanel = 2 };

std::vector<std::string> HeldVoltageCounts() {
  std::vector<std::string> counts;
  for (int n = 1; n <= kMostHeldVoltages; ++n) counts.push_back(std::to_string(n));
  return counts;
}

// One box at `column`, `row` of `panel`; a current box follows the range list
// of the supply its panel stands for.
struct TransferBox {
  std::string_view name;
  const char* label;
  const char* defaultText;
  const char* hint;
  int panel;
  int column;
  int row;
  enum What { kVoltage, kCurrent, kPoints, kCount, kWait } what;
};

ParameterBoxDefinition MakeBox(const TransferBox& b) {
  ParameterBoxDefinition box;
  box.controlName = std::string(b.name);
  box.label = b.label;
  box.defaultText = b.defaultText;
  box.hint = b.hint;
  box.panel = b.panel;
  box.column = b.column;
  box.row = b.row;
  switch (b.what) {
    case TransferBox::kVoltage:
      box.items = items::SignedVoltages();
      box.unitText = std::string("V");
      break;
    case TransferBox::kCurrent:
      box.unitText = std::string("mA");
      if (b.panel == kCH1Panel) {
        box.items = items::CH1CurrentsAtStart();
        box.follows = RangeFollow::CH1;
      } else {
        box.items = items::CH2CurrentsAtStart();
        box.follows = RangeFollow::CH2;
        box.unitFollowsRange = true;
      }
      break;
    case TransferBox::kPoints:
      box.items = items::Points();
      break;
    case TransferBox::kCount:
      box.items = HeldVoltageCounts();
      break;
    case TransferBox::kWait:
      box.items = items::WaitSeconds();
      box.unitText = std::string("S");
      break;
  }
  return box;
}

PanelDefinition TitledPanel(std::string name, std::string title, TitleColour colour, int row) {
  PanelDefinition panel;
  panel.controlName = std::move(name);
  panel.title = std::move(title);
  panel.titleColour = colour;
  panel.row = row;
  return panel;
}

struct Preset {
  const char* button;
  const char* caption;
  const char* hint;
  int ch1Range;
  int ch2Range;
  std::vector<std::pair<std::string, std::string>> texts;
};

DialogDefinition MakeDialog(const char* className, const char* caption,
                            std::vector<PanelDefinition> panels,
                            const std::vector<TransferBox>& boxes, std::vector<Preset> presets) {
  DialogDefinition d;
  d.className = className;
  d.caption = caption;
  d.clientWidth = 492;
  d.clientHeight = 236;
  d.panels = std::move(panels);
  PanelDefinition bottom = TitledPanel("Panel2", "", TitleColour::WindowText, 1);
  bottom.buttonsCaption = "Instant Parameter Set";
  d.panels.push_back(std::move(bottom));
  for (const TransferBox& box : boxes) d.boxes.push_back(MakeBox(box));
  d.boxes.push_back(
      MakeBox({transfer_box::kWait, "Meas wait time", "0.5", "ポイント毎の測定待ち時間を設定します",
               kBottomPanel, 0, 0, TransferBox::kWait}));
  d.buttons = {{"TRCloseButton", "Close", "設定画面を閉じます"},
               {"Button1", "Help", "ヘルプファイルを表示します"}};
  for (Preset& preset : presets) {
    d.buttons.push_back({preset.button, preset.caption, preset.hint, kBottomPanel});
    d.presets.push_back({preset.button, preset.ch1Range, preset.ch2Range, std::move(preset.texts)});
  }
  return d;
}

// The drain held on one supply, the gate swept on the other.
DialogDefinition MakeFetTransferDialog(const char* className, const char* caption, bool drainOnCH1,
                                       const char* gateLimit, const char* drainLimit) {
  namespace b = transfer_box;
  const int drain = drainOnCH1 ? kCH1Panel : kCH2Panel;
  const int gate = drainOnCH1 ? kCH2Panel : kCH1Panel;
  const auto title = [](const char* what, int panel) {
    return std::string(what) + (panel == kCH1Panel ? " (CH1)" : " (CH2)");
  };
  std::vector<PanelDefinition> panels(2);
  panels[static_cast<std::size_t>(drain)] = TitledPanel(drain == kCH1Panel ? "Panel1" : "Panel3",
                                                        title("Drain", drain), TitleColour::Red, 0);
  panels[static_cast<std::size_t>(gate)] = TitledPanel(gate == kCH1Panel ? "Panel1" : "Panel3",
                                                       title("Gate", gate), TitleColour::Blue, 0);
  const std::vector<TransferBox> boxes = {
      {b::kGateStart, "Start Voltage", "-3.0", "ゲートの掃引開始電圧を設定します", gate, 0, 0,
       TransferBox::kVoltage},
      {b::kGateEnd, "Stop Voltage", "0.0", "ゲートの掃引終了電圧を設定します", gate, 0, 1,
       TransferBox::kVoltage},
      {b::kGateMaxCurrent, "Maximum current", gateLimit, "ゲート側電源の最大電流を設定します", gate,
       1, 0, TransferBox::kCurrent},
      {b::kGatePoints, "Points", "31", "ゲートの測定ポイント数を設定します", gate, 1, 1,
       TransferBox::kPoints},
      {b::kDrainFirst, "First Voltage", "5.0", "最初のドレイン電圧を設定します", drain, 0, 0,
       TransferBox::kVoltage},
      {b::kDrainLast, "Last Voltage", "5.0", "最後のドレイン電圧を設定します", drain, 0, 1,
       TransferBox::kVoltage},
      {b::kDrainMaxCurrent, "Maximum current", drainLimit, "ドレイン側電源の最大電流を設定します",
       drain, 1, 0, TransferBox::kCurrent},
      {b::kDrainCount, "Voltages", "1", "ドレイン電圧の数（1で最初の電圧のみ）を設定します", drain,
       1, 1, TransferBox::kCount},
  };
  // An N-channel depletion FET: the gate from -3 V up to 0, the drain at +5 V.
  const auto preset = [&](const char* button, const char* buttonCaption, const char* hint,
                          bool nChannel) {
    return Preset{button,
                  buttonCaption,
                  hint,
                  15,
                  0,
                  {{std::string(b::kGateStart), nChannel ? "-3.0" : "3.0"},
                   {std::string(b::kGateEnd), "0.0"},
                   {std::string(b::kGateMaxCurrent), gateLimit},
                   {std::string(b::kGatePoints), "31"},
                   {std::string(b::kDrainFirst), nChannel ? "5.0" : "-5.0"},
                   {std::string(b::kDrainLast), nChannel ? "5.0" : "-5.0"},
                   {std::string(b::kDrainCount), "1"},
                   {std::string(b::kDrainMaxCurrent), drainLimit}}};
  };
  return MakeDialog(className, caption, std::move(panels), boxes,
                    {preset("Button2", "N-ch FET", "NチャンネルFETの初期値を与えます", true),
                     preset("Button3", "P-ch FET", "PチャンネルFETの初期値を与えます", false)});
}

DialogDefinition MakeGummelDialog() {
  namespace b = gummel_box;
  std::vector<PanelDefinition> panels = {
      TitledPanel("Panel1", "Collector (CH1)", TitleColour::Red, 0),
      TitledPanel("Panel3", "Base (CH2)", TitleColour::Blue, 0),
  };
  const std::vector<TransferBox> boxes = {
      {b::kCollectorVoltage, "Voltage", "2.0", "コレクタ電圧（一定）を設定します", kCH1Panel, 0, 0,
       TransferBox::kVoltage},
      {b::kCollectorMaxCurrent, "Maximum current", "30.0", "コレクタ側電源の最大電流を設定します",
       kCH1Panel, 1, 0, TransferBox::kCurrent},
      {b::kBaseStart, "Start Voltage", "0.50", "ベース電圧の掃引開始値を設定します", kCH2Panel, 0,
       0, TransferBox::kVoltage},
      {b::kBaseEnd, "Stop Voltage", "0.72", "ベース電圧の掃引終了値を設定します", kCH2Panel, 0, 1,
       TransferBox::kVoltage},
      {b::kBaseMaxCurrent, "Maximum current", "1.0", "ベース側電源の最大電流を設定します",
       kCH2Panel, 1, 0, TransferBox::kCurrent},
      {b::kBasePoints, "Points", "23", "ベースの測定ポイント数を設定します", kCH2Panel, 1, 1,
       TransferBox::kPoints},
  };
  // CH1 on 31.25 mA, CH2 on 125 uA: Ic resolved to 15.6 uA, Ib to 62.5 nA.
  const auto preset = [](const char* button, const char* buttonCaption, const char* hint,
                         bool npn) {
    return Preset{button,
                  buttonCaption,
                  hint,
                  15,
                  4,
                  {{std::string(b::kCollectorVoltage), npn ? "2.0" : "-2.0"},
                   {std::string(b::kCollectorMaxCurrent), "30.0"},
                   {std::string(b::kBaseStart), npn ? "0.50" : "-0.50"},
                   {std::string(b::kBaseEnd), npn ? "0.72" : "-0.72"},
                   {std::string(b::kBaseMaxCurrent), "100"},
                   {std::string(b::kBasePoints), "23"}}};
  };
  return MakeDialog("TGummelForm", "Gummel plot parameters", std::move(panels), boxes,
                    {preset("Button2", "NPN", "NPNトランジスタの初期値を与えます", true),
                     preset("Button3", "PNP", "PNPトランジスタの初期値を与えます", false)});
}

}  // namespace

const DialogDefinition& PowerFetTransferDialogDefinition() {
  static const DialogDefinition definition = MakeFetTransferDialog(
      "TFETTransferForm", "Power FET transfer characteristics", true, "2.0", "25.0");
  return definition;
}

const DialogDefinition& SmallFetTransferDialogDefinition() {
  static const DialogDefinition definition = MakeFetTransferDialog(
      "TSFETTransferForm", "Small FET transfer characteristics", false, "5.0", "10.0");
  return definition;
}

const DialogDefinition& GummelDialogDefinition() {
  static const DialogDefinition definition = MakeGummelDialog();
  return definition;
}

}  // namespace semitest
