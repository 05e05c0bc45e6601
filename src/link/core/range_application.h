#pragma once

#include <string>
#include <vector>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"

namespace semitest {

// What DACComboBoxChange touches in the windows. The main window implements it
// over every registered range-following combo box and unit label; the headless
// runner keeps a plain record.
class RangeView {
 public:
  virtual ~RangeView() = default;
  virtual void ClearCH1Lists() = 0;
  virtual void SetCH1Label(const std::string& label) = 0;
  virtual void SetCH1List(const std::vector<std::string>& items) = 0;
  virtual void ClearCH2Lists() = 0;
  virtual void SetCH2Labels(const std::string& label, const std::string& unit) = 0;
  virtual std::string CH2CurrentText() = 0;  // DACDComboBox
  virtual void SetCH2CurrentText(const std::string& text) = 0;
  virtual void SetCH2List(const std::vector<std::string>& items) = 0;
};

// DACComboBoxChange: brings CH1RangeSel/CH2RangeSel, the maximums, labels and
// lists in line with the dialog's selections. Each channel's block runs only
// when its selection differs from the one last applied. Throws ConversionError
// when the CH2 current text is not a number (the CH2 lists then stay empty).
void ApplyRangeSelection(InstrumentState& state, int ch1Index, int ch2Index, RangeView& view);

// RangeDataSet: records the selections as sent, encodes them into the word,
// writes it with PortDataSet and returns it.
uint16_t RangeDataSet(Controller& controller, InstrumentState& state, int32_t handle, int32_t wait,
                      uint16_t portWord, int ch1Index, int ch2Index);

}  // namespace semitest
