#include "link/core/range_application.h"

#include <exception>
#include <iterator>

#include "link/core/number_text.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

// One supply's block: record the selection, rebuild its lists, labels and
// maximum. A current text that is not a number is reported, but only after
// the change has completed: a range selected without its maximum would let
// the next START compute the current limit with the old range's.
void ApplyChannel(InstrumentState& state, const SupplyChannel& ch, int index, RangeView& view) {
  state.*ch.rangeSel = static_cast<uint8_t>(index);
  view.ClearLists(ch);
  const RangeListing range = ch.rangeListing(index);
  if (range.label != nullptr) view.SetLabels(ch, range.label, range.unit);
  std::exception_ptr failure;
  if (range.clampText != nullptr) {
    try {
      if (ParseFloatText(view.CurrentText(ch)) > range.maximum)
        view.SetCurrentText(ch, range.clampText);
    } catch (const ConversionError&) {
      failure = std::current_exception();
    }
  }
  state.*ch.maxCurrent = range.maximum;
  view.SetList(ch, BuildRangeList(range.step, range.maximum));
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void ApplyRangeSelection(InstrumentState& state, int ch1Index, int ch2Index, RangeView& view) {
  const int indexes[] = {ch1Index, ch2Index};
  for (std::size_t i = 0; i < std::size(kSupplies); ++i) {
    const SupplyChannel& ch = *kSupplies[i];
    if (static_cast<uint8_t>(indexes[i]) != state.*ch.rangeSel)
      ApplyChannel(state, ch, indexes[i], view);
  }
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
