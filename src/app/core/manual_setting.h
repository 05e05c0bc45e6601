#pragma once

#include <string>

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/supply_channel.h"

namespace semitest {

enum class ManualField { CH1Volt, CH1Current, CH2Volt, CH2Current };

// The voltage and current boxes of a supply's panel.
ManualField VoltField(const SupplyChannel& channel);
ManualField CurrentField(const SupplyChannel& channel);

// What Manual SET reads from and writes to the main window.
class ManualSetView {
 public:
  virtual ~ManualSetView() = default;
  // Runs DACComboBoxChange; throws ConversionError when it fails.
  virtual void DACComboBoxChange() = 0;
  // The Range Setting dialog's selection for a supply.
  virtual int RangeIndex(const SupplyChannel& channel) = 0;
  // A supply's polarity check box: checked = negative.
  virtual bool Negative(const SupplyChannel& channel) = 0;
  virtual std::string FieldText(ManualField field) = 0;
  virtual void SetFieldText(ManualField field, const std::string& text) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

// Manual SET: pending polarities, a changed range, then the four DA outputs
// (CH1 voltage, CH1 current, CH2 voltage, CH2 current), threading PortData.
// A current above its full scale is replaced by 0 with a message. Throws
// ConversionError when a text is not a number; the DA outputs are then
// untouched. Any other failure (the controller's) writes both voltage DACs to
// 0 where the controller still answers, then travels on.
void ManualSet(Controller& controller, InstrumentState& state, ManualSetView& view);

}  // namespace semitest
