#include "app/core/manual_setting.h"

#include <iterator>

#include "app/core/app_messages.h"
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"

namespace semitest {
namespace {

// Steps 8 and 11: an over-range current becomes 0, also in its text box.
long double CheckedCurrent(long double current, long double fullScale, ManualField field,
                           ManualSetView& view) {
  if (current <= fullScale) return current;
  view.ShowMessage(Message(MessageId::CurrentAboveFullScale));
  view.SetFieldText(field, "0.00");
  return 0;
}

}  // namespace

ManualField VoltField(const SupplyChannel& channel) {
  return channel.number == kCH1.number ? ManualField::CH1Volt : ManualField::CH2Volt;
}

ManualField CurrentField(const SupplyChannel& channel) {
  return channel.number == kCH1.number ? ManualField::CH1Current : ManualField::CH2Current;
}

namespace {

void ManualSetUnguarded(Controller& controller, InstrumentState& state, ManualSetView& view) {
  if (!state.PortOpened) {
    view.ShowMessage(Message(MessageId::PortNotOpen));
    return;
  }
  view.DACComboBoxChange();

  for (const SupplyChannel* ch : kSupplies) {
    if (!(state.*ch->polarityChanged)) continue;
    state.PortData = ch->SetPolarity(controller, !view.Negative(*ch), state.PortHandle,
                                     state.WaitTime, state.PortData);
    state.*ch->polarityChanged = false;
  }

  const int rangeIndexes[] = {view.RangeIndex(kCH1), view.RangeIndex(kCH2)};
  if (state.CH1RangeSel != state.CH1RangeSent || state.CH2RangeSent != state.CH2RangeSel) {
    state.PortData = RangeDataSet(controller, state, state.PortHandle, state.WaitTime,
                                  state.PortData, rangeIndexes[0], rangeIndexes[1]);
  }

  // All four texts are read before any output changes.
  struct Setting {
    long double volts;
    long double current;
  } settings[std::size(kSupplies)];
  for (std::size_t i = 0; i < std::size(kSupplies); ++i) {
    settings[i].volts = ParseFloatText(view.FieldText(VoltField(*kSupplies[i])));
    settings[i].current = ParseFloatText(view.FieldText(CurrentField(*kSupplies[i])));
  }

  for (std::size_t i = 0; i < std::size(kSupplies); ++i) {
    const SupplyChannel& ch = *kSupplies[i];
    state.PortData = controller.DADataSet(state.PortHandle, state.WaitTime, state.PortData,
                                          VoltageCode(settings[i].volts), ch.voltageDac);
    const long double fullScale = ch.fullScale(rangeIndexes[i]);
    const long double current =
        CheckedCurrent(settings[i].current, fullScale, CurrentField(ch), view);
    state.PortData = controller.DADataSet(state.PortHandle, state.WaitTime, state.PortData,
                                          CurrentCode(current, fullScale), ch.currentDac);
  }
}

}  // namespace

void ManualSet(Controller& controller, InstrumentState& state, ManualSetView& view) {
  try {
    ManualSetUnguarded(controller, state, view);
  } catch (const ConversionError&) {
    throw;  // a text that is not a number: the outputs were not touched
  } catch (...) {
    // Half-applied settings are no one's choice: nothing stays driven.
    SetVoltagesToZero(controller, state);
    throw;
  }
}

}  // namespace semitest
