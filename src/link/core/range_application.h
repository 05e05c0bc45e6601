#pragma once

#include <string>
#include <vector>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/supply_channel.h"

namespace semitest {

// What DACComboBoxChange touches in the windows, per supply. The main window
// implements it over every registered range-following combo box and label;
// the headless runner keeps a plain record.
class RangeView {
 public:
  virtual ~RangeView() = default;
  virtual void ClearLists(const SupplyChannel& channel) = 0;
  // The range label and the unit labels (CH1 has none).
  virtual void SetLabels(const SupplyChannel& channel, const std::string& label,
                         const std::string& unit) = 0;
  // The main window's current box (read only where the text is clamped).
  virtual std::string CurrentText(const SupplyChannel& channel) = 0;
  virtual void SetCurrentText(const SupplyChannel& channel, const std::string& text) = 0;
  virtual void SetList(const SupplyChannel& channel, const std::vector<std::string>& items) = 0;
};

// DACComboBoxChange: brings CH1RangeSel/CH2RangeSel, the maximums, labels and
// lists in line with the dialog's selections. Each channel's block runs only
// when its selection differs from the one last applied. When the CH2 current
// text is not a number the CH2 change still completes (maximum, labels,
// lists; the text is kept) and ConversionError is thrown afterwards.
void ApplyRangeSelection(InstrumentState& state, int ch1Index, int ch2Index, RangeView& view);

// RangeDataSet: records the selections as sent, encodes them into the word,
// writes it with PortDataSet and returns it.
uint16_t RangeDataSet(Controller& controller, InstrumentState& state, int32_t handle, int32_t wait,
                      uint16_t portWord, int ch1Index, int ch2Index);

}  // namespace semitest
