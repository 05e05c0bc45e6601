#include "link/core/range_application.h"

#include "link/core/number_text.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

// Steps and maximums used when a selection lies outside the tables.
constexpr double kCH1FallbackStep = 1.0;
constexpr double kCH1FallbackMaximum = 500.0;
constexpr double kCH2FallbackStep = 0.05;
constexpr double kCH2FallbackMaximum = 12.5;
constexpr const char* kCH2FallbackClampText = "12.50";

void ApplyCH1(InstrumentState& state, int index, RangeView& view) {
  state.CH1RangeSel = static_cast<uint8_t>(index);
  view.ClearCH1Lists();
  double step = kCH1FallbackStep;
  double maximum = kCH1FallbackMaximum;
  if (index >= 0 && index < kCH1RangeCount) {
    const CH1RangeInfo& range = kCH1Ranges[index];
    step = range.listStep;
    maximum = range.maximum;
    view.SetCH1Label(range.label);
  }
  state.CH1MaxCurrent = maximum;
  view.SetCH1List(BuildRangeList(step, maximum));
}

void ApplyCH2(InstrumentState& state, int index, RangeView& view) {
  state.CH2RangeSel = static_cast<uint8_t>(index);
  view.ClearCH2Lists();
  double step = kCH2FallbackStep;
  double maximum = kCH2FallbackMaximum;
  const char* clampText = kCH2FallbackClampText;
  if (index >= 0 && index < kCH2RangeCount) {
    const CH2RangeInfo& range = kCH2Ranges[index];
    step = range.listStep;
    maximum = range.maximum;
    clampText = range.clampText;
    view.SetCH2Labels(range.label, range.unit);
  }
  // Throws ConversionError for a text that is not a number; the block then
  // ends here with the lists empty and the old maximum kept.
  if (ParseFloatText(view.CH2CurrentText()) > maximum) view.SetCH2CurrentText(clampText);
  state.CH2MaxCurrent = maximum;
  view.SetCH2List(BuildRangeList(step, maximum));
}

}  // namespace

void ApplyRangeSelection(InstrumentState& state, int ch1Index, int ch2Index, RangeView& view) {
  if (static_cast<uint8_t>(ch1Index) != state.CH1RangeSel) ApplyCH1(state, ch1Index, view);
  if (static_cast<uint8_t>(ch2Index) != state.CH2RangeSel) ApplyCH2(state, ch2Index, view);
}

uint16_t RangeDataSet(Controller& controller, InstrumentState& state, int32_t handle, int32_t wait,
                      uint16_t portWord, int ch1Index, int ch2Index) {
  state.CH1RangeSent = static_cast<uint8_t>(ch1Index);
  state.CH2RangeSent = static_cast<uint8_t>(ch2Index);
  const uint16_t word = EncodeRanges(portWord, ch1Index, ch2Index);
  controller.PortDataSet(handle, wait, word);
  return word;
}

}  // namespace semitest
